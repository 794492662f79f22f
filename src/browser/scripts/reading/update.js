// An update of the thread shown before: the reader comes back to the post that was at the top
// of the view, and the posts that came since are marked new, with a line before the first of
// them that N (or the way back, after) reaches. The program says what the page updates; the
// marks are drawn by the tools' rules, never part of the page's text.

blockRules.push(block => `${block}[new]{box-shadow:inset 4px 0 #9dbde6}` +
                         `${block}[new]:not([new=""])::before{content:attr(new);display:block;` +
                         'border-top:2px solid #7fa7d9;color:#3a6ea5;font-size:smaller;' +
                         'padding:.1em 0 0 .4em;margin-bottom:.3em;user-select:none}');
let firstNew = 0;
const showUpdate = () => {
  const update = viewState('update');
  if (!update) return;
  const posts = knownPosts().filter(number => number > update.since);
  posts.forEach((number, index) =>
    markPost(number, 'new', index ? '' : `ここから新着 ${posts.length} 件`));
  firstNew = posts.length ? posts[0] : 0;
  if (update.top && postStart(update.top.number)) bringPost(update.top.number, update.top.offset);
};
window.addEventListener('load', showUpdate);
// Where the reader is, for the program to bring them back after the next update.
window.readingPlace = () => placeNow();
window.addEventListener('keydown', event => {
  if (event.key.toLowerCase() !== 'n' || event.ctrlKey || event.altKey || event.metaKey ||
      !firstNew || editable(event.composedPath()[0]))
    return;
  event.preventDefault();
  rememberPlace();
  // With the line before it on screen.
  const block = postStart(firstNew).marker;
  showPost(firstNew, gap + startTop(firstNew) - dom.rect(block).top);
}, true);
