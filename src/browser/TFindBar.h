#pragma once

#include <QWidget>

class QLabel;
class QLineEdit;
class QShortcut;
class QVariant;
class QWebEnginePage;

// The find bar below the page: Enter or F3 finds the next match, Shift+Enter or Shift+F3 the
// previous one, Escape anywhere in the window closes it. The view's reading tools find and count
// the matches in the whole page, posts not drawn yet included; the bar says it is searching while
// the count is not known: while the page has not answered the latest search, or is still loading.
class TFindBar : public QWidget {
 public:
  // The keys work anywhere in the window of `host`.
  TFindBar(QWebEnginePage* page, QWidget* host, QWidget* parent);

  // Shows the bar with its text selected, ready for typing, and counts that text again.
  void Open();
  void Close();

 protected:
  void keyPressEvent(QKeyEvent* event) override;

 private:
  void Find(bool backward);
  void FindAgain(bool backward);
  // Asks the page to find `text` (none ends the search), and shows the answer.
  void Search(const QString& text, bool backward);
  void Found(unsigned search, const QVariant& result);

  QWebEnginePage* page_;
  QLineEdit* text_;
  QLabel* count_;
  QShortcut* escape_;
  unsigned searches_ = 0;  // the page's answers to earlier searches are out of date
  bool loading_ = false;
};
