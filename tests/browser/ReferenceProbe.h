#pragma once

// What the reader sees of the reply references' popup and mark, read from the application's
// world: both lie beside the page's body, each in a shadow tree of its own.

#include <QVariant>
#include <QWebEnginePage>

#include "PageProbe.h"

// The text of the popup on show, empty when none shows.
inline QString PopupText(QWebEnginePage& page) {
  return EvaluateInPage(
             page, QStringLiteral("(() => { for (const e of document.documentElement.children) {"
                                  "  const posts = e.shadowRoot && e.shadowRoot.querySelector("
                                  "    '.posts');"
                                  "  if (posts) return posts.textContent; } return ''; })()"))
      .toString();
}

// From now on, every mark put on the page is noted as it comes: it goes again after a while,
// maybe before a busy test looks.
inline void NoteMarks(QWebEnginePage& page) {
  EvaluateInPage(page,
                 QStringLiteral("window.marks = []; new MutationObserver(records => {"
                                "  for (const r of records) for (const e of r.addedNodes)"
                                "    if (e.shadowRoot && !e.shadowRoot.querySelector('.posts'))"
                                "      marks.push([e.style.top, "
                                "e.style.height].map(parseFloat).concat([window.scrollY])); })"
                                ".observe(document.documentElement, {childList: true});"));
}

// The top and height of the first mark noted, in the document's pixels, and the view's scroll
// position when it showed; empty before one.
inline QVariantList FirstMark(QWebEnginePage& page) {
  return EvaluateInPage(page, QStringLiteral("window.marks && marks[0] || []")).toList();
}
