#include "TFindBar.h"

#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QShortcut>
#include <QToolButton>
#include <QWebEngineFindTextResult>
#include <QWebEnginePage>

namespace {

QShortcut* WindowShortcut(const QKeySequence& key, QWidget* host) {
  auto* shortcut = new QShortcut(key, host);
  shortcut->setContext(Qt::WindowShortcut);
  return shortcut;
}

const QString Searching = QStringLiteral("検索中…");

}  // namespace

TFindBar::TFindBar(QWebEnginePage* page, QWidget* host, QWidget* parent)
    : QWidget(parent),
      page_(page),
      text_(new QLineEdit(this)),
      count_(new QLabel(this)),
      escape_(WindowShortcut(Qt::Key_Escape, host)) {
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
  connect(WindowShortcut(QKeySequence::Find, host), &QShortcut::activated, this, &TFindBar::Open);
  connect(WindowShortcut(Qt::Key_F3, host), &QShortcut::activated, this,
          [this] { FindAgain(false); });
  connect(WindowShortcut(Qt::SHIFT | Qt::Key_F3, host), &QShortcut::activated, this,
          [this] { FindAgain(true); });
  // Escape belongs to the window only while the bar is open.
  escape_->setEnabled(false);
  connect(escape_, &QShortcut::activated, this, &TFindBar::Close);
  // The engine's count during a load is of the part loaded so far: a new page is counted
  // afresh once it is whole.
  connect(page_, &QWebEnginePage::loadStarted, this, [this] {
    loading_ = true;
    if (isVisible() && !text_->text().isEmpty()) count_->setText(Searching);
  });
  connect(page_, &QWebEnginePage::loadFinished, this, [this] {
    loading_ = false;
    if (isVisible()) Find(false);
  });
  hide();
}

void TFindBar::Open() {
  show();
  escape_->setEnabled(true);
  text_->setFocus(Qt::ShortcutFocusReason);
  text_->selectAll();
  Find(false);
}

void TFindBar::Close() {
  hide();
  escape_->setEnabled(false);
  ++searches_;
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
    default:
      QWidget::keyPressEvent(event);
  }
}

void TFindBar::FindAgain(bool backward) {
  if (isHidden() || text_->text().isEmpty()) {
    Open();
    return;
  }
  Find(backward);
}

void TFindBar::Find(bool backward) {
  const unsigned search = ++searches_;
  if (text_->text().isEmpty()) {
    page_->findText(QString());
    count_->clear();
    return;
  }
  count_->setText(Searching);
  page_->findText(
      text_->text(), backward ? QWebEnginePage::FindBackward : QWebEnginePage::FindFlags(),
      [this, search](const QWebEngineFindTextResult& result) { Found(search, result); });
}

void TFindBar::Found(unsigned search, const QWebEngineFindTextResult& result) {
  if (search != searches_ || loading_) return;
  count_->setText(result.numberOfMatches() == 0 ? QStringLiteral("見つかりません")
                                                : QStringLiteral("%1 件中 %2 件目")
                                                      .arg(result.numberOfMatches())
                                                      .arg(result.activeMatch()));
}
