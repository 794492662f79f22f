// Who replies to whom, and who posts under which ID. The IDs come with the posts' markers, from
// the date fields as the program read them; the replies are read once from the page's links as
// it finishes loading, in slices (a frame apart) so that the reader's clicks and keys are
// answered meanwhile, and then from the references written in the posts' text.

const replies = [];           // by post number: the later posts that refer to it, in order
const posterIds = [];         // by post number: {id, place} of its poster's ID
const postsOfId = new Map();  // ID → the posts that carry it, in order

const noteReference = (post, link) => {
  for (const number of referencedPosts(link)) {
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
// The links and the posts' markers in the page's order, in one query: a link belongs to the
// post whose marker came last before it.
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
      if (dom.localName(node) === markerName) post = +dom.getAttribute(node, 'n');
      else if (post) noteReference(post, node);
      if (i % 256 === 255 && performance.now() > deadline) {
        i++;
        requestAnimationFrame(() => slice(SliceMs));
        return;
      }
    }
    done();
    requestAnimationFrame(() => readWrittenReferences(posts));
  };
  slice(FirstSliceMs);
};
