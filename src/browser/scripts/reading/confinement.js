// What a post writes stays inside the post. The view serves each post in a block of its own that
// clips what the post draws above or below it and holds its floats; here, as the page's nodes
// arrive, nothing a post writes may restyle the page, move its links or escape its block:
// - the program writes no style element, style sheet link or base element into the page, and
//   the only style element outside the page's body is the view's own: any other is a post's,
//   and applies to no media;
// - the first base element of a document with an address sets the base of all its links: any
//   is a post's, and loses its address, so relative links of every post lead where they would
//   from the document's own address;
// - the program writes its html and body elements without attributes: any that a post adds to
//   them ("<body bgcolor=red>" merges into the page's body) goes again;
// - an element a post positions out of the flow (absolute, fixed) makes its post's block the
//   block it is placed in and stacked within;
// - a post that leaves a block of its own open (an unclosed <div> or <table>) would hold the next
//   posts' blocks inside its own: each of them goes to the page's body, after the blocks before.
// Pages without any of these are left exactly as written.

const stripAttributes = element => {
  for (const name of dom.attributeNames(element)) dom.removeAttribute(element, name);
};
const pageElements = new MutationObserver(records => {
  for (const record of records) stripAttributes(record.target);
});
const ours = element => {
  const parent = dom.parentElement(element);
  return Boolean(parent) && dom.localName(parent) === 'head';
};
// A style element of SVG's applies whatever its media: its sheet, made anew as its text arrives,
// is turned off each time.
const disableSheet = element => {
  const sheet = element instanceof SVGStyleElement ? dom.svgSheet(element)
              : element instanceof HTMLStyleElement ? dom.htmlSheet(element) : null;
  if (sheet) dom.setDisabled(sheet, true);
};
const placedInFlow = ['', 'static', 'relative', 'sticky'];
const confine = element => {
  switch (dom.localName(element)) {
    case 'base':
      dom.removeAttribute(element, 'href');
      return;
    case 'style':
    case 'link':
      if (ours(element)) return;
      dom.setAttribute(element, 'media', 'not all');
      disableSheet(element);
      return;
    case 'html':
    case 'body':
      stripAttributes(element);
      pageElements.observe(element, {attributes: true});
      return;
  }
  if (findMarkers() && dom.localName(element) === markerName) {
    const page = dom.body(document);
    if (page && dom.parentElement(element) !== page) dom.append(page, element);
    return;
  }
  // The tools' own layers lie beside the body.
  const body = dom.body(document);
  if (!body || !dom.contains(body, element)) return;
  const style = dom.getAttribute(element, 'style') === null ? null
              : element instanceof HTMLElement ? dom.htmlStyle(element)
              : element instanceof SVGElement ? dom.svgStyle(element) : null;
  if (!style || placedInFlow.includes(dom.styleValue(style, 'position'))) return;
  const block = markerName && dom.closest(element, markerName);
  if (block) dom.setAttribute(block, 'positions', '');
  else dom.setStyle(style, 'position', 'static', 'important');
};
new MutationObserver(records => {
  for (const record of records) {
    const parent = record.target;
    if (parent instanceof SVGStyleElement && !ours(parent)) disableSheet(parent);
    for (const node of record.addedNodes) {
      if (!(node instanceof Element)) continue;
      confine(node);
      // Nodes the parser moves arrive with what they hold.
      if (dom.hasChildNodes(node))
        for (const inner of dom.within(node, 'base,style,link,[style]')) confine(inner);
    }
  }
}).observe(document, {childList: true, subtree: true});
