// What the reader's keys do with the tools, without a pointer. What stands for posts (a
// reference, a written reference, a reply count, an ID place) is in the tab order; Enter (and
// Space on the tools' own elements) does what a click does, Shift+Enter opens its popup and puts
// the focus in it, where its references work the same way; Escape closes the innermost popup and
// gives the focus back to what opened it. A popup holding the focus stays open whatever the
// pointer does.

const shadowOf = getter(Element.prototype, 'shadowRoot');
const activeInShadow = getter(ShadowRoot.prototype, 'activeElement');
// The element with the focus, inside the tools' shadow trees too.
const focusedElement = () => {
  let element = dom.activeElement(document);
  for (let shadow = element && shadowOf(element); shadow && activeInShadow(shadow);
       shadow = shadowOf(element))
    element = activeInShadow(shadow);
  return element;
};
// How many popups hold the focus.
const focusedPopups = () => {
  const element = focusedElement();
  return element ? popupLevelOf(element) : 0;
};

// Opens the popup of `anchor` (what anchorAt gives) and puts the focus in it.
const openPopupByKey = anchor => {
  openPopup(anchor.element, anchor.posts);
  const popup = popups[popups.length - 1];
  if (!popup || popup.anchor !== anchor.element) return;
  dom.setAttribute(popup.posts, 'tabindex', '-1');
  dom.focus(popup.posts, {preventScroll: true});
};
const closeInnermostPopup = () => {
  const popup = popups[popups.length - 1];
  closePopups(popups.length - 1);
  if (dom.isConnected(popup.anchor)) dom.focus(popup.anchor);
};

const onlyShift = event => event.shiftKey && !event.ctrlKey && !event.altKey && !event.metaKey;
const unmodified = event => !event.shiftKey && !event.ctrlKey && !event.altKey && !event.metaKey;
window.addEventListener('keydown', event => {
  if (!['Enter', ' ', 'Escape'].includes(event.key)) return;
  const anchor = anchorAt(event.composedPath());
  if (anchor && event.key === 'Enter' && onlyShift(event)) {
    openPopupByKey(anchor);
  } else if (anchor && (event.key === 'Enter' || event.key === ' ') && unmodified(event) &&
             toolAnchors.has(anchor.element)) {
    // A link's Enter is the engine's click already.
    follow(anchor);
  } else if (event.key === 'Escape' && unmodified(event) && popups.length) {
    closeInnermostPopup();
  } else {
    return;
  }
  event.preventDefault();
  event.stopPropagation();
}, true);
