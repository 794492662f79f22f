#include "TFindBar.h"

#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QToolButton>
#include <QWebEngineFindTextResult>
#include <QWebEnginePage>

TFindBar::TFindBar(QWebEnginePage* page, QWidget* parent)
    : QWidget(parent), page_(page), text_(new QLineEdit(this)), count_(new QLabel(this)) {
  auto* layout = new QHBoxLayout(this);
  layout->setContentsMargins(4, 2, 4, 2);
  auto* label = new QLabel(QStringLiteral("検索:"), this);
  label->setBuddy(text_);
  auto* previous = new QPushButton(QStringLiteral("前へ"), this);
  auto* next = new QPushButton(QStringLiteral("次へ"), this);
  auto* close = new QToolButton(this);
  close->setText(QStringLiteral("閉じる"));
  for (QPushButton* button : {previous, next}) button->setAutoDefault(false);
  layout->addWidget(label);
  layout->addWidget(text_, 1);
  layout->addWidget(previous);
  layout->addWidget(next);
  layout->addWidget(count_);
  layout->addStretch();
  layout->addWidget(close);
  connect(text_, &QLineEdit::textEdited, this, [this] { Find(false); });
  connect(previous, &QPushButton::clicked, this, [this] { Find(true); });
  connect(next, &QPushButton::clicked, this, [this] { Find(false); });
  connect(close, &QToolButton::clicked, this, &TFindBar::Close);
  connect(page_, &QWebEnginePage::findTextFinished, this, &TFindBar::Found);
  hide();
}

void TFindBar::Open() {
  show();
  text_->setFocus(Qt::ShortcutFocusReason);
  text_->selectAll();
}

void TFindBar::Close() {
  hide();
  count_->clear();
  page_->findText(QString());  // takes the marks of the matches off the page
  if (auto* view = parentWidget()) view->setFocus(Qt::OtherFocusReason);
}

void TFindBar::keyPressEvent(QKeyEvent* event) {
  switch (event->key()) {
    case Qt::Key_Return:
    case Qt::Key_Enter:
      Find(event->modifiers() & Qt::ShiftModifier);
      return;
    case Qt::Key_Escape:
      Close();
      return;
    default:
      QWidget::keyPressEvent(event);
  }
}

void TFindBar::Find(bool backward) {
  if (text_->text().isEmpty()) {
    page_->findText(QString());
    count_->clear();
    return;
  }
  page_->findText(text_->text(),
                  backward ? QWebEnginePage::FindBackward : QWebEnginePage::FindFlags());
}

void TFindBar::Found(const QWebEngineFindTextResult& result) {
  if (text_->text().isEmpty()) return;
  count_->setText(result.numberOfMatches() == 0 ? QStringLiteral("見つかりません")
                                                : QStringLiteral("%1 件中 %2 件目")
                                                      .arg(result.numberOfMatches())
                                                      .arg(result.activeMatch()));
}
