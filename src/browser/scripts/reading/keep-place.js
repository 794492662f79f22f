// The post at the top of the view stays there as the view is zoomed or resized: where the reader
// is, noted as they scroll, is brought back when the view changes size under it (the resize
// comes before the scroll that the new layout makes).

let readerPlace = null;
window.addEventListener('scroll', () => { readerPlace = placeNow(); }, {passive: true});
window.addEventListener('resize', () => {
  if (readerPlace) bringPost(readerPlace.number, readerPlace.offset);
});
