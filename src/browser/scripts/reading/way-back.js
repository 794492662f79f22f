// The way back: where the reader was before each reference followed, so that Alt+Left,
// Backspace and the mouse's back button return there, and again, as far back as they went.

const places = [];
const PlacesKept = 100;
// The post at the top of the view, and where its first line is.
const placeNow = () => {
  const number = postsAround(0, 0)[0] || knownPosts()[0];
  return number ? {number: number, offset: startTop(number)} : null;
};
// With what had the focus there, to give it back.
const rememberPlace = () => {
  const place = placeNow();
  if (!place) return;
  places.push({...place, focus: dom.activeElement(document)});
  if (places.length > PlacesKept) places.shift();
};
const goBack = () => {
  const place = places.pop();
  if (!place) return false;
  bringPost(place.number, place.offset);
  if (place.focus instanceof HTMLElement && place.focus !== dom.body(document) &&
      dom.isConnected(place.focus))
    dom.focus(place.focus, {preventScroll: true});
  else focusPost(place.number);
  return true;
};
const editable = node =>
  node instanceof HTMLElement &&
  (dom.isContentEditable(node) || /^(input|textarea|select)$/.test(dom.localName(node)));
window.addEventListener('keydown', event => {
  const plain = !event.ctrlKey && !event.shiftKey && !event.metaKey;
  const back = (event.key === 'ArrowLeft' && event.altKey && plain) ||
               (event.key === 'Backspace' && !event.altKey && plain &&
                !editable(event.composedPath()[0])) ||
               event.key === 'BrowserBack';
  if (back && goBack()) event.preventDefault();
}, true);
// The back button is the mouse's fourth.
window.addEventListener('mouseup', event => {
  if (event.button === 3 && goBack()) event.preventDefault();
}, true);
