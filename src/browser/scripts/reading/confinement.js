// What a post writes stays inside the post. The view serves each post in a block of its own that
// holds its floats and clips what the post draws above or below it; here, nothing a post writes
// may restyle the page, move its links or escape its block:
// - the program writes no style element, style sheet link or base element into the page, and
//   the only style element outside the page's body is the view's own: any other is a post's,
//   and applies to no media;
// - the first base element of a document with an address sets the base of all its links: any
//   is a post's, and loses its address, so relative links of every post lead where they would
//   from the document's own address;
// - the program writes its html and body elements without attributes: any that a post adds to
//   them ("<body bgcolor=red>" merges into the page's body) goes again;
// - an element a post positions out of the flow (absolute, fixed) makes its post's block the
//   block it is placed in and stacked within: each block is read for them once it is whole;
// - the tools mark the keyboard's focus with a rule of their own that outweighs any style sheet:
//   an element's own style attribute would outweigh it, so an element of a post loses the
//   outline that its style attribute sets as it takes the focus;
// - a post that leaves a block of its own open (an unclosed <div> or <table>) holds the next
//   posts' blocks inside its own: once the page is whole, each of them goes to the page's body,
//   after the blocks before.
// The page's elements are not read one by one as they arrive (a page of 10,000 posts has
// hundreds of thousands): the few kinds that matter are kept in live lists, looked at as the
// page grows. Pages without any of these are left exactly as written.

const ours = element => {
  const parent = dom.parentElement(element);
  return Boolean(parent) && dom.localName(parent) === 'head';
};
const stripAttributes = element => {
  for (const name of dom.attributeNames(element)) dom.removeAttribute(element, name);
};
const pageElements = new MutationObserver(records => {
  for (const record of records) stripAttributes(record.target);
});
// A style element of SVG's applies whatever its media: its sheet, made anew as its text arrives,
// is turned off each time.
const disableSheet = element => {
  const sheet = element instanceof SVGStyleElement ? dom.svgSheet(element)
              : element instanceof HTMLStyleElement ? dom.htmlSheet(element) : null;
  if (sheet) dom.setDisabled(sheet, true);
};
const svgStyleText = new MutationObserver(records => {
  for (const record of records) disableSheet(record.target);
});
const confineStyle = element => {
  if (ours(element)) return;
  dom.setAttribute(element, 'media', 'not all');
  disableSheet(element);
  if (element instanceof SVGStyleElement)
    svgStyleText.observe(element, {childList: true, characterData: true, subtree: true});
};

const kinds = [['base', element => dom.removeAttribute(element, 'href')],
               ['style', confineStyle], ['link', confineStyle]]
  .map(([name, confine]) => ({list: dom.byTagName(document, name), seen: 0, confine: confine}));
const confined = new WeakSet();
let html = null, body = null;
const confineNew = () => {
  for (const kind of kinds) {
    const count = dom.count(kind.list);
    if (count === kind.seen) continue;
    kind.seen = count;
    for (let i = 0; i < count; i++) {
      const element = dom.item(kind.list, i);
      if (confined.has(element)) continue;
      confined.add(element);
      kind.confine(element);
    }
  }
  for (const element of [html || (html = dom.documentElement(document)),
                         body || (body = dom.body(document))]) {
    if (!element || confined.has(element)) continue;
    confined.add(element);
    stripAttributes(element);
    pageElements.observe(element, {attributes: true});
  }
};

const placedInFlow = ['', 'static', 'relative', 'sticky'];
const inlineStyle = element => element instanceof HTMLElement ? dom.htmlStyle(element)
                             : element instanceof SVGElement ? dom.svgStyle(element) : null;
const confinePositioned = element => {
  const style = inlineStyle(element);
  if (!style || placedInFlow.includes(dom.styleValue(style, 'position'))) return;
  const block = dom.closest(element, markerName);
  if (block) dom.setAttribute(block, 'positions', '');
  else dom.setStyle(style, 'position', 'static', 'important');
};
// Blocks come in the page's order: each is read once the next has begun (the last again each
// time, as it may still grow).
let blocksRead = 0;
const confineBlocks = () => {
  if (!findMarkers()) return;
  const count = dom.count(markers);
  for (let i = Math.max(0, blocksRead - 1); i < count; i++)
    for (const element of dom.within(dom.item(markers, i), '[style]')) confinePositioned(element);
  blocksRead = count;
};
// While the page loads, what arrived is confined at every frame, before the frame is drawn; a
// page hidden while it loads draws nothing, and is confined once whole. (An observer of the
// page's changes would be told of every node the parser adds: on 10,000 posts that cost the
// load a third of its time on a busy machine.)
const confineArrived = () => {
  confineNew();
  confineBlocks();
  if (dom.readyState(document) !== 'complete') requestAnimationFrame(confineArrived);
};
requestAnimationFrame(confineArrived);

// Once the page is whole: blocks held inside another go to the body, and the page is read once
// more for positioned elements, wherever they ended up.
window.addEventListener('load', () => {
  confineNew();
  if (!findMarkers()) return;
  const page = dom.body(document);
  // Taken before any moves: the live list follows the page's order as blocks move.
  const blocks = [];
  for (let i = 0, count = dom.count(markers); i < count; i++) blocks.push(dom.item(markers, i));
  for (const block of blocks) if (page && dom.parentElement(block) !== page) dom.append(page, block);
  if (page) for (const element of dom.within(page, '[style]')) confinePositioned(element);
}, true);

document.addEventListener('focusin', event => {
  const style = inlineStyle(event.composedPath()[0]);
  if (style) for (const name of ['outline', 'outline-offset']) dom.removeStyle(style, name);
}, true);
