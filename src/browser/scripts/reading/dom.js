// The reader's tools: the files of this folder are parts of one script, joined by the build in
// the order src/browser/CMakeLists.txt lists them, so the names each declares are the others'
// to use; the linter reads the joined script.
//
// A post is anyone's text: no id, name, class or text in it is trusted, and the page's elements
// can shadow the document's and the nodes' own properties by name. So every DOM function the
// tools call on the page's nodes is taken from its prototype here, before the page's mark-up
// exists.

const apply = Reflect.apply;
const getter = (prototype, name) => {
  const get = Object.getOwnPropertyDescriptor(prototype, name).get;
  return self => apply(get, self, []);
};
const setter = (prototype, name) => {
  const set = Object.getOwnPropertyDescriptor(prototype, name).set;
  return (self, value) => apply(set, self, [value]);
};
const method = (prototype, name) => {
  const call = prototype[name];
  return (self, ...args) => apply(call, self, args);
};
const dom = {
  body: getter(Document.prototype, 'body'),
  documentElement: getter(Document.prototype, 'documentElement'),
  readyState: getter(Document.prototype, 'readyState'),
  activeElement: getter(Document.prototype, 'activeElement'),
  createRange: method(Document.prototype, 'createRange'),
  createElement: method(Document.prototype, 'createElement'),
  createTreeWalker: method(Document.prototype, 'createTreeWalker'),
  byTagName: method(Document.prototype, 'getElementsByTagName'),
  selectAll: method(Document.prototype, 'querySelectorAll'),
  count: getter(HTMLCollection.prototype, 'length'),
  item: method(HTMLCollection.prototype, 'item'),
  listCount: getter(NodeList.prototype, 'length'),
  listItem: method(NodeList.prototype, 'item'),
  data: getter(CharacterData.prototype, 'data'),
  splitText: method(Text.prototype, 'splitText'),
  textAfter: method(CharacterData.prototype, 'after'),
  textContent: getter(Node.prototype, 'textContent'),
  nodeType: getter(Node.prototype, 'nodeType'),
  firstChild: getter(Node.prototype, 'firstChild'),
  lastChild: getter(Node.prototype, 'lastChild'),
  parentElement: getter(Node.prototype, 'parentElement'),
  contains: method(Node.prototype, 'contains'),
  getRootNode: method(Node.prototype, 'getRootNode'),
  localName: getter(Element.prototype, 'localName'),
  getAttribute: method(Element.prototype, 'getAttribute'),
  setAttribute: method(Element.prototype, 'setAttribute'),
  removeAttribute: method(Element.prototype, 'removeAttribute'),
  attributeNames: method(Element.prototype, 'getAttributeNames'),
  isContentEditable: getter(HTMLElement.prototype, 'isContentEditable'),
  focus: method(HTMLElement.prototype, 'focus'),
  isConnected: getter(Node.prototype, 'isConnected'),
  htmlStyle: getter(HTMLElement.prototype, 'style'),
  svgStyle: getter(SVGElement.prototype, 'style'),
  styleValue: method(CSSStyleDeclaration.prototype, 'getPropertyValue'),
  setStyle: method(CSSStyleDeclaration.prototype, 'setProperty'),
  removeStyle: method(CSSStyleDeclaration.prototype, 'removeProperty'),
  within: method(Element.prototype, 'querySelectorAll'),
  htmlSheet: getter(HTMLStyleElement.prototype, 'sheet'),
  svgSheet: getter(SVGStyleElement.prototype, 'sheet'),
  setDisabled: setter(StyleSheet.prototype, 'disabled'),
  closest: method(Element.prototype, 'closest'),
  rect: method(Element.prototype, 'getBoundingClientRect'),
  append: method(Element.prototype, 'append'),
  attachShadow: method(Element.prototype, 'attachShadow'),
  after: method(Element.prototype, 'after'),
  before: method(Element.prototype, 'before'),
  remove: method(Element.prototype, 'remove'),
  querySelectorAll: method(DocumentFragment.prototype, 'querySelectorAll'),
};

// Calls `call` after `ms` milliseconds, unless cancelled. The page's scripts are off, and with
// them its timers, in this world too; frames still come while the view is shown.
const after = (ms, call) => {
  const at = performance.now() + ms;
  const timer = {cancelled: false, cancel: () => { timer.cancelled = true; }};
  const tick = () => {
    if (timer.cancelled) return;
    if (performance.now() >= at) call();
    else requestAnimationFrame(tick);
  };
  requestAnimationFrame(tick);
  return timer;
};

// What the program told the tools of this document (SetViewState), read when needed: the
// program's state scripts run after this one.
const viewState = name => (globalThis.viewState || {})[name];
