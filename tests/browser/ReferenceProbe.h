#pragma once

// What the reader sees of the reading tools, read from the application's world: the popups lie
// beside the page's body, each in a shadow tree of its own; marks are drawn on the posts' own
// blocks; the counts beside posts are drawn by their style sheets, so they are read as drawn.

#include <QJsonArray>
#include <QJsonDocument>
#include <QRect>
#include <QStringList>
#include <QTest>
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

// From now on, every post marked as followed to is noted as it comes: the mark goes again after
// a while, maybe before a busy test looks.
inline void NoteMarks(QWebEnginePage& page) {
  EvaluateInPage(page, QStringLiteral("window.marks = []; if (window.noting) noting.disconnect();"
                                      "window.noting = new MutationObserver(records => {"
                                      "  for (const r of records)"
                                      "    if (r.target.getAttribute('flash') === '' &&"
                                      "        !marks.includes(r.target)) marks.push(r.target); });"
                                      "noting.observe(document, {subtree: true, attributes: true,"
                                      "  attributeFilter: ['flash']});"));
}

// The first post noted as marked and the elements `selectors` name, measured together (posts
// laid out meanwhile move them all): the top and bottom of each from the top of the view; empty
// before a post is marked.
inline QList<std::pair<double, double>> MarkAndElements(QWebEnginePage& page,
                                                        const QStringList& selectors) {
  const QString names =
      QString::fromUtf8(QJsonDocument(QJsonArray::fromStringList(selectors)).toJson());
  QList<std::pair<double, double>> rects;
  for (const QVariant& rect :
       EvaluateInPage(page, QStringLiteral("(() => { const m = window.marks && marks[0];"
                                           "  if (!m) return [];"
                                           "  return [m, ...%1.map(s => document.querySelector(s))]"
                                           "    .map(e => { const r = e.getBoundingClientRect();"
                                           "      return [r.top, r.bottom]; }); })()")
                                .arg(names))
           .toList())
    rects.append({rect.toList().value(0).toDouble(), rect.toList().value(1).toDouble()});
  return rects;
}

// MarkAndElements once the marked post's first line is at the top of the view, or as it was
// after 30 s.
inline QList<std::pair<double, double>> MarkedAtTop(QWebEnginePage& page,
                                                    const QStringList& selectors) {
  QList<std::pair<double, double>> rects;
  (void)QTest::qWaitFor(
      [&] {
        rects = MarkAndElements(page, selectors);
        return !rects.empty() && qAbs(rects[0].first) < 8;
      },
      30000);
  return rects;
}

// The posts marked until the reader says otherwise: the top and bottom of each marked post's
// block in the document's pixels, from the top down. The blocks' name is told by the comment
// the page starts with.
inline QList<std::pair<double, double>> LastingMarks(QWebEnginePage& page) {
  QList<std::pair<double, double>> marks;
  const QVariantList drawn =
      EvaluateInPage(page, QStringLiteral("(() => { const tag = document.firstChild &&"
                                          "  document.firstChild.data;"
                                          "  return tag ? [...document.getElementsByTagName(tag)]"
                                          "    .filter(b => b.hasAttribute('marked')).map(b => {"
                                          "      const r = b.getBoundingClientRect();"
                                          "      return [r.top + scrollY, r.bottom + scrollY];"
                                          "    }) : []; })()"))
          .toList();
  for (const QVariant& mark : drawn)
    marks.append({mark.toList().value(0).toDouble(), mark.toList().value(1).toDouble()});
  std::sort(marks.begin(), marks.end());
  return marks;
}
