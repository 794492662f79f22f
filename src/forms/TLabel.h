#pragma once

#include <QLabel>

// A caption that sizes itself to its text and takes no focus.
class TLabel : public QLabel {
 public:
  explicit TLabel(QWidget* parent);
  void SetCaption(const QString& caption);

 protected:
  void changeEvent(QEvent* event) override;
};
