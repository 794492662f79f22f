// What the tools add to a post as it comes near the screen (and to its copies in popups):
// beside its number, how many later posts refer to it; beside its poster's ID, which of that
// ID's posts it is and how many there are; plain addresses in its text as links; and for what
// it would show from elsewhere (never fetched), a link to it. The counts are decorations only:
// the page's text, as selected, copied and found, stays exactly as written.

const toolTag = 'yomikaze-tool';  // a post may write one too: only those in toolAnchors are ours
const toolAnchors = new WeakMap();  // decoration → {posts, id, marks}: what hovering and a click do

const decoration = css => {
  const host = dom.createElement(document, toolTag);
  const shadow = host.attachShadow({mode: 'open'});
  const style = dom.createElement(document, 'style');
  style.textContent = ':host{all:initial;font:inherit;user-select:none}' +
                      focusMark(':host(:focus-visible),:focus-visible') + css;
  shadow.append(style);
  return {host: host, shadow: shadow};
};
// A label drawn by the style sheet, so that finding in the page never matches it.
const label = (shadow, text, className) => {
  const element = dom.createElement(document, 'span');
  element.className = className;
  element.setAttribute('data-label', text);
  shadow.append(element);
  return element;
};

// A count or an ID place is a button, in the tab order whether or not a screen reader listens;
// its keys are those of keyboard.js.
const asButton = (host, spoken) => {
  speak(host, spoken);
  dom.setAttribute(host, 'tabindex', '0');
};

// The number's text "N : " is split after N (its text stays the same) for the count to follow
// it; a transparent cover over the number makes hovering over it show the replies too. Gives
// what the number's decorations end with.
const decorateNumber = (text, number) => {
  const digits = text ? /^\d*/.exec(dom.data(text))[0].length : 0;
  if (!digits) return null;
  if (dom.data(text).length > digits) dom.splitText(text, digits);
  const posts = replies[number];
  if (!posts) return text;
  const {host, shadow} = decoration(
      ':host{position:relative;cursor:pointer}.count::before{content:attr(data-label);' +
      'color:#d00;font-size:smaller;margin-left:.15em}' +
      `.number{position:absolute;right:100%;top:0;bottom:0;width:${digits}ch}`);
  liveLabel(shadow, () => `(${posts.length}${hiddenAmong(posts)})`, 'count');
  label(shadow, '', 'number');
  dom.textAfter(text, host);
  asButton(host, repliesSpoken(posts.length));
  toolAnchors.set(host, {posts: posts});
  return host;
};
// The ID's place goes after the date that shows the ID; where the header's last text does not
// end with it (a post's name can write a paragraph of its own before the real date), after the
// post's number.
const idPlace = (headerEnd, afterNumber, id) => {
  const header = headerEnd && dom.data(headerEnd).trimEnd();
  return header && header.endsWith('ID:' + id) ? headerEnd : afterNumber;
};
const decorateId = (place, number) => {
  const poster = posterIds[number];
  const posts = postsOfId.get(poster.id);
  const {host, shadow} = decoration(
      ':host{cursor:pointer}.place::before{content:attr(data-label);color:#555;' +
      'font-size:smaller;margin-left:.3em}');
  liveLabel(shadow, () => `(${poster.place}/${posts.length}${hiddenAmong(posts)})`, 'place');
  (dom.nodeType(place) === Node.TEXT_NODE ? dom.textAfter : dom.after)(place, host);
  asButton(host, idPlaceSpoken(poster.place, posts.length));
  toolAnchors.set(host, {posts: posts.filter(post => post !== number), id: poster.id,
                         marks: posts});
};

// Plain addresses, also as readers write them without the leading "h" or "ht".
const plainAddress = /(?<![A-Za-z])(?:h?t)?tp(s?):\/\/[\w!#$%&'()*+,\-./:;=?@[\]~]+/g;
const notLinked = 'a,style,script,title,textarea,option,' + toolTag;
const linkAddresses = texts => {
  for (const text of texts) {
    const parent = dom.parentElement(text);
    if (parent && dom.closest(parent, notLinked)) continue;
    // From the last address back, so that the earlier ones keep their place in the text.
    for (const match of [...dom.data(text).matchAll(plainAddress)].reverse()) {
      const end = match.index + match[0].length;
      if (end < dom.data(text).length) dom.splitText(text, end);
      const address = match.index ? dom.splitText(text, match.index) : text;
      const link = dom.createElement(document, 'a');
      link.href = `http${match[1]}` + match[0].slice(match[0].indexOf(':'));
      dom.textAfter(address, link);
      link.append(address);
    }
  }
};

// What a post would show from elsewhere, by the attributes that name it.
const remoteSources = new Map([
  ['img', ['src', 'srcset']], ['input', ['src']], ['iframe', ['src']], ['frame', ['src']],
  ['video', ['src', 'poster']], ['audio', ['src']], ['source', ['src', 'srcset']],
  ['object', ['data']], ['embed', ['src']], ['image', ['href', 'xlink:href']],
  ...['body', 'table', 'thead', 'tbody', 'tfoot', 'tr', 'td', 'th'].map(name => [name, ['background']]),
]);
const RemoteLinksShown = 100;  // at most, in one post
const linkRemoteContent = elements => {
  let shown = 0;
  for (const element of elements) {
    const names = remoteSources.get(dom.localName(element));
    const value = names && names.map(name => dom.getAttribute(element, name)).find(Boolean);
    if (!value) continue;
    if (++shown > RemoteLinksShown) break;
    const address = value.trim().split(/[\s,]/)[0];
    const {host, shadow} = decoration('a{color:#00e;text-decoration:underline;margin:0 .3em}');
    const link = dom.createElement(document, 'a');
    link.href = address;
    link.textContent = address;
    shadow.append(link);
    // Inside a picture of SVG only pictures are drawn: the link goes after the picture.
    dom.after(dom.closest(element, 'svg') || element, host);
  }
};
const decorate = ({texts, elements, headerEnd}, number) => {
  const afterNumber = decorateNumber(texts[0], number);
  const poster = posterIds[number];
  if (poster) {
    const place = idPlace(headerEnd, afterNumber, poster.id);
    if (place) decorateId(place, number);
  }
  linkAddresses(linkWrittenReferences(texts));
  linkRemoteContent(elements);
};
// A post on the page, once.
const decorated = new Set();
const decoratePost = number => {
  if (decorated.has(number)) return;
  decorated.add(number);
  decorate(postNodes(number), number);
};
// A copy of a post, for a popup.
const decorateCopy = (copy, number) => {
  const nodes = postNodes(number, copy);
  if (nodes.texts.length) decorate(nodes, number);
};
