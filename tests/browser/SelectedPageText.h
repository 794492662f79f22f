#pragma once

// The page's text as the user gets it by selecting all of it: posts that the engine has not
// drawn yet are left out of the document's own text, but never out of a selection.

#include <QSignalSpy>
#include <QWebEnginePage>

inline QString SelectedPageText(QWebEnginePage& page) {
  QSignalSpy selected(&page, &QWebEnginePage::selectionChanged);
  page.triggerAction(QWebEnginePage::SelectAll);
  for (int waited = 0; page.selectedText().isEmpty() && waited < 30000; waited += 10)
    selected.wait(10);
  const QString text = page.selectedText();
  page.triggerAction(QWebEnginePage::Unselect);
  for (int waited = 0; !page.selectedText().isEmpty() && waited < 30000; waited += 10)
    selected.wait(10);
  return text;
}
