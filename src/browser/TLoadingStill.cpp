#include "TLoadingStill.h"

#include <QCoreApplication>
#include <QEvent>
#include <QLabel>
#include <QTimer>
#include <QWebEnginePage>
#include <QWebEngineView>
#include <utility>

namespace {
// Long enough for the engine's frame of the first screenful to reach the widget.
constexpr int FirstFrameMs = 40;
}  // namespace

TLoadingStill::TLoadingStill(QWebEngineView* view, std::function<void()> unseen)
    : QObject(view),
      view_(view),
      unseen_(std::move(unseen)),
      still_(new QLabel(view->parentWidget())) {
  still_->hide();
  still_->installEventFilter(this);
  connect(view_->page(), &QWebEnginePage::contentsSizeChanged, this,
          &TLoadingStill::ContentsSizeChanged);
}

void TLoadingStill::LoadStarted() {
  Thaw();
  loading_ = true;
  readerTookOver_ = false;
  if (!view_->isVisible() || !view_->page()->isVisible()) unseen_();
}

void TLoadingStill::LoadEnded() {
  loading_ = false;
  Thaw();
}

void TLoadingStill::ContentsSizeChanged() {
  // Only a page that fills the screen goes on loading for long enough to be worth a still.
  if (!loading_ || freezing_ || readerTookOver_ || !view_->isVisible() ||
      view_->page()->contentsSize().height() <= view_->height())
    return;
  freezing_ = true;
  QTimer::singleShot(FirstFrameMs, this, &TLoadingStill::Freeze);
}

void TLoadingStill::Freeze() {
  if (!loading_ || !freezing_ || readerTookOver_ || !view_->isVisible()) return;
  still_->setPixmap(view_->grab());
  still_->setGeometry(view_->geometry());
  still_->raise();
  still_->show();
  view_->page()->setVisible(false);
  unseen_();
}

bool TLoadingStill::eventFilter(QObject* watched, QEvent* event) {
  if (watched != still_) return false;
  const QEvent::Type type = event->type();
  QWidget* page = view_->focusProxy();
  // The rest of a click begun on the still (the button's release, the moves while it is held)
  // comes to the still, hidden or not: the page gets it, or it would take the button as held
  // and ignore the keys.
  if (pressed_ && (type == QEvent::MouseMove || type == QEvent::MouseButtonRelease)) {
    if (type == QEvent::MouseButtonRelease) pressed_ = false;
    if (page) QCoreApplication::sendEvent(page, event);
    return true;
  }
  if (still_->isHidden() || (type != QEvent::Wheel && type != QEvent::MouseButtonPress))
    return false;
  // The still lies exactly over the view, so the event's place is the same on the live page.
  readerTookOver_ = true;
  Thaw();
  if (type == QEvent::MouseButtonPress) {
    pressed_ = true;
    // As a click on the page gives it: the keys that scroll go to the page.
    view_->setFocus(Qt::MouseFocusReason);
  }
  if (page) QCoreApplication::sendEvent(page, event);
  return true;
}

void TLoadingStill::Thaw() {
  freezing_ = false;
  if (still_->isHidden()) return;
  if (view_->isVisible()) view_->page()->setVisible(true);
  still_->hide();
  still_->clear();
}
