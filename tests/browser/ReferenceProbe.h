#pragma once

// What the reader sees of the reading tools, read from the application's world: the popups and
// the marks lie beside the page's body, each in a shadow tree of its own; the counts beside
// posts are drawn by their style sheets, so they are read as drawn.

#include <QRect>
#include <QStringList>
#include <QVariant>
#include <QWebEnginePage>
#include <algorithm>
#include <utility>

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

// The texts of the popups on show, the first opened first.
inline QStringList PopupTexts(QWebEnginePage& page) {
  return EvaluateInPage(page, QStringLiteral("[...document.documentElement.children].flatMap(e =>"
                                             "  e.shadowRoot && e.shadowRoot.querySelector("
                                             "    '.posts') ? [e.shadowRoot.querySelector("
                                             "    '.posts').textContent] : [])"))
      .toStringList();
}

// Where the popup on show is, from the top of the view: [top, bottom, the view's height];
// empty when none shows.
inline QVariantList PopupBox(QWebEnginePage& page) {
  return EvaluateInPage(
             page, QStringLiteral("(() => { for (const e of document.documentElement.children)"
                                  "  if (e.shadowRoot && e.shadowRoot.querySelector('.posts')) {"
                                  "    const r = e.shadowRoot.querySelector('.posts')"
                                  "      .getBoundingClientRect();"
                                  "    return [r.top, r.bottom, innerHeight]; } return []; })()"))
      .toList();
}

// A script that lists the labels the tools draw beside the posts, in the page's order, as
// [label, left, top, width, height] in the view's pixels.
inline QString DrawnLabelsScript() {
  return QStringLiteral(
      "[...document.getElementsByTagName('yomikaze-tool')].flatMap(e => e.shadowRoot ?"
      "  [...e.shadowRoot.querySelectorAll('span')].flatMap(s => {"
      "    const c = getComputedStyle(s, '::before').content;"
      "    if (c === 'none' || c === 'normal') return [];"
      "    const r = s.getBoundingClientRect();"
      "    return [[c.startsWith('\"') ? JSON.parse(c) : s.getAttribute('data-label'),"
      "             r.left, r.top, r.width, r.height]]; }) : [])");
}

// The labels drawn beside the posts (reply counts, poster ID counts), in the page's order.
inline QStringList DrawnLabels(QWebEnginePage& page) {
  QStringList labels;
  for (const QVariant& label : EvaluateInPage(page, DrawnLabelsScript()).toList())
    labels << label.toList().value(0).toString();
  return labels;
}

// Where the `index`th label reading `text` is drawn; empty when there is none.
inline QRect DrawnLabel(QWebEnginePage& page, const QString& text, int index = 0) {
  for (const QVariant& label : EvaluateInPage(page, DrawnLabelsScript()).toList()) {
    const QVariantList r = label.toList();
    if (r.value(0).toString() != text || index-- > 0) continue;
    return QRect(qRound(r[1].toDouble()), qRound(r[2].toDouble()), qRound(r[3].toDouble()),
                 qRound(r[4].toDouble()));
  }
  return {};
}

// From now on, every mark put on the page is noted as it comes: it goes again after a while,
// maybe before a busy test looks.
inline void NoteMarks(QWebEnginePage& page) {
  EvaluateInPage(page,
                 QStringLiteral("window.marks = []; new MutationObserver(records => {"
                                "  for (const r of records) for (const e of r.addedNodes)"
                                "    if (e.shadowRoot && !e.shadowRoot.querySelector('.posts') &&"
                                "        e.style.top)"
                                "      marks.push([e.style.top, "
                                "e.style.height].map(parseFloat).concat([window.scrollY])); })"
                                ".observe(document.documentElement, {childList: true});"));
}

// The top and height of the first mark noted, in the document's pixels, and the view's scroll
// position when it showed; empty before one.
inline QVariantList FirstMark(QWebEnginePage& page) {
  return EvaluateInPage(page, QStringLiteral("window.marks && marks[0] || []")).toList();
}

// The posts marked until the reader says otherwise, as drawn: the top and bottom of each mark in
// the document's pixels, from the top down.
inline QList<std::pair<double, double>> LastingMarks(QWebEnginePage& page) {
  QList<std::pair<double, double>> marks;
  const QVariantList drawn =
      EvaluateInPage(page, QStringLiteral("[...document.documentElement.children].flatMap(e =>"
                                          "  e.shadowRoot && !e.style.top && !e.shadowRoot"
                                          "    .querySelector('.posts') ? [...e.shadowRoot"
                                          "    .querySelectorAll('div')].map(d => [parseFloat("
                                          "    d.style.top), parseFloat(d.style.top) + "
                                          "    parseFloat(d.style.height)]) : [])"))
          .toList();
  for (const QVariant& mark : drawn)
    marks.append({mark.toList().value(0).toDouble(), mark.toList().value(1).toDouble()});
  std::sort(marks.begin(), marks.end());
  return marks;
}
