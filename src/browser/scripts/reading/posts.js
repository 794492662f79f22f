// Where the posts are, as the program wrote them. The view serves the document with each post in
// an element of its own that names the post's number and its poster's ID; the elements' name
// holds a token fresh for every load, told by a comment before the document's first byte. Every
// post was written before its token existed, so none can make, close or imitate one: a post's
// text that looks like a start ("</p><hr>N : ") stays text of that post. A post that swallows
// the ones after it (an unclosed <title> or comment) takes only those with it; one that keeps
// its element open (an unclosed <table>) holds the next posts' elements inside its own, so a
// post runs from the start of its element to the start of the next one. Lookups by number are
// direct: a number no post has costs nothing, however large.

const markerPattern = /^y-[0-9a-f]{16}$/;
let markerName = null, markers = null, scanned = 0;
const starts = [];  // by number: {number, marker, id, place (in `known`), text (once found)}
const known = [];   // the numbers of the posts found, in the page's order
// The tools' rules for the posts' blocks, each made from the blocks' name: set as soon as the
// name is known, while the page is small (setting them later would restyle every post). The sheet
// is adopted before the page exists, out of reach of the page's named elements.
const blockRules = [];
const toolSheet = new CSSStyleSheet();
document.adoptedStyleSheets = [...document.adoptedStyleSheets, toolSheet];
const findMarkers = () => {
  if (markers) return true;
  const first = dom.firstChild(document);
  if (!first || dom.nodeType(first) !== Node.COMMENT_NODE || !markerPattern.test(dom.data(first)))
    return false;
  markerName = dom.data(first);
  markers = dom.byTagName(document, markerName);
  toolSheet.replaceSync(blockRules.map(rule => rule(markerName)).join(''));
  return true;
};
const scan = () => {
  if (!findMarkers()) return;
  for (const count = dom.count(markers); scanned < count; scanned++) {
    const marker = dom.item(markers, scanned);
    const number = +dom.getAttribute(marker, 'n');
    // The program numbers its posts in the order it writes them.
    if (!(number > (known.length ? known[known.length - 1] : 0))) continue;
    starts[number] = {number: number, marker: marker, id: dom.getAttribute(marker, 'i') || '',
                      place: known.length, text: null};
    known.push(number);
  }
};
const isMarker = node => dom.nodeType(node) === Node.ELEMENT_NODE && dom.localName(node) === markerName;
// The post's first text, "N : " as the program wrote it; none while it has not arrived.
const startText = start => {
  if (!start.text) {
    const walker = dom.createTreeWalker(document, dom.documentElement(document),
                                        NodeFilter.SHOW_TEXT | NodeFilter.SHOW_ELEMENT);
    walker.currentNode = start.marker;
    for (let node = walker.nextNode(); node && !isMarker(node); node = walker.nextNode())
      if (dom.nodeType(node) === Node.TEXT_NODE) {
        start.text = node;
        break;
      }
  }
  return start.text;
};
const postStart = number => {
  if (!starts[number]) scan();
  return starts[number] || null;
};
// The start of the next post found after `number`, if any.
const nextStart = number => {
  const start = postStart(number);
  scan();
  return start && start.place + 1 < known.length ? starts[known[start.place + 1]] : null;
};
// The range a post covers: its element's contents, up to the next post's element when that
// is inside it.
const postRange = number => {
  const start = postStart(number);
  const range = dom.createRange(document);
  range.selectNodeContents(start.marker);
  const end = nextStart(number);
  if (end && dom.contains(start.marker, end.marker)) range.setEndBefore(end.marker);
  return range;
};
// The text nodes and elements of a post, in order, and the last text of its header (the part
// before its body's paragraph): on the page, or in `copy`, a copy of the post.
const postNodes = (number, copy) => {
  const walker = dom.createTreeWalker(document, copy || dom.documentElement(document),
                                      NodeFilter.SHOW_TEXT | NodeFilter.SHOW_ELEMENT);
  if (!copy) walker.currentNode = postStart(number).marker;
  const nodes = {texts: [], elements: [], headerEnd: null};
  let inHeader = true;
  for (let node = walker.nextNode(); node && !isMarker(node); node = walker.nextNode()) {
    if (dom.nodeType(node) !== Node.TEXT_NODE) {
      nodes.elements.push(node);
      if (dom.localName(node) === 'p') inHeader = false;
    } else {
      nodes.texts.push(node);
      if (inHeader) nodes.headerEnd = node;
    }
  }
  if (inHeader) nodes.headerEnd = null;
  return nodes;
};

// Every post found, by number in the page's order.
const knownPosts = () => {
  scan();
  return known;
};
// Where a post's first line is, from the top of the view.
const startTop = number => {
  const start = postStart(number);
  const range = dom.createRange(document);
  const text = startText(start);
  if (text) range.selectNodeContents(text);
  else range.setStart(start.marker, 0);
  return range.getBoundingClientRect().top;
};
// The posts from the one at `from` pixels below the top of the view (the last post starting at
// or above it) to the last starting above `to`: a few reads of where posts start, not one a post.
const postsAround = (from, to) => {
  const posts = knownPosts();
  let low = 0, high = posts.length;
  while (low < high) {
    const middle = (low + high) >> 1;
    if (startTop(posts[middle]) <= from) low = middle + 1;
    else high = middle;
  }
  const around = [];
  for (let i = Math.max(0, low - 1); i < posts.length && (i < low || startTop(posts[i]) < to); i++)
    around.push(posts[i]);
  return around;
};
