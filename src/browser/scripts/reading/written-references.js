// References written in a post's text without a link: counted with the linked ones as the page is
// indexed, and, as a post is decorated, each put in an element of the tools (named from the
// posts' blocks, so no post can write one) that hovering and a click treat as a link to its
// posts. The text stays the same nodes' text: selected, copied and found as written.

const referenceTag = () => `${markerName}-r`;
blockRules.push(block => `${block}-r{cursor:pointer;text-decoration:underline dotted}`);
// Text in these is no post's text to refer from: links (a link's own text is read as a link),
// text never shown as the page's, the tools' own elements.
const notReferenced = () => `${notLinked},select,noscript,template,${referenceTag()}`;
const referencesIn = data => [...data.matchAll(writtenReference)].map(
    match => ({at: match.index, length: match[0].length, posts: postsOfList(match[1])}));
// The references written in a text node, each {at, length, posts}.
const writtenIn = text => {
  const data = dom.data(text);
  if (!mayHoldReference(data)) return [];
  const parent = dom.parentElement(text);
  return !parent || dom.closest(parent, notReferenced()) ? [] : referencesIn(data);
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
      toolAnchors.set(element, {posts: posts});
    }
  }
  return outside.filter(text => {
    const parent = dom.parentElement(text);
    return !parent || !dom.closest(parent, referenceTag());
  });
};
