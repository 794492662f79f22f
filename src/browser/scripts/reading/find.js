// Find in the page: the reader's text matched in the posts' text as shown, whatever case or
// width its letters and digits are written in. The current match is selected and brought on
// screen with its post decorated. Counting is one pass over the page's text, so a word of
// 10,000 posts is counted at once rather than as the engine lays each post out.

// The posts' text, read once the page is whole (a post's text never changes after: decorations
// only split it), each post's joined into one string, so that finding and counting are one pass
// over a string and only the current match is looked for among the page's nodes. Text the reader
// is never shown as the page's is left out; a match never runs across two posts.
const unsearched = 'style,script,title,textarea,select,noscript,template';
// A post's text nodes in order, those of text never shown left out where the post has any.
const postTexts = (block, hidden) => {
  const walker = dom.createTreeWalker(document, block, NodeFilter.SHOW_TEXT);
  const texts = [];
  for (let node = walker.nextNode(); node; node = walker.nextNode())
    if (!hidden || !dom.closest(dom.parentElement(node), unsearched)) texts.push(node);
  return texts;
};
// A read of the posts' text, post by post.
const startRead = () => {
  const hidden = new Set();
  const elements = dom.selectAll(document, unsearched);
  for (let i = 0, count = dom.listCount(elements); i < count; i++) {
    const block = dom.closest(dom.listItem(elements, i), markerName);
    if (block) hidden.add(block);
  }
  return {blocks: [], starts: [], pieces: [], length: 0, hidden: hidden};
};
// Reads on until the page's posts are read (true) or past `deadline`.
const readOn = (read, deadline) => {
  for (let count = findMarkers() ? dom.count(markers) : 0; read.blocks.length < count;) {
    if (performance.now() > deadline) return false;
    const block = dom.item(markers, read.blocks.length);
    const text = read.hidden.has(block) ? postTexts(block, true).map(dom.data).join('')
                                        : dom.textContent(block);
    read.blocks.push(block);
    read.starts.push(read.length);
    read.pieces.push(text);
    read.length += text.length + 1;
  }
  return true;
};
const threadTextOf = read => ({blocks: read.blocks, starts: read.starts, hidden: read.hidden,
                               folded: fold(read.pieces.join('\n'))});
let threadText = null;  // once the page is whole: {blocks, starts (in `folded`), hidden, folded}
let reading = null;     // the read under way once the page is whole
const readThreadText = () => {
  if (threadText) return threadText;
  const whole = dom.readyState(document) === 'complete';
  const read = (whole && reading) || startRead();
  readOn(read, Infinity);
  if (!whole) return threadTextOf(read);
  reading = null;
  return threadText = threadTextOf(read);
};
// Once the page is whole, the text is read ahead, a slice a frame, so that the first search
// finds it read.
const readThreadTextAhead = () => {
  if (threadText) return;
  reading = reading || startRead();
  if (!readOn(reading, performance.now() + SliceMs)) {
    requestAnimationFrame(readThreadTextAhead);
    return;
  }
  threadText = threadTextOf(reading);
  reading = null;
};

// The post holding the thread text's `offset`.
const blockAt = (text, offset) => {
  let low = 0, high = text.starts.length - 1;
  while (low < high) {
    const middle = (low + high + 1) >> 1;
    if (text.starts[middle] <= offset) low = middle;
    else high = middle - 1;
  }
  return low;
};
// The range of the page a match covers, `length` long from the thread text's `offset`.
const matchRange = (text, offset, length) => {
  const index = blockAt(text, offset);
  const block = text.blocks[index];
  let start = offset - text.starts[index], end = start + length;
  const range = dom.createRange(document);
  for (const node of postTexts(block, text.hidden.has(block))) {
    const size = dom.data(node).length;
    if (start >= 0 && start < size) range.setStart(node, start);
    if (end > 0 && end <= size) {
      range.setEnd(node, end);
      break;
    }
    start -= size;
    end -= size;
  }
  return range;
};

const finding = {query: '', at: -1};  // at: where the current match starts in the thread text
// The current match is the selection, in a colour of its own while the search lasts.
blockRules.push(block => `${block}[found]::selection,${block}[found] ::selection` +
                         '{background-color:#ff9632;color:black}');
let foundBlock = null;
const select = (range, block) => {
  const selection = window.getSelection();
  selection.removeAllRanges();
  if (range) selection.addRange(range);
  if (foundBlock) dom.removeAttribute(foundBlock, 'found');
  foundBlock = block;
  if (block) dom.setAttribute(block, 'found', '');
};
// Brings a match on screen where it was not: with its post's first line (its number and the
// decorations beside it) at the top of the view when both fit, else a third down the view.
const bringMatch = (range, number) => {
  const rect = range.getBoundingClientRect();
  if (rect.left < 0 || rect.right > window.innerWidth)
    window.scrollBy(rect.left - window.innerWidth / 3, 0);
  if (rect.top >= 0 && rect.bottom <= window.innerHeight) return;
  if (rect.bottom - startTop(number) + gap < window.innerHeight) bringPost(number, gap);
  else bring(() => range.getBoundingClientRect().top, window.innerHeight / 3);
};
// Where a new search starts: at the current match, or else at the post at the top of the view.
const searchFrom = text => {
  if (finding.at >= 0) return finding.at;
  const place = placeNow();
  const index = place ? text.blocks.indexOf(postStart(place.number).marker) : -1;
  return index < 0 ? 0 : text.starts[index];
};

// Finds `query` (none: the search ends, its selection with it), the next match after the
// current one or, `backward`, the one before; gives how many matches there are and which one is
// current (from 1).
const findInPage = (query, backward) => {
  const text = query ? readThreadText() : null;
  const wanted = fold(query), matches = [];
  for (let at = text ? text.folded.indexOf(wanted) : -1; at >= 0;
       at = text.folded.indexOf(wanted, at + 1))
    if (!isVeiledBlock(text.blocks[blockAt(text, at)])) matches.push(at);
  if (!matches.length) {
    if (finding.at >= 0) select(null, null);
    finding.query = query;
    finding.at = -1;
    return [0, 0];
  }
  const from = searchFrom(text);
  const again = query === finding.query && finding.at >= 0;
  let index = matches.findIndex(at => (again && !backward ? at > from : at >= from));
  if (backward) index = (index < 0 ? matches.length : index) - 1;
  if (index < 0 || index >= matches.length) index = backward ? matches.length - 1 : 0;
  // The match's post decorated first: decorating splits the post's text.
  const block = text.blocks[blockAt(text, matches[index])];
  const number = +dom.getAttribute(block, 'n');
  if (indexed) decoratePost(number);
  const range = matchRange(text, matches[index], wanted.length);
  finding.query = query;
  finding.at = matches[index];
  select(range, block);
  bringMatch(range, number);
  return [matches.length, index + 1];
};
window.findInPage = findInPage;
