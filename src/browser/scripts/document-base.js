// Relative links of every post lead where they would from the document's own address. The
// first base element of a document with an address sets the base of all its links, and the
// program writes none: any is a post's, and loses its address as it arrives. Pages without one
// are left exactly as written.
const removeAttribute = Object.getOwnPropertyDescriptor(Element.prototype, 'removeAttribute').value;
const bases = Reflect.apply(Document.prototype.getElementsByTagName, document, ['base']);
const count = Object.getOwnPropertyDescriptor(HTMLCollection.prototype, 'length').get;
const item = HTMLCollection.prototype.item;
const disarm = () => {
  for (let i = 0; i < Reflect.apply(count, bases, []); i++)
    Reflect.apply(removeAttribute, Reflect.apply(item, bases, [i]), ['href']);
};
new MutationObserver(disarm).observe(document, {childList: true, subtree: true});
