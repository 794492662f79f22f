// What the tools show beside the page: the mark on a post and the popups, each in a shadow tree
// of its own, out of reach of the posts' style rules (open: the page's own scripts never run).
// Nothing of them joins the page's text as the reader selects and copies it.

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
// Covers a post's range, in the document's pixels.
const cover = (element, number) => {
  const rect = postRange(number).getBoundingClientRect();
  Object.assign(element.style, {left: window.scrollX + rect.left - 2 + 'px',
                                top: window.scrollY + rect.top - 2 + 'px',
                                width: rect.width + 4 + 'px',
                                height: rect.height + 4 + 'px'});
};

// Brings a post's first line `offset` pixels below the top of the view. Posts laid out as they
// come near the screen change their height: it settles over a few frames, unless the reader
// scrolls meanwhile.
let settling = null;
for (const type of ['wheel', 'keydown', 'mousedown', 'touchstart'])
  window.addEventListener(type, () => { settling = null; }, {capture: true, passive: true});
const bringPost = (number, offset, done) => {
  const run = settling = {};
  let frames = 0;
  const settle = () => {
    if (settling !== run) return;
    const top = startTop(number);
    if (Math.abs(top - offset) >= 1) window.scrollBy(0, top - offset);
    if (++frames < 6) {
      requestAnimationFrame(settle);
      return;
    }
    settling = null;
    if (done) done();
  };
  settle();
};

// A post followed to is brought to the top and marked for a moment.
const gap = 4;
let flash = null;
const showPost = number => {
  if (flash) dom.remove(flash.host);
  flash = null;
  bringPost(number, gap, () => {
    const shown = flash = overlay('div{width:100%;height:100%;background:#ffd700;opacity:.35;' +
                                  'transition:opacity 1s ease-in 1s}');
    const fill = dom.createElement(document, 'div');
    shown.shadow.append(fill);
    // Posts above may still be laid out and move the post while the mark shows: it follows.
    const follow = () => {
      if (flash !== shown) return;
      cover(shown.host, number);
      requestAnimationFrame(follow);
    };
    follow();
    requestAnimationFrame(() => requestAnimationFrame(() => { fill.style.opacity = '0'; }));
    after(2200, () => {
      dom.remove(shown.host);
      if (flash === shown) flash = null;
    });
  });
};

// Posts marked until the reader says otherwise; only those near the screen are drawn, placed
// again as the reader scrolls.
let marks = null;
const markPosts = numbers => {
  if (marks) dom.remove(marks.layer.host);
  marks = numbers.length ? {numbers: new Set(numbers), drawn: new Map(),
                            layer: overlay('div{position:absolute;background:#87cefa;' +
                                           'opacity:.3}')}
                         : null;
};
const placeMarks = posts => {
  if (!marks) return;
  const near = new Set(posts.filter(number => marks.numbers.has(number)));
  for (const [number, element] of marks.drawn)
    if (!near.has(number)) {
      dom.remove(element);
      marks.drawn.delete(number);
    }
  for (const number of near) {
    let element = marks.drawn.get(number);
    if (!element) {
      element = dom.createElement(document, 'div');
      marks.layer.shadow.append(element);
      marks.drawn.set(number, element);
    }
    cover(element, number);
  }
};
