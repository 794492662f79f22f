// The thread's title, as the thread's first line names it, above the first post: a heading of
// the tools with the thread's count of posts, drawn by its style sheet, so that selecting,
// copying and finding in the page never take it. The title is text a poster wrote: its mark-up
// is read as the page would show it, into an inert template, and only its text is shown.

const titleText = title => {
  const template = dom.createElement(document, 'template');
  template.innerHTML = title;
  for (const element of dom.querySelectorAll(template.content, 'script,style,template'))
    dom.remove(element);
  return template.content.textContent.replace(/\s+/g, ' ').trim();
};
const showTitle = () => {
  const title = titleText(viewState('title') || '');
  const posts = knownPosts();
  if (!title || !posts.length) return;
  const {host, shadow} = decoration(
      ':host{display:block;margin:0 0 .6em}' +
      '.title::before{content:attr(data-label);font-weight:bold;font-size:larger;color:#c00}' +
      '.count::before{content:attr(data-label);color:#555;font-size:smaller;margin-left:.6em}');
  host.setAttribute('role', 'heading');
  host.setAttribute('aria-level', '1');
  host.setAttribute('aria-label', `${title}、全 ${posts.length} レス`);
  label(shadow, title, 'title');
  label(shadow, `全 ${posts.length} レス`, 'count');
  dom.before(postStart(posts[0]).marker, host);
};
document.addEventListener('DOMContentLoaded', showTitle);
