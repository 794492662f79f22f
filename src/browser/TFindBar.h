#pragma once

#include <QWidget>

class QLabel;
class QLineEdit;
class QWebEngineFindTextResult;
class QWebEnginePage;

// The find bar below the page: Enter finds the next match, Shift+Enter the previous one,
// Escape closes it. It counts the matches in the whole page, posts not drawn yet included.
class TFindBar : public QWidget {
 public:
  TFindBar(QWebEnginePage* page, QWidget* parent);

  // Shows the bar with its text selected, ready for typing.
  void Open();
  void Close();

 protected:
  void keyPressEvent(QKeyEvent* event) override;

 private:
  void Find(bool backward);
  void Found(const QWebEngineFindTextResult& result);

  QWebEnginePage* page_;
  QLineEdit* text_;
  QLabel* count_;
};
