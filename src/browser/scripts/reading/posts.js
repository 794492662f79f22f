// Where the posts start. The program writes the page one post at a time, each as "N : " after
// the previous post's rule, so a post start is only the number expected next, as the first text
// after a rule (or the first of the page); a later start with the same number replaces it, so no
// post can take the place of the one after it. Where a post's start was destroyed, the count goes
// on from the lowest start past it once the page is whole; a start passed by is searched for
// again, between the known starts, when something asks for it.
/* global dom */
/* exported postStart, postRange, knownPosts, postsAround, startTop, postNodes */

const starts = [];  // by number: {number, rule, index, text}: the rule before the post's first
                    // text, and its place among the page's rules (-1 for none)
let ruleList = null, rulesScanned = 0, expected = 1, known = null;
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
// A post starts at `start`: {number, rule, index, text}; the count goes on after it.
const take = start => {
  starts[start.number] = start;
  known = null;
  if (start.number >= expected) expected = start.number + 1;
};
// Starts past the number expected, since the last one taken: where the count goes on once the
// page is whole, when the start it expects was destroyed (a post holding an unclosed <title>
// swallows the next posts' starts), from the lowest of them.
let passed = [];
const consider = start => {
  if (start.number === expected || start.number === expected - 1) {
    take(start);
    passed = [];
  } else if (start.number > expected) {
    passed.push(start);
  }
};
const scan = () => {
  const body = dom.body(document);
  if (!body) return;
  if (!ruleList) ruleList = dom.byTagName(document, 'hr');
  if (!starts[1]) {
    const text = firstTextAfter(body);
    if (numberAt(text) === 1) take({number: 1, rule: null, index: -1, text: text});
  }
  // The text after the last rule may still be arriving while the page loads.
  const loaded = dom.readyState(document) !== 'loading';
  const count = dom.count(ruleList) - (loaded ? 0 : 1);
  for (; rulesScanned < count; rulesScanned++) {
    const rule = dom.item(ruleList, rulesScanned);
    const text = firstTextAfter(rule);
    const number = numberAt(text);
    if (number) consider({number: number, rule: rule, index: rulesScanned, text: text});
  }
  while (loaded) {
    // A start found by a search meanwhile may have moved the count past some of them.
    passed = passed.filter(start => start.number >= expected);
    if (!passed.length) break;
    const lowest = passed.reduce((a, b) => (b.number < a.number ? b : a));
    const later = passed.filter(start => start.index > lowest.index);
    passed = [];
    take(lowest);
    later.forEach(consider);
  }
};
// A start the scan passed by, taken for no post: looked for among the rules between the known
// starts around it, never beyond the next one.
// By the rules' places, not by comparing nodes: the page is one long list of siblings, and
// comparing a text node's place with another's walks that list.
const searchStart = number => {
  let previous = number - 1;
  while (previous > 0 && !starts[previous]) previous--;
  let next = number + 1;
  while (next < starts.length && !starts[next]) next++;
  const from = previous > 0 ? starts[previous].index + 1 : 0;
  const to = next < starts.length ? starts[next].index : rulesScanned;
  let found = null;
  for (let i = from; i < to; i++) {
    const rule = dom.item(ruleList, i);
    const text = firstTextAfter(rule);
    if (numberAt(text) === number) found = {number: number, rule: rule, index: i, text: text};
  }
  // A post found so restarts the count after it.
  if (found) take(found);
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
// The start of the next post known after `number`, if any.
const nextStart = number => {
  let next = number + 1;
  while (next < starts.length && !starts[next]) next++;
  return next < starts.length ? starts[next] : postStart(number + 1);
};
// The range a post covers: from its number to the rule before the next post known, or to the
// end of the page for the last post.
const postRange = number => {
  const start = postStart(number);
  const range = dom.createRange(document);
  range.setStartBefore(start.text);
  const end = nextStart(number);
  if (end && end.rule) range.setEndBefore(end.rule);
  else range.setEndAfter(dom.body(document).lastChild || start.text);
  return range;
};
// The text nodes and elements of a post, in order, and the last text of its header (the part
// before its body's paragraph): on the page, or in `copy`, a copy of the post.
const postNodes = (number, copy) => {
  const walker = dom.createTreeWalker(document, copy || dom.documentElement(document),
                                      NodeFilter.SHOW_TEXT | NodeFilter.SHOW_ELEMENT);
  const end = copy ? null : nextStart(number);
  if (!copy) walker.currentNode = postStart(number).text;
  const nodes = {texts: copy ? [] : [walker.currentNode], elements: [], headerEnd: null};
  let inHeader = true;
  for (let node = walker.nextNode(); node && !(end && node === end.rule); node = walker.nextNode()) {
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

// Every post known, by number in the page's order.
const knownPosts = () => {
  scan();
  if (!known) known = starts.flatMap((start, number) => (start ? [number] : []));
  return known;
};
// Where a post's first line is, from the top of the view.
const startTop = number => {
  const range = dom.createRange(document);
  range.selectNodeContents(postStart(number).text);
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
