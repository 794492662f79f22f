/*
 * Resizes the label to its size hint whenever its caption or font changes, and shows captions as
 * plain text, so mark-up in them is displayed literally.
 */
#include "TLabel.h"

#include <QEvent>

TLabel::TLabel(QWidget* parent) : QLabel(parent) { setTextFormat(Qt::PlainText); }

void TLabel::SetCaption(const QString& caption) {
  setText(caption);
  resize(sizeHint());
}

void TLabel::changeEvent(QEvent* event) {
  QLabel::changeEvent(event);
  if (event->type() == QEvent::FontChange) resize(sizeHint());
}
