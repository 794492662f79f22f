// References written in a post's text without a link: counted with the linked ones as the page is
// indexed, and, as a post is decorated, each put in an element of the tools (named from the
// posts' blocks, so no post can write one) that hovering and a click treat as a link to its
// posts. The text stays the same nodes' text: selected, copied and found as written.

const referenceTag = () => `${markerName}-r`;
blockRules.push(block => `${block}-r{cursor:pointer;text-decoration:underline dotted}`);
// Text in these is no post's text to refer from: links (a link's own text is read as a link),
// text never shown as the page's, the tools' own elements. (A reference already put in an element
// of its own is still read where it stands, to be counted.)
const notReferenced = `${notLinked},select,noscript,template`;
const referencesIn = data => [...data.matchAll(writtenReference)].map(
    match => ({at: match.index, length: match[0].length, posts: postsOfList(match[1])}));
// The references written in a text node, each {at, length, posts}.
const writtenIn = text => {
  const data = dom.data(text);
  if (!mayHoldReference(data)) return [];
  const parent = dom.parentElement(text);
  return !parent || dom.closest(parent, notReferenced) ? [] : referencesIn(data);
};
// Puts each written reference to a post of the page in an element of the tools; gives the texts
// left outside them, those split off after a reference included. A copy of a post for a popup
// holds copies of its post's elements, which stand for the same posts.
const linkWrittenReferences = texts => {
  const outside = [];
  for (const text of texts) {
    const parent = dom.parentElement(text);
    const copied = parent && dom.closest(parent, referenceTag());
    if (copied) {
      if (!toolAnchors.has(copied))
        toolAnchors.set(copied, {posts: referencesIn(dom.textContent(copied)).flatMap(
            reference => reference.posts.filter(postStart))});
      continue;
    }
    outside.push(text);
    // From the last back, so that the earlier ones keep their place in the text.
    for (const reference of writtenIn(text).reverse()) {
      const posts = reference.posts.filter(postStart);
      if (!posts.length) continue;
      const end = reference.at + reference.length;
      if (end < dom.data(text).length) outside.push(dom.splitText(text, end));
      const written = reference.at ? dom.splitText(text, reference.at) : text;
      const element = dom.createElement(document, referenceTag());
      dom.textAfter(written, element);
      element.append(written);
      // In the tab order and read as a link, as a linked reference is.
      dom.setAttribute(element, 'tabindex', '0');
      dom.setAttribute(element, 'role', 'link');
      toolAnchors.set(element, {posts: posts});
    }
  }
  return outside.filter(text => {
    const parent = dom.parentElement(text);
    return !parent || !dom.closest(parent, referenceTag());
  });
};

// The written references are read after the links, once the page with its linked replies is on
// screen, post by post in slices a frame apart: reading every post's text takes a 10,000-post
// thread several times as long as its links. A post counted anew that is decorated already has
// its count drawn again; its popups show the posts it holds as they are now.
const noteWrittenReference = (post, numbers, changed) => {
  for (const number of numbers) {
    if (number >= post) continue;
    const list = replies[number] || (replies[number] = []);
    let at = list.length;
    while (at && list[at - 1] > post) at--;
    if (list[at - 1] === post) continue;
    list.splice(at, 0, post);
    changed.add(number);
  }
};
const drawCountAgain = number => {
  const digits = startText(postStart(number));
  const count = digits && digits.nextSibling;
  const anchor = count && toolAnchors.get(count);
  if (anchor && anchor.posts === replies[number])
    count.shadowRoot.querySelector('.count').setAttribute('data-label', `(${anchor.posts.length})`);
  else if (digits) decorateNumber(digits, number);
};
const readWrittenReferences = (posts, from = 0) => {
  const deadline = performance.now() + SliceMs, changed = new Set();
  let i = from;
  for (; i < posts.length && performance.now() <= deadline; i++) {
    const start = postStart(posts[i]);
    if (!mayHoldReference(dom.textContent(start.marker))) continue;
    for (const text of postNodes(posts[i]).texts)
      for (const reference of writtenIn(text)) noteWrittenReference(posts[i], reference.posts, changed);
  }
  for (const number of changed)
    if (decorated.has(number)) drawCountAgain(number);
  if (i < posts.length) requestAnimationFrame(() => readWrittenReferences(posts, i));
};
