// Reply references (a link reading ">>N", ">N", "＞＞N" or ">>N-M" for a post N of the page,
// whatever its address) lead to their post: a click scrolls the post to the top of the view
// and marks it for a moment, and hovering shows the post (every post of a range, up to
// RangeShown of them) in a small popup placed wholly inside the view. It adds nothing to the
// posts, only the mark and the popup beside them while they show.
//
// A post is anyone's text: no id, name, class or text in it is trusted. The program writes the
// page one post at a time, each as "N : " after the previous post's rule, so a post start is
// only the number expected next, as the first text after a rule (or the first of the page);
// a later start with the same number replaces it, so no post can take the place of the one
// after it. A post whose start was destroyed is searched for again, between the known starts,
// when a reference asks for it. The page's elements can shadow the document's and the nodes'
// own properties by name, so every DOM function is taken from its prototype here, before the
// page's mark-up exists.

const apply = Reflect.apply;
const getter = (prototype, name) => {
  const get = Object.getOwnPropertyDescriptor(prototype, name).get;
  return self => apply(get, self, []);
};
const method = (prototype, name) => {
  const call = prototype[name];
  return (self, ...args) => apply(call, self, args);
};
const dom = {
  body: getter(Document.prototype, 'body'),
  documentElement: getter(Document.prototype, 'documentElement'),
  readyState: getter(Document.prototype, 'readyState'),
  createRange: method(Document.prototype, 'createRange'),
  createElement: method(Document.prototype, 'createElement'),
  createTreeWalker: method(Document.prototype, 'createTreeWalker'),
  rules: method(Document.prototype, 'getElementsByTagName'),
  count: getter(HTMLCollection.prototype, 'length'),
  item: method(HTMLCollection.prototype, 'item'),
  data: getter(CharacterData.prototype, 'data'),
  textContent: getter(Node.prototype, 'textContent'),
  contains: method(Node.prototype, 'contains'),
  closest: method(Element.prototype, 'closest'),
  rect: method(Element.prototype, 'getBoundingClientRect'),
  append: method(Element.prototype, 'append'),
  remove: method(Element.prototype, 'remove'),
  querySelectorAll: method(DocumentFragment.prototype, 'querySelectorAll'),
};

// --- Where the posts start ---
const starts = [];  // by number: {rule, text}, the rule before the post's first text
let ruleList = null, rulesScanned = 0, expected = 1;
const startNumber = /^(\d{1,9}) : /;
const firstTextAfter = node => {
  const walker = dom.createTreeWalker(document, dom.documentElement(document), NodeFilter.SHOW_TEXT);
  walker.currentNode = node;
  return walker.nextNode();
};
const numberAt = text => {
  const match = text && startNumber.exec(dom.data(text));
  return match ? +match[1] : 0;
};
const take = (number, rule, text) => {
  starts[number] = {rule: rule, text: text};
  if (number === expected) expected++;
};
const scan = () => {
  const body = dom.body(document);
  if (!body) return;
  if (!ruleList) ruleList = dom.rules(document, 'hr');
  if (!starts[1]) {
    const text = firstTextAfter(body);
    if (numberAt(text) === 1) take(1, null, text);
  }
  // The text after the last rule may still be arriving while the page loads.
  const loaded = dom.readyState(document) !== 'loading';
  const count = dom.count(ruleList) - (loaded ? 0 : 1);
  for (; rulesScanned < count; rulesScanned++) {
    const rule = dom.item(ruleList, rulesScanned);
    const text = firstTextAfter(rule);
    const number = numberAt(text);
    if (number && (number === expected || number === expected - 1)) take(number, rule, text);
  }
};
// Whether `a` comes before `b` in the page.
const before = (a, b) => (a.compareDocumentPosition(b) & Node.DOCUMENT_POSITION_FOLLOWING) !== 0;
// A start the scan passed by (its post's start was destroyed, so the count went no further):
// looked for between the known starts around it, never beyond the next one.
const searchStart = number => {
  let previous = number - 1;
  while (previous > 0 && !starts[previous]) previous--;
  let next = number + 1;
  while (next < starts.length && !starts[next]) next++;
  const from = previous > 0 ? starts[previous].text : null;
  const to = next < starts.length ? starts[next].text : null;
  let found = null;
  for (let i = 0; i < rulesScanned; i++) {
    const rule = dom.item(ruleList, i);
    if (from && !before(from, rule)) continue;
    if (to && !before(rule, to)) break;
    const text = firstTextAfter(rule);
    if (numberAt(text) === number) found = {rule: rule, text: text};
  }
  if (found) starts[number] = found;
  // A post found so restarts the count after it.
  if (found && number >= expected) expected = number + 1;
  return found;
};
const searched = new Map();  // number → rules scanned when it was last looked for
const postStart = number => {
  if (!starts[number]) scan();
  if (!starts[number] && ruleList && searched.get(number) !== rulesScanned) {
    searched.set(number, rulesScanned);
    searchStart(number);
  }
  return starts[number] || null;
};
// The range a post covers: from its number to the rule before the next post known, or to the
// end of the page for the last post.
const postRange = number => {
  const start = postStart(number);
  const range = dom.createRange(document);
  range.setStartBefore(start.text);
  let next = number + 1;
  while (next < starts.length && !starts[next]) next++;
  const end = next < starts.length ? starts[next] : postStart(number + 1);
  if (end && end.rule) range.setEndBefore(end.rule);
  else range.setEndAfter(dom.body(document).lastChild || start.text);
  return range;
};

// --- References ---
const RangeShown = 10;
const referenceText = /^(?:>>|>|\uFF1E\uFF1E)(\d{1,9})(?:-(\d{1,9}))?$/;
const referenceAt = target => {
  const link = target instanceof Element ? dom.closest(target, 'a') : null;
  if (!link) return null;
  const reference = referenceText.exec(dom.textContent(link).trim());
  if (!reference) return null;
  const first = +reference[1];
  if (!first || !postStart(first)) return null;
  const last = Math.max(first, Math.min(reference[2] ? +reference[2] : first,
                                        first + RangeShown - 1));
  return {link: link, first: first, last: last};
};

// --- The mark and the popup, beside the page in shadow trees of their own, out of reach of
// the posts' style rules (open: the page's own scripts never run) ---
const overlay = css => {
  const host = dom.createElement(document, 'div');
  const shadow = host.attachShadow({mode: 'open'});
  const style = dom.createElement(document, 'style');
  // Nothing of them joins the page's text as the reader selects and copies it.
  style.textContent = ':host{all:initial;position:absolute;left:0;top:0;' +
                      'z-index:2147483647;pointer-events:none;user-select:none}' + css;
  shadow.append(style);
  dom.append(dom.documentElement(document), host);
  return {host: host, shadow: shadow};
};
const gap = 4;
let mark = null, settling = null;
// The reader's own scrolling ends the settling below.
for (const type of ['wheel', 'keydown', 'mousedown', 'touchstart'])
  window.addEventListener(type, () => { settling = null; }, {capture: true, passive: true});
const startTop = number => {
  const range = dom.createRange(document);
  range.selectNodeContents(postStart(number).text);
  return range.getBoundingClientRect().top;
};
const showPost = number => {
  if (mark) dom.remove(mark.host);
  // Posts laid out as they come near the screen change their height: settle over a few
  // frames, then mark the post where it ended up.
  const run = settling = {};
  let frames = 0;
  const settle = () => {
    if (settling !== run) return;
    const top = startTop(number);
    if (Math.abs(top - gap) >= 1) window.scrollBy(0, top - gap);
    if (++frames < 6) {
      requestAnimationFrame(settle);
      return;
    }
    settling = null;
    mark = overlay('div{width:100%;height:100%;background:#ffd700;opacity:.35;' +
                   'transition:opacity 1s ease-in 1s}');
    const fill = dom.createElement(document, 'div');
    mark.shadow.append(fill);
    const shown = mark;
    // Posts above may still be laid out and move the post while the mark shows: it follows.
    const follow = () => {
      if (mark !== shown) return;
      const rect = postRange(number).getBoundingClientRect();
      Object.assign(shown.host.style, {left: window.scrollX + rect.left - 2 + 'px',
                                       top: window.scrollY + rect.top - 2 + 'px',
                                       width: rect.width + 4 + 'px',
                                       height: rect.height + 4 + 'px'});
      requestAnimationFrame(follow);
    };
    follow();
    requestAnimationFrame(() => requestAnimationFrame(() => { fill.style.opacity = '0'; }));
    setTimeout(() => { dom.remove(shown.host); if (mark === shown) mark = null; }, 2200);
  };
  settle();
};
let popup = null;
const hidePopup = () => {
  if (popup) dom.remove(popup.host);
  popup = null;
};
// What would load, navigate or restyle stays out of a copy.
const inert = 'meta,iframe,frame,object,embed,base,link,style,script';
const showPopup = reference => {
  hidePopup();
  popup = overlay('.posts{font:medium serif;color:black;background:#ffffee;' +
                  'border:1px solid #888;box-shadow:2px 2px 6px rgba(0,0,0,.3);' +
                  'padding:4px 8px;max-width:calc(100vw - 40px);' +
                  'max-height:calc(100vh - 12px);overflow:hidden;box-sizing:border-box}' +
                  'p{margin:.5em 0 0}hr{margin:.5em 0}');
  popup.link = reference.link;
  const posts = dom.createElement(document, 'div');
  posts.className = 'posts';
  for (let number = reference.first; number <= reference.last; number++) {
    if (!postStart(number)) continue;
    if (number > reference.first) posts.append(dom.createElement(document, 'hr'));
    const copy = postRange(number).cloneContents();
    for (const element of dom.querySelectorAll(copy, inert)) dom.remove(element);
    posts.append(copy);
  }
  popup.shadow.append(posts);
  popup.posts = posts;
  placePopup();
};
// Below the link when it fits, above it when not, and never past the view's edges. Placed
// again whenever the page scrolls under it: posts laid out as they come near the screen move
// the link, and the pointer leaving the link hides the popup anyway.
const placePopup = () => {
  const link = dom.rect(popup.link);
  if (popup.placed && popup.placed.top === link.top && popup.placed.left === link.left) return;
  popup.placed = link;
  const size = popup.posts.getBoundingClientRect();
  const room = window.innerHeight;
  let top = link.bottom + 2;
  if (top + size.height > room) top = link.top - 2 - size.height;
  top = Math.max(0, Math.min(top, room - size.height));
  const left = Math.max(0, Math.min(link.left, window.innerWidth - size.width));
  Object.assign(popup.host.style, {left: window.scrollX + left + 'px',
                                   top: window.scrollY + top + 'px'});
};
document.addEventListener('click', event => {
  const reference = event.button === 0 && referenceAt(event.target);
  if (!reference) return;
  event.preventDefault();
  hidePopup();
  showPost(reference.first);
}, true);
document.addEventListener('auxclick', event => {
  if (referenceAt(event.target)) event.preventDefault();
}, true);
document.addEventListener('mouseover', event => {
  const reference = referenceAt(event.target);
  if (reference && (!popup || popup.link !== reference.link)) showPopup(reference);
}, true);
document.addEventListener('mouseout', event => {
  if (popup && !(event.relatedTarget instanceof Node && dom.contains(popup.link, event.relatedTarget)))
    hidePopup();
}, true);
window.addEventListener('scroll', () => { if (popup) placePopup(); }, true);
