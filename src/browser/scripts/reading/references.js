// Reply references: a link reading ">>N", ">N" or "＞＞N", a range ">>N-M" or a list ">>N,M,L"
// ("、" and "－" too, digits half- or full-width) stands for those posts of the page, whatever
// its address; so does the same text written in a post without a link, with two ">" (a single
// ">" before a number is a quote there). One reference stands for RangeShown posts at most.

const RangeShown = 10;
const referenceNumber = '[0-9\\uFF10-\\uFF19]{1,9}';
const referenceMember = `${referenceNumber}(?:[-\\uFF0D]${referenceNumber})?`;
const referenceList = `(${referenceMember}(?:[,\\u3001]${referenceMember})*)`;
const referenceText = new RegExp(`^(?:>>|>|\\uFF1E\\uFF1E)${referenceList}$`);
// Where a number written after it goes on, the reference is no reference to its first digits.
const writtenReference =
    new RegExp(`(?:>>|\\uFF1E\\uFF1E)${referenceList}(?![0-9\\uFF10-\\uFF19])`, 'g');
const mayHoldReference = text => text.includes('>>') || text.includes('\uFF1E\uFF1E');
const numberOf = digits =>
  +digits.replace(/[\uFF10-\uFF19]/g, c => String.fromCharCode(c.charCodeAt(0) - 0xFEE0));
// The posts a reference's list stands for, in the order written, each once; a range from N
// stands for N and the posts after it up to M.
const postsOfList = list => {
  const posts = [];
  for (const member of list.split(/[,\u3001]/)) {
    const [first, last] = member.split(/[-\uFF0D]/).map(numberOf);
    for (let number = first; number && (number === first || number <= last); number++) {
      if (posts.length === RangeShown) return posts;
      if (!posts.includes(number)) posts.push(number);
    }
  }
  return posts;
};
// The posts a link stands for, in order; none when it is no reference.
const referencedPosts = link => {
  const reference = referenceText.exec(dom.textContent(link).trim());
  return reference ? postsOfList(reference[1]) : [];
};
// The reference at a node of the page or of a popup, if any.
const referenceAt = node => {
  const link = node instanceof Element ? dom.closest(node, 'a') : null;
  return link ? {element: link, posts: referencedPosts(link)} : null;
};
