#pragma once

// The page's text as a reader gets it by clicking into the page and selecting all of it: posts
// that the engine has not drawn yet are left out of the document's own text, but never out of a
// selection. The engine selects only in a page that has held the keyboard focus, so the page
// takes it first, as a reader's click gives it; a test that relied on the focus the window gives
// its first control at start-up read nothing whenever that focus came before the engine's page.

#include <QTest>
#include <QWebEnginePage>
#include <QWebEngineView>

inline QString SelectedPageText(QWebEnginePage& page) {
  QWidget* view = QWebEngineView::forPage(&page);
  if (view == nullptr) return {};
  view->setFocus(Qt::MouseFocusReason);
  if (!QTest::qWaitFor([view] { return view->hasFocus(); }, 30000)) return {};
  page.triggerAction(QWebEnginePage::SelectAll);
  if (!QTest::qWaitFor([&page] { return !page.selectedText().isEmpty(); }, 30000)) return {};
  const QString text = page.selectedText();
  // The next reading, and the test's next step, start from no selection.
  page.triggerAction(QWebEnginePage::Unselect);
  if (!QTest::qWaitFor([&page] { return page.selectedText().isEmpty(); }, 30000)) return {};
  return text;
}
