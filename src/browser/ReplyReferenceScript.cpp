/*
 * Builds a script that keeps an index from post number to the post's first node and answers mouse
 * events from it. Each event goes through referenceAt to postOf, which reads the number from the
 * link's text and scans the page only when the index lacks it. A click then goes to showPost,
 * which scrolls and marks, and a hover to showPopup, which clones the post's nodes. The listeners
 * capture at the document, so they run before handlers on the link itself, and a link that leads
 * to no indexed post keeps its ordinary behaviour.
 */
#include "ReplyReferenceScript.h"

#include "DocumentScript.h"

// With posts 1, 2 and 5, expected is 3 after the second; 5 is taken and expected becomes 6, so
// ">>3" finds no post and a later "4 : " is ignored. A scan resumes after the last node seen, or
// starts over if that node has left the body. Each showPost puts a new object in settling, so an
// older run stops at its next frame. A post at 204 scrolls by 200, leaving the gap of 4, and is
// measured again for six passes. The mark's fade ends about 2000 ms in, before its removal at
// 2200. The script must not contain a parenthesis followed by a double quote, which would end the
// raw string.
QWebEngineScript ReplyReferenceScript() {
  // A post starts with the text "N : " at the body's top level (or as the first text of an
  // element there, when an earlier post left a formatting element open), at the start of the
  // body or right after the previous post's rule. The starts are found once, as the page grows;
  // a number further on than the next one expected is taken too, so one broken post does not
  // hide the rest.
  return DocumentScript(QStringLiteral("yomikaze-reply-references"), QStringLiteral(R"(
  const starts = [];
  let scanned = null, afterRule = true, expected = 1;
  const firstLeaf = node => {
    while (node.nodeType === Node.ELEMENT_NODE && node.firstChild) node = node.firstChild;
    return node;
  };
  const scan = () => {
    const body = document.body;
    if (!body) return;
    if (scanned && scanned.parentNode !== body) {
      starts.length = 0;
      scanned = null;
      afterRule = true;
      expected = 1;
    }
    // The last node may still be growing while the page loads.
    for (let node = scanned ? scanned.nextSibling : body.firstChild; node && node.nextSibling;
         node = node.nextSibling) {
      if (afterRule) {
        const leaf = firstLeaf(node);
        const number = leaf.nodeType === Node.TEXT_NODE && /^(\d+) : /.exec(leaf.data);
        if (number && +number[1] >= expected) {
          expected = +number[1];
          starts[expected++] = {top: node, leaf: leaf};
        }
      }
      afterRule = node.nodeName === 'HR';
      scanned = node;
    }
  };
  const postOf = link => {
    const reference = /^(?:>>|>|\uFF1E\uFF1E)(\d+)(?:-\d+)?$/.exec(link.textContent.trim());
    if (!reference) return null;
    const number = +reference[1];
    if (!starts[number]) scan();
    return starts[number] ? number : null;
  };
  const referenceAt = target => {
    const link = target instanceof Element ? target.closest('a') : null;
    const number = link && postOf(link);
    return number ? {link: link, number: number} : null;
  };
  // The nodes of a post: from its start up to the next post's start, its rule left out.
  const postNodes = number => {
    const nodes = [];
    const next = starts[number + 1] && starts[number + 1].top;
    for (let node = starts[number].top; node && node !== next; node = node.nextSibling)
      nodes.push(node);
    if (nodes.length > 1 && nodes[nodes.length - 1].nodeName === 'HR') nodes.pop();
    return nodes;
  };
  const postRect = number => {
    const nodes = postNodes(number);
    const range = document.createRange();
    range.setStartBefore(nodes[0]);
    range.setEndAfter(nodes[nodes.length - 1]);
    return range.getBoundingClientRect();
  };
  const startTop = number => {
    const range = document.createRange();
    range.selectNodeContents(starts[number].leaf);
    return range.getBoundingClientRect().top;
  };
  // Beside the page, in a shadow tree of their own: the posts' style rules do not reach them.
  const overlay = css => {
    const host = document.createElement('div');
    const shadow = host.attachShadow({mode: 'closed'});
    const style = document.createElement('style');
    style.textContent = ':host{all:initial;position:absolute;z-index:2147483647;' +
                        'pointer-events:none}' + css;
    shadow.append(style);
    document.documentElement.append(host);
    return {host: host, shadow: shadow};
  };
  const gap = 4;
  let mark = null, settling = null;
  // The reader's own scrolling ends the settling below.
  for (const type of ['wheel', 'keydown', 'mousedown', 'touchstart'])
    window.addEventListener(type, () => { settling = null; }, {capture: true, passive: true});
  const showPost = number => {
    if (mark) mark.host.remove();
    // Posts laid out as they come near the screen change their height: settle over a few
    // frames, then mark the post where it ended up.
    const run = settling = {};
    let frames = 0;
    const settle = () => {
      if (settling !== run) return;
      const top = startTop(number);
      if (Math.abs(top - gap) >= 1) window.scrollBy(0, top - gap);
      if (++frames < 6) return requestAnimationFrame(settle);
      settling = null;
      const rect = postRect(number);
      mark = overlay('div{width:100%;height:100%;background:#ffd700;opacity:.35;' +
                     'transition:opacity 1s ease-in 1s}');
      const fill = document.createElement('div');
      mark.shadow.append(fill);
      Object.assign(mark.host.style, {left: window.scrollX + rect.left - 2 + 'px',
                                      top: window.scrollY + rect.top - 2 + 'px',
                                      width: rect.width + 4 + 'px', height: rect.height + 4 + 'px'});
      requestAnimationFrame(() => requestAnimationFrame(() => { fill.style.opacity = '0'; }));
      const shown = mark;
      setTimeout(() => { shown.host.remove(); if (mark === shown) mark = null; }, 2200);
    };
    settle();
  };
  let popup = null;
  const hidePopup = () => {
    if (popup) popup.host.remove();
    popup = null;
  };
  const showPopup = (link, number) => {
    hidePopup();
    popup = overlay('.post{font:medium serif;color:black;background:#ffffee;' +
                    'border:1px solid #888;box-shadow:2px 2px 6px rgba(0,0,0,.3);' +
                    'padding:4px 8px;max-width:calc(100vw - 40px);max-height:60vh;overflow:hidden}' +
                    'p{margin:.5em 0 0}');
    const post = document.createElement('div');
    post.className = 'post';
    for (const node of postNodes(number)) {
      const copy = node.cloneNode(true);
      if (copy.nodeType === Node.ELEMENT_NODE) {
        // What would load or navigate again stays out of the copy.
        if (/^(META|IFRAME|FRAME|OBJECT|EMBED)$/.test(copy.nodeName)) continue;
        copy.querySelectorAll('meta,iframe,frame,object,embed').forEach(e => e.remove());
      }
      post.append(copy);
    }
    popup.shadow.append(post);
    const rect = link.getBoundingClientRect();
    Object.assign(popup.host.style, {left: window.scrollX + Math.max(0, rect.left) + 'px',
                                     top: window.scrollY + rect.bottom + 2 + 'px'});
  };
  document.addEventListener('click', event => {
    const reference = event.button === 0 && referenceAt(event.target);
    if (!reference) return;
    event.preventDefault();
    hidePopup();
    showPost(reference.number);
  }, true);
  document.addEventListener('auxclick', event => {
    if (referenceAt(event.target)) event.preventDefault();
  }, true);
  document.addEventListener('mouseover', event => {
    const reference = referenceAt(event.target);
    if (reference && (!popup || popup.link !== reference.link)) {
      showPopup(reference.link, reference.number);
      popup.link = reference.link;
    }
  }, true);
  document.addEventListener('mouseout', event => {
    if (popup && !(event.relatedTarget instanceof Node && popup.link.contains(event.relatedTarget)))
      hidePopup();
  }, true);
  window.addEventListener('scroll', hidePopup, true);
)"));
}
