// Relative links of every post lead where they would from the document's own address. The first
// base element of a document sets the base of all its links, and a post may hold one: the
// document's head gets one first, before any post's, naming the document itself.
const own = document.URL.replace(/#.*$/, '');
const headOf = getter => () => Reflect.apply(getter, document, []);
const head = headOf(Object.getOwnPropertyDescriptor(Document.prototype, 'head').get);
const giveBase = () => {
  const element = head();
  if (!element) return false;
  const base = Reflect.apply(Document.prototype.createElement, document, ['base']);
  base.href = own;
  Reflect.apply(Node.prototype.insertBefore, element, [base, element.firstChild]);
  return true;
};
if (!giveBase()) {
  const watcher = new MutationObserver(() => {
    if (giveBase()) watcher.disconnect();
  });
  watcher.observe(document, {childList: true, subtree: true});
}
