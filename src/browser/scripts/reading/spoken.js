// What a screen reader reads of the thread. The tools' decorations are drawn, and a bare "(5)"
// or "(1/13)" means nothing aloud: each says what it is. While a screen reader listens (the
// program tells the tools so; the pass costs a big page's load otherwise), every post is a group
// named by its number, with a heading that says the number and what the post's decorations say,
// whether or not the post has been decorated yet; the rule the program ends each post with is no
// separator to announce; a reference says which post it leads to and how that post begins; the
// document is named after its thread; and what the tools do out of the reader's sight (the
// page read through, a popup opened, a search counted) is said in a live region. Only
// attributes, and elements without text: the page's text as selected, copied and found stays
// as written.

const listening = () => viewState('accessible') === true;
const prependTo = method(Element.prototype, 'prepend');
const headOf = getter(Document.prototype, 'head');

const postSpoken = number => `${number} 番のレス`;
const repliesSpoken = count => `返信 ${count} 件`;
const idPlaceSpoken = (place, count) => `この ID の ${count} 件中 ${place} 件目`;
// What a post's heading says: its number, then what its decorations show.
const headingSpoken = number => {
  const parts = [postSpoken(number)];
  if (replies[number]) parts.push(repliesSpoken(replies[number].length));
  const poster = posterIds[number];
  if (poster) parts.push(idPlaceSpoken(poster.place, postsOfId.get(poster.id).length));
  return parts.join('、');
};
// A decoration is read as what it does on a click, by what it says.
const speak = (host, text) => {
  dom.setAttribute(host, 'role', 'button');
  dom.setAttribute(host, 'aria-label', text);
};

// How a post's body begins, as far as a reader needs to recognise it.
const OpeningLength = 40;
const openings = [];
const postOpening = number => {
  if (openings[number] === undefined) {
    const {texts, headerEnd} = postNodes(number);
    const bodyTexts = texts.slice(headerEnd ? texts.indexOf(headerEnd) + 1 : 0);
    let text = '';
    for (const node of bodyTexts) {
      text += dom.data(node);
      if (text.length > OpeningLength) break;
    }
    text = text.replace(/\s+/g, ' ').trim();
    openings[number] = text.length > OpeningLength ? text.slice(0, OpeningLength) + '…' : text;
  }
  return openings[number];
};
const referenceSpoken = posts => {
  const target = posts.length > 1 ? `${posts[0]} 番から ${posts[posts.length - 1]} 番のレスへ`
                                  : `${posts[0]} 番のレスへ`;
  const opening = postOpening(posts[0]);
  return opening ? `${target}: ${opening}` : target;
};

const describePost = number => {
  const block = postStart(number).marker;
  dom.setAttribute(block, 'role', 'article');
  dom.setAttribute(block, 'aria-label', postSpoken(number));
  const heading = dom.createElement(document, toolTag);
  dom.setAttribute(heading, 'role', 'heading');
  dom.setAttribute(heading, 'aria-level', '2');
  dom.setAttribute(heading, 'aria-label', headingSpoken(number));
  prependTo(block, heading);
  const last = dom.lastChild(block);
  if (last && dom.nodeType(last) === Node.ELEMENT_NODE && dom.localName(last) === 'hr')
    dom.setAttribute(last, 'aria-hidden', 'true');
};
const describeLink = link => {
  const posts = referencedPosts(link).filter(postStart);
  if (posts.length) dom.setAttribute(link, 'aria-description', referenceSpoken(posts));
};

// Runs `step` for each of `count` items in slices a frame apart, so that the reader's keys are
// answered meanwhile; then `done`.
const inSlices = (count, step, done) => {
  let i = 0;
  const slice = () => {
    const deadline = performance.now() + SliceMs;
    for (; i < count; i++) {
      step(i);
      if (i % 64 === 63 && performance.now() > deadline) {
        i++;
        requestAnimationFrame(slice);
        return;
      }
    }
    done();
  };
  slice();
};

// The live region: what is put in it is read out without moving the reader's focus.
let liveRegion = null;
const announce = text => {
  if (!liveRegion) return;
  // The same words twice (a second search with the same count) are news again.
  liveRegion.textContent = '';
  requestAnimationFrame(() => { liveRegion.textContent = text; });
};
const makeLiveRegion = () => {
  const {shadow} = overlay('.live{position:absolute;width:1px;height:1px;overflow:hidden;' +
                           'clip-path:inset(50%);white-space:nowrap}');
  liveRegion = dom.createElement(document, 'div');
  liveRegion.className = 'live';
  dom.setAttribute(liveRegion, 'role', 'status');
  dom.setAttribute(liveRegion, 'aria-live', 'polite');
  shadow.append(liveRegion);
};

// The document's name: the thread's title when the program knows it, and its number, from the
// thread's address. An element of the tools' own, first in the head: a title a post writes
// keeps its text.
const decoded = text => {
  try {
    return decodeURIComponent(text);
  } catch {
    return text;
  }
};
const threadSpoken = () => {
  const number = /([^/]*)\.dat$/.exec(location.pathname);
  const title = viewState('title');
  const thread = number ? `スレ ${decoded(number[1])}` : 'スレ';
  return title ? `${title} (${thread})` : thread;
};
const nameDocument = () => {
  const head = headOf(document);
  if (!head) return;
  const title = dom.createElement(document, 'title');
  title.textContent = threadSpoken();
  prependTo(head, title);
};

// A popup is tied to the link it came from and said as it opens.
const popupSpoken = numbers =>
    numbers.length > 1 ? `${numbers.length} 件のレスのポップアップ: ${numbers.join('、')} 番`
                       : `${postSpoken(numbers[0])}のポップアップ`;
const tiePopup = (popup, numbers, level) => {
  if (!listening()) return;
  dom.setAttribute(popup.posts, 'role', 'dialog');
  dom.setAttribute(popup.posts, 'aria-label', popupSpoken(numbers));
  popup.host.id = `${markerName}-popup-${level}`;
  if (dom.getRootNode(popup.anchor) === document) dom.setAttribute(popup.anchor, 'aria-details', popup.host.id);
  announce(popupSpoken(numbers));
};
const untiePopup = popup => {
  if (dom.getRootNode(popup.anchor) === document) dom.removeAttribute(popup.anchor, 'aria-details');
};

// Once the thread is indexed: every post, then every reference, then the news.
const describeThread = () => {
  if (!listening()) return;
  makeLiveRegion();
  nameDocument();
  const posts = knownPosts();
  // As the page has them now: the decorations add links for plain addresses meanwhile.
  const links = dom.selectAll(document, 'a');
  inSlices(posts.length, i => describePost(posts[i]),
           () => inSlices(dom.listCount(links), i => describeLink(dom.listItem(links, i)),
                          () => announce(`${posts.length} 件のレスを読み込みました`)));
};
