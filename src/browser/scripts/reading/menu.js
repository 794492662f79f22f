// What the program's context menu acts on, as the tools know it: the post it was opened over
// (the block the program wrote, never the page's text), with its number, ID, name and text as the
// page shows it; and what stands for posts that it was opened over, whose popup it can open. A
// menu opened by its key is over what has the focus.

const innerText = getter(HTMLElement.prototype, 'innerText');
let menuPost = null, menuAnchor = null;
document.addEventListener('contextmenu', event => {
  const path = event.composedPath();
  const block = path.find(node => node instanceof Element && isMarker(node));
  menuPost = block ? +dom.getAttribute(block, 'n') : null;
  const anchor = anchorAt(path);
  menuAnchor = anchor && anchor.posts.length ? anchor : null;
}, true);
// A post's text as the page shows it, without the tools' decorations (drawn by their style
// sheets, or in shadow trees) or the rule it ends with; none for a hidden post, which shows only
// its line.
const shownText = number =>
  veiled.has(number) ? '' : innerText(postStart(number).marker).replace(/\n+$/, '');
window.menuContext = () => ({
  post: menuPost && postStart(menuPost)
      ? {number: menuPost, id: postStart(menuPost).id, name: nameOf(menuPost),
         text: shownText(menuPost)}
      : null,
  popup: Boolean(menuAnchor && dom.isConnected(menuAnchor.element)),
});
window.openMenuPopup = () => {
  if (menuAnchor && dom.isConnected(menuAnchor.element)) openPopupByKey(menuAnchor);
};
