// Who replies to whom, and who posts under which ID, read once from the whole page after it has
// loaded: a slice a frame, so that the reader's clicks and keys are answered meanwhile.
/* global dom, knownPosts, postStart, referencedPosts */
/* exported replies, posterIds, postsOfId, indexThread */

const replies = [];           // by post number: the later posts that refer to it, in order
const posterIds = [];         // by post number: {id, text, place} of the ID its date field ends with
const postsOfId = new Map();  // ID → the posts that carry it, in order
// A date field that ends with "ID:" and 8 or more characters.
const idAtEnd = /(?:^|\s)ID:(\S{8,})\s*$/;

const noteReference = (post, link) => {
  for (const number of referencedPosts(link)) {
    if (number >= post) break;
    const list = replies[number] || (replies[number] = []);
    if (list[list.length - 1] !== post) list.push(post);
  }
};
const noteId = (post, text) => {
  const match = text && idAtEnd.exec(dom.data(text));
  if (!match) return;
  const posts = postsOfId.get(match[1]) || [];
  postsOfId.set(match[1], posts);
  posts.push(post);
  posterIds[post] = {id: match[1], text: text, place: posts.length};
};

// Walks the page once: each post's header runs from its start to its body's paragraph, the date
// field being the header's last text; its links are read as references.
const indexThread = done => {
  const body = dom.body(document);
  const posts = knownPosts();
  if (!body || !posts.length) return;
  const postOfStart = new Map(posts.map(number => [postStart(number).text, number]));
  const walker = dom.createTreeWalker(document, body, NodeFilter.SHOW_ELEMENT | NodeFilter.SHOW_TEXT);
  let post = 0, header = null;
  const slice = () => {
    const deadline = performance.now() + 8;
    for (let node = walker.nextNode(), seen = 0; node; node = walker.nextNode()) {
      if (dom.nodeType(node) === Node.TEXT_NODE) {
        const number = postOfStart.get(node);
        if (number) post = number;
        if (number || header) header = node;
      } else {
        const name = dom.localName(node);
        if (name === 'p' && header) {
          noteId(post, header);
          header = null;
        } else if (name === 'a' && post) {
          noteReference(post, node);
        }
      }
      if (++seen % 256 === 0 && performance.now() > deadline) {
        requestAnimationFrame(slice);
        return;
      }
    }
    done();
  };
  slice();
};
