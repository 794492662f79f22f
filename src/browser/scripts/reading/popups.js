// Popups of posts: hovering over what stands for posts (a reference, a post's reply count, a
// poster's ID count) shows copies of them, placed wholly inside the view and never over the
// anchor: below it when they fit, else above it when they fit, else on the side with more room.
// What is in a popup works as on the page, so popups open from popups; they close together a
// moment after the pointer has left them all and their anchors.

const popups = [];  // open, each from an anchor on the page or in the popup before it
// What would load, navigate or restyle stays out of a copy, and so do decorations, made anew.
const inert = 'meta,iframe,frame,object,embed,base,link,style,script,' + toolTag;
const copyOfPost = number => {
  if (veiled.has(number)) return veiledCopy(number);
  const copy = postRange(number).cloneContents();
  for (const element of dom.querySelectorAll(copy, inert)) dom.remove(element);
  // The rule the program ends each post with: the popup draws its own between posts.
  const last = dom.lastChild(copy);
  if (last && dom.nodeType(last) === Node.ELEMENT_NODE && dom.localName(last) === 'hr') dom.remove(last);
  decorateCopy(copy, number);
  return copy;
};
// How many popups hold `node`: 0 on the page, 1 in the first popup, and so on.
const popupLevelOf = node => {
  for (let root = dom.getRootNode(node); root instanceof ShadowRoot;
       root = dom.getRootNode(root.host)) {
    const index = popups.findIndex(popup => popup.shadow === root);
    if (index >= 0) return index + 1;
  }
  return 0;
};
let closing = null;  // {keep, timer}
const closePopups = keep => {
  if (closing) closing.timer.cancel();
  closing = null;
  while (popups.length > keep) {
    const popup = popups.pop();
    untiePopup(popup);
    dom.remove(popup.host);
  }
};
// Keeps the first `wanted` popups, and any that holds the keyboard's focus with those before
// it: the others close after a moment, unless the pointer reaches them first (as it crosses the
// gap between an anchor and its popup). The moment runs from when the pointer left them, however
// it moves on.
const keepPopups = wanted => {
  const keep = Math.max(wanted, focusedPopups());
  if (closing && closing.keep === keep) return;
  if (closing) closing.timer.cancel();
  closing = keep < popups.length ? {keep: keep, timer: after(300, () => closePopups(keep))} : null;
};
const placePopup = popup => {
  const anchor = dom.rect(popup.anchor);
  if (popup.placed && popup.placed.top === anchor.top && popup.placed.left === anchor.left) return;
  popup.placed = anchor;
  // Placed in the view's own pixels, so a page scrolled sideways leaves it the view's width.
  Object.assign(popup.host.style, {position: 'fixed', left: '0px', top: '0px'});
  // Never over its anchor, where the reader's click is meant for the anchor: on the side with
  // more room when it fits on neither, as high as that room (it scrolls).
  Object.assign(popup.posts.style, {maxHeight: '', width: ''});
  const size = popup.posts.getBoundingClientRect();
  // The width it takes with the whole view to itself, kept wherever it goes.
  popup.posts.style.width = size.width + 'px';
  const below = window.innerHeight - anchor.bottom - 2, above = anchor.top - 2;
  const downwards = size.height <= below || below >= above;
  const height = Math.max(0, Math.min(size.height, downwards ? below : above));
  popup.posts.style.maxHeight = height + 'px';
  const top = downwards ? anchor.bottom + 2 : anchor.top - 2 - height;
  const left = Math.max(0, Math.min(anchor.left, window.innerWidth - size.width));
  Object.assign(popup.host.style, {left: left + 'px', top: top + 'px'});
};
// Placed again whenever the page scrolls under them: posts laid out as they come near the
// screen move the anchors.
const placePopups = () => popups.forEach(placePopup);
const PostsShown = 100;  // at most, in one popup (it scrolls)
const pageFont = () => getComputedStyle(dom.body(document) || dom.documentElement(document)).fontFamily;
const openPopup = (anchor, numbers) => {
  const level = popupLevelOf(anchor);
  if (popups[level] && popups[level].anchor === anchor) return;
  closePopups(level);
  const shown = numbers.filter(number => postStart(number)).slice(0, PostsShown);
  if (!shown.length) return;
  // In the page's face.
  const popup = overlay(`.posts{font:medium ${pageFont()};color:black;background:#ffffee;` +
                        'border:1px solid #888;box-shadow:2px 2px 6px rgba(0,0,0,.3);' +
                        'padding:4px 8px;max-width:calc(100vw - 40px);' +
                        'max-height:calc(100vh - 12px);overflow:auto;box-sizing:border-box;' +
                        'pointer-events:auto;overscroll-behavior:contain}' +
                        focusMark(':focus-visible') +
                        'p{margin:.5em 0 0}hr{margin:.5em 0}');
  popup.anchor = anchor;
  const posts = dom.createElement(document, 'div');
  posts.className = 'posts';
  shown.forEach((number, index) => {
    if (index) posts.append(dom.createElement(document, 'hr'));
    posts.append(copyOfPost(number));
  });
  // Its text is the reader's to select and copy from the first press in it; until then a
  // select-all of the page leaves it out.
  posts.addEventListener('mousedown', () => { posts.style.userSelect = 'text'; }, true);
  popup.shadow.append(posts);
  popup.posts = posts;
  popups.push(popup);
  placePopup(popup);
  tiePopup(popup, shown, level);
};
