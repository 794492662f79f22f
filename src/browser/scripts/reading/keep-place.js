// The post at the top of the view stays there as the view is zoomed or resized: where the reader
// is, noted as they scroll, is brought back when the view changes size under it. A scroll made
// by the layout of a new width, before its resize is told, is not the reader's.

let readerPlace = null, placeWidth = 0;
window.addEventListener('scroll', () => {
  if (readerPlace && window.innerWidth !== placeWidth) return;
  readerPlace = placeNow();
  placeWidth = window.innerWidth;
}, {passive: true});
window.addEventListener('resize', () => {
  if (!readerPlace) return;
  placeWidth = window.innerWidth;
  bringPost(readerPlace.number, readerPlace.offset);
});
