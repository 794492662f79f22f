// Who replies to whom, and who posts under which ID. The IDs come with the posts' markers, from
// the date fields as the program read them; the replies are read once from the page's links and
// the references written in the posts' text as it finishes loading, in slices (a frame apart) so
// that the reader's clicks and keys are answered meanwhile.

const replies = [];           // by post number: the later posts that refer to it, in order
const posterIds = [];         // by post number: {id, place} of its poster's ID
const postsOfId = new Map();  // ID → the posts that carry it, in order

const noteReference = (post, numbers) => {
  for (const number of numbers) {
    if (number >= post) continue;
    const list = replies[number] || (replies[number] = []);
    if (list[list.length - 1] !== post) list.push(post);
  }
};
const noteId = post => {
  const id = postStart(post).id;
  if (!id) return;
  const posts = postsOfId.get(id) || [];
  postsOfId.set(id, posts);
  posts.push(post);
  posterIds[post] = {id: id, place: posts.length};
};

// A slice holds the reader's clicks and keys back at most this long. The first, as the load ends,
// may take longer: nothing of the whole page is drawn before its first frame, which a big page's
// layout holds up longer still; a thread of 10,000 posts is read in it.
const SliceMs = 50, FirstSliceMs = 250;
// The references written in a post's text, read only where its text holds a ">>" at all.
const noteWrittenReferences = post => {
  const start = postStart(post);
  if (!start || !mayHoldReference(dom.textContent(start.marker))) return;
  for (const text of postNodes(post).texts)
    for (const reference of writtenIn(text)) noteReference(post, reference.posts);
};
// The links and the posts' markers in the page's order, in one query: a link belongs to the
// post whose marker came last before it, and a post's written references follow its links.
const indexThread = done => {
  const posts = knownPosts();
  if (!posts.length) return;
  posts.forEach(noteId);
  const nodes = dom.selectAll(document, `a,${markerName}`);
  const count = dom.listCount(nodes);
  let post = 0, i = 0;
  const slice = ms => {
    const deadline = performance.now() + ms;
    for (; i < count; i++) {
      const node = dom.listItem(nodes, i);
      if (dom.localName(node) === markerName) {
        if (post) noteWrittenReferences(post);
        post = +dom.getAttribute(node, 'n');
      } else if (post) {
        noteReference(post, referencedPosts(node));
      }
      if (i % 256 === 255 && performance.now() > deadline) {
        i++;
        requestAnimationFrame(() => slice(SliceMs));
        return;
      }
    }
    if (post) noteWrittenReferences(post);
    done();
  };
  slice(FirstSliceMs);
};
