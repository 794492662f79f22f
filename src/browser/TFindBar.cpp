#include "TFindBar.h"

#include <QHBoxLayout>
#include <QJsonArray>
#include <QJsonDocument>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QShortcut>
#include <QToolButton>
#include <QWebEnginePage>
#include <QWebEngineScript>

#include "ViewScripts.h"

namespace {

QShortcut* WindowShortcut(const QKeySequence& key, QWidget* host) {
  auto* shortcut = new QShortcut(key, host);
  shortcut->setContext(Qt::WindowShortcut);
  return shortcut;
}

const QString Searching = QStringLiteral("検索中…");

// Arguments for the tools as data: a JSON array, spread into the call.
QString ScriptArguments(const QJsonArray& arguments) {
  return ScriptData(QJsonDocument(arguments));
}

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
  // A count during a load is of the part loaded so far: a new page is counted afresh once it is
  // whole.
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
  // The focus goes back to the page before the bar hides: hiding the bar with the focus in it
  // would pass the focus on as Tab does, to the first element of the page that Tab reaches.
  if (auto* view = parentWidget()) view->setFocus(Qt::OtherFocusReason);
  hide();
  escape_->setEnabled(false);
  count_->clear();
  Search(QString(), false);  // takes the match's selection off the page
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
  if (text_->text().isEmpty()) {
    count_->clear();
    Search(QString(), false);
    return;
  }
  count_->setText(Searching);
  Search(text_->text(), backward);
}

void TFindBar::Search(const QString& text, bool backward) {
  const unsigned search = ++searches_;
  // The text goes to the tools as data: a JSON string.
  page_->runJavaScript(
      QStringLiteral("typeof findInPage === 'function' ? findInPage(...%1) : [0, 0]")
          .arg(ScriptArguments({text, backward})),
      QWebEngineScript::ApplicationWorld,
      [this, search](const QVariant& result) { Found(search, result); });
}

void TFindBar::Found(unsigned search, const QVariant& result) {
  if (search != searches_ || loading_ || isHidden() || text_->text().isEmpty()) return;
  const QVariantList counted = result.toList();
  const int matches = counted.value(0).toInt();
  count_->setText(
      matches == 0 ? QStringLiteral("見つかりません")
                   : QStringLiteral("%1 件中 %2 件目").arg(matches).arg(counted.value(1).toInt()));
  // Read out by the page for a screen reader, while the focus stays in the box.
  page_->runJavaScript(QStringLiteral("typeof announce === 'function' && announce(...%1)")
                           .arg(ScriptArguments({count_->text()})),
                       QWebEngineScript::ApplicationWorld);
}
