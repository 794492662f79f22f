#pragma once

#include <QLineEdit>

// A single-line edit box whose height follows its font: the font's line height plus 8 pixels.
// Entered by keyboard it selects its whole text; a mouse click only places the caret.
class TEdit : public QLineEdit {
 public:
  explicit TEdit(QWidget* parent);

 protected:
  void changeEvent(QEvent* event) override;

 private:
  void AdjustHeight();
};
