// What the reader's pointer and scrolling do with the tools.

// What stands for posts along an event's path: a decoration of the tools, or a reference to a
// post of the page.
const anchorAt = path => {
  const tool = path.find(node => toolAnchors.has(node));
  if (tool) return {element: tool, ...toolAnchors.get(tool)};
  const reference = referenceAt(path[0]);
  return reference && reference.posts.length && postStart(reference.posts[0]) ? reference : null;
};

// Decorations and marks for the posts near the screen, once the page is read through.
let indexed = false, pending = false;
const refresh = () => {
  pending = false;
  if (!indexed) return;
  postsAround(-window.innerHeight, 2 * window.innerHeight).forEach(decoratePost);
};
const refreshSoon = () => {
  if (!pending) requestAnimationFrame(refresh);
  pending = true;
};

// A click on a reference or a reply count goes to its (first) post, remembering the way back;
// a click on an ID's count marks that ID's posts, or unmarks them.
let markedId = null;
const follow = anchor => {
  closePopups(0);
  if (anchor.id) {
    markedId = markedId === anchor.id ? null : anchor.id;
    markPosts(markedId ? anchor.marks : []);
    return;
  }
  rememberPlace();
  showPost(anchor.posts[0]);
};
document.addEventListener('click', event => {
  const anchor = event.button === 0 && anchorAt(event.composedPath());
  if (!anchor) return;
  event.preventDefault();
  follow(anchor);
}, true);
document.addEventListener('auxclick', event => {
  if (anchorAt(event.composedPath())) event.preventDefault();
}, true);
// A context menu opened over a popup keeps the popups while it is open (the pointer is over the
// menu, outside the page), so that its copy still finds what the reader selected in them.
let menuOverPopup = false;
document.addEventListener('contextmenu', event => {
  menuOverPopup = popupLevelOf(event.composedPath()[0]) > 0;
  if (menuOverPopup) keepPopups(popups.length);
}, true);
// On every move, not only as the pointer enters an element: the engine does not tell entering
// another element of the same popup.
document.addEventListener('mousemove', event => {
  menuOverPopup = false;
  const path = event.composedPath();
  const anchor = anchorAt(path);
  const level = popupLevelOf(anchor ? anchor.element : path[0]);
  if (anchor && anchor.posts.length) {
    openPopup(anchor.element, anchor.posts);
    keepPopups(level + 1);
  } else {
    keepPopups(level);
  }
}, true);
// The pointer left the view.
document.addEventListener('mouseout', event => {
  if (!event.relatedTarget && !menuOverPopup) keepPopups(0);
}, true);
window.addEventListener('scroll', () => {
  placePopups();
  refreshSoon();
}, true);
window.addEventListener('resize', refreshSoon);
// Read at once, not at the next frame: the first frame of a big page comes late, and with the
// index read before it, it shows the decorations of the posts on screen. The text for finding
// is read after that frame.
window.addEventListener('load', () => indexThread(() => {
  indexed = true;
  applyHiding();
  refresh();
  describeThread();
  requestAnimationFrame(readThreadTextAhead);
}));
