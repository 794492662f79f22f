// What the tools show beside the page: popups, each in a shadow tree of its own, out of reach of
// the posts' style rules (open: the page's own scripts never run), and marks on posts. Nothing of
// them joins the page's text as the reader selects and copies it.

const overlay = css => {
  const host = dom.createElement(document, 'div');
  const shadow = host.attachShadow({mode: 'open'});
  const style = dom.createElement(document, 'style');
  style.textContent = ':host{all:initial;position:absolute;left:0;top:0;' +
                      'z-index:2147483647;pointer-events:none;user-select:none}' + css;
  shadow.append(style);
  dom.append(dom.documentElement(document), host);
  return {host: host, shadow: shadow};
};
// The keyboard's focus is marked plainly wherever it is: on the page (a post's link, the post
// brought on screen) by a rule of the tools that no post's style outweighs (see confinement), and
// in the tools' shadow trees.
const focusMark = selector =>
  `${selector}{outline:2px solid #1a5fb4 !important;outline-offset:1px !important}`;
blockRules.push(block => focusMark(`${block}:focus-visible,${block} :focus-visible`));

// Keeps what `topOf` measures (from the top of the view) `offset` pixels below the top of the
// view. Posts laid out as they come near the screen change their height: it settles over a few
// frames, unless the reader scrolls meanwhile.
let settling = null;
for (const type of ['wheel', 'keydown', 'mousedown', 'touchstart'])
  window.addEventListener(type, () => { settling = null; }, {capture: true, passive: true});
const bring = (topOf, offset) => {
  const run = settling = {};
  let frames = 0;
  const settle = () => {
    if (settling !== run) return;
    const top = topOf();
    if (Math.abs(top - offset) >= 1) window.scrollBy(0, top - offset);
    if (++frames < 6) requestAnimationFrame(settle);
    else settling = null;
  };
  settle();
};
// Brings a post's first line `offset` pixels below the top of the view.
const bringPost = (number, offset) => bring(() => startTop(number), offset);

// A post followed to is marked for a moment, and a poster's posts until the reader says
// otherwise. The marks are attributes of the posts' own blocks, drawn by a rule of the tools: a
// mark is on its post from the first frame, and moves with it as the posts above are laid out.
blockRules.push(block => `${block}[marked]{background-color:rgba(135,206,250,.3)}` +
                         `${block}[flash]{background-color:rgba(255,215,0,.35)}` +
                         `${block}[flash=fading]{background-color:transparent;` +
                         'transition:background-color 1s ease-in}' +
                         `${block}[marked][flash=fading]{background-color:rgba(135,206,250,.3)}`);
const markPost = (number, name, value) => {
  const marker = postStart(number).marker;
  if (value === null) dom.removeAttribute(marker, name);
  else dom.setAttribute(marker, name, value);
};

// The keys go on from the post the reader was brought to: it takes the focus (its ring drawn
// when the reader came by keys), so the next Tab goes to what follows it.
const focusPost = number => {
  const marker = postStart(number).marker;
  dom.setAttribute(marker, 'tabindex', '-1');
  dom.focus(marker, {preventScroll: true});
};

// A post followed to is brought to the top (its first line `offset` pixels below it), and
// fades out of its mark after a moment.
const gap = 4;
let flash = null;  // {number, timer}
const showPost = (number, offset = gap) => {
  if (flash) {
    flash.timer.cancel();
    markPost(flash.number, 'flash', null);
  }
  markPost(number, 'flash', '');
  const shown = flash = {number: number, timer: after(1000, () => {
    markPost(number, 'flash', 'fading');
    shown.timer = after(1200, () => {
      markPost(number, 'flash', null);
      if (flash === shown) flash = null;
    });
  })};
  bringPost(number, offset);
  focusPost(number);
};

let marked = [];
const markPosts = numbers => {
  for (const number of marked) markPost(number, 'marked', null);
  marked = numbers.filter(postStart);
  for (const number of marked) markPost(number, 'marked', '');
};
