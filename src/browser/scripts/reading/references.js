// Reply references: a link reading ">>N", ">N", "＞＞N" or ">>N-M" stands for post N of the
// page (every post of a range, up to RangeShown of them), whatever its address.

const RangeShown = 10;
const referenceText = /^(?:>>|>|\uFF1E\uFF1E)(\d{1,9})(?:-(\d{1,9}))?$/;
// The posts a link stands for, in order; none when it is no reference.
const referencedPosts = link => {
  const reference = referenceText.exec(dom.textContent(link).trim());
  if (!reference || !+reference[1]) return [];
  const first = +reference[1];
  const last = Math.min(reference[2] ? +reference[2] : first, first + RangeShown - 1);
  const posts = [first];
  for (let number = first + 1; number <= last; number++) posts.push(number);
  return posts;
};
// The reference at a node of the page or of a popup, if any.
const referenceAt = node => {
  const link = node instanceof Element ? dom.closest(node, 'a') : null;
  return link ? {element: link, posts: referencedPosts(link)} : null;
};
