// Posts the reader hides: by their poster's ID (this thread), by their name, by a word or
// phrase, and, when the reader asks, the posts that refer to a hidden one. A hidden post's block
// shows a line of the tools instead of the post, its number and why it is hidden, from a shadow
// tree of the block: the post's own text is then neither drawn nor selected, copied or found. A
// click on the line (or Enter on it) shows the post again for this load. The page's text stays
// as written.

let hiding = null;              // the rules: {ids, names, words, chain}
const veiled = new Map();       // post number → why it is hidden
const shownAgain = new Set();   // posts the reader showed again by a click on their line
const veilLines = new WeakMap();  // block → its line

const rulesOf = given => ({ids: [...(given && given.ids) || []],
                           names: [...(given && given.names) || []],
                           words: [...(given && given.words) || []],
                           chain: Boolean(given && given.chain)});
// Told by the program before the load; the program tells the page shown through `hidePosts`.
const hidingRules = () => hiding || (hiding = rulesOf(viewState('hiding')));

// The name field as the page shows it: the text of the header's first <font>, where the program
// writes the name.
const nameIn = (block, elements) => {
  for (const element of elements) {
    const name = dom.localName(element);
    if (name === 'p') break;
    if (name === 'font' && dom.parentElement(element) === block) return dom.textContent(element);
  }
  return null;
};
const nameOf = number => nameIn(postStart(number).marker, postNodes(number).elements);
// Every post's name, in one query of the page.
const postNames = () => {
  const names = new Map();
  const fonts = dom.selectAll(document, `${markerName} > font`);
  for (let i = 0, count = dom.listCount(fonts); i < count; i++) {
    const font = dom.listItem(fonts, i);
    const number = +dom.getAttribute(dom.parentElement(font), 'n');
    if (!names.has(number)) names.set(number, dom.textContent(font));
  }
  return names;
};

// Why each post is hidden: its ID, then its name, then a word of its text, then (with the chain)
// the first hidden post it refers to.
const hiddenPosts = () => {
  const rules = hidingRules(), why = new Map();
  const hide = (number, reason) => {
    if (!why.has(number) && !shownAgain.has(number)) why.set(number, reason);
  };
  const ids = new Set(rules.ids);
  if (ids.size)
    for (const number of knownPosts())
      if (ids.has(postStart(number).id)) hide(number, `ID:${postStart(number).id}`);
  const names = new Map(rules.names.map(name => [fold(name).trim(), name]));
  if (names.size) {
    // Many posts share a name: each is folded once.
    const ruleOf = new Map();
    for (const [number, name] of postNames()) {
      if (!ruleOf.has(name)) ruleOf.set(name, names.get(fold(name).trim()));
      const rule = ruleOf.get(name);
      if (rule !== undefined) hide(number, `名前「${rule}」`);
    }
  }
  const words = rules.words.filter(word => fold(word));
  if (words.length) {
    const text = readThreadText();
    for (const word of words) {
      const wanted = fold(word);
      for (let at = text.folded.indexOf(wanted); at >= 0;) {
        const index = blockAt(text, at);
        hide(+dom.getAttribute(text.blocks[index], 'n'), `語句「${word}」`);
        at = index + 1 < text.starts.length ? text.folded.indexOf(wanted, text.starts[index + 1]) : -1;
      }
    }
  }
  if (rules.chain)
    for (const number of knownPosts())
      if (why.has(number))
        for (const reply of replies[number] || []) hide(reply, `>>${number} への返信`);
  return why;
};

// One sheet for every line, parsed once.
const veilSheet = new CSSStyleSheet();
veilSheet.replaceSync(':host([veiled]) slot{display:none}:host(:not([veiled])) .line{display:none}' +
                      '.line{display:block;color:#888;font-size:smaller;cursor:pointer;' +
                      'user-select:none;padding:.3em 0;border-bottom:1px solid #ccc}' +
                      '.line::before{content:attr(data-label)}' + focusMark('.line:focus-visible'));
// A block whose shadow tree the page's own mark-up took is hidden whole, without its line.
blockRules.push(block => `${block}[veiled=whole]{display:none}`);
const lineOf = (block, number) => {
  if (veilLines.has(block)) return veilLines.get(block);
  let line = null;
  try {
    const shadow = dom.attachShadow(block, {mode: 'open'});
    shadow.adoptedStyleSheets = [veilSheet];
    line = dom.createElement(document, 'span');
    line.className = 'line';
    // A button in the tab order: Enter and Space show the post as a click does, and the keys go
    // on from the post.
    line.tabIndex = 0;
    line.setAttribute('role', 'button');
    const showAgain = () => {
      shownAgain.add(number);
      applyHiding();
    };
    line.addEventListener('click', event => {
      event.stopPropagation();
      showAgain();
    });
    line.addEventListener('keydown', event => {
      if (!['Enter', ' '].includes(event.key) || !unmodified(event)) return;
      event.preventDefault();
      event.stopPropagation();
      showAgain();
      focusPost(number);
    });
    shadow.append(line, dom.createElement(document, 'slot'));
  } catch {
    line = null;
  }
  veilLines.set(block, line);
  return line;
};
const veilText = (number, reason) => `${number} : 非表示 (${reason})`;
const veil = (number, reason) => {
  const block = postStart(number).marker;
  const line = lineOf(block, number);
  if (line) line.setAttribute('data-label', veilText(number, reason));
  dom.setAttribute(block, 'veiled', line ? '' : 'whole');
  veiled.set(number, reason);
};
const unveil = number => {
  dom.removeAttribute(postStart(number).marker, 'veiled');
  veiled.delete(number);
};
const isVeiledBlock = block => dom.getAttribute(block, 'veiled') !== null;

// Counts that say how many of their posts are hidden, told again when that changes.
const hiddenAmong = posts => {
  const count = posts.filter(number => veiled.has(number)).length;
  return count ? `, 非表示 ${count}` : '';
};
let liveLabels = [];
const liveLabel = (shadow, text, className) => {
  liveLabels.push({element: label(shadow, text(), className), text: text});
};
const relabel = () => {
  // Popups' labels leave with their popups.
  liveLabels = liveLabels.filter(live => live.element.isConnected);
  for (const live of liveLabels) live.element.setAttribute('data-label', live.text());
};

// A hidden post in a popup is its line.
const veiledCopy = number => {
  const line = dom.createElement(document, 'span');
  line.style.color = '#888';
  line.textContent = veilText(number, veiled.get(number));
  return line;
};

// Hides what the rules hide and shows what they no longer hide, once the page is indexed.
const applyHiding = () => {
  if (!indexed) return;
  const why = hiddenPosts();
  for (const number of [...veiled.keys()])
    if (!why.has(number)) unveil(number);
  for (const [number, reason] of why)
    if (veiled.get(number) !== reason) veil(number, reason);
  relabel();
};
window.hidePosts = rules => {
  hiding = rulesOf(rules);
  applyHiding();
};
