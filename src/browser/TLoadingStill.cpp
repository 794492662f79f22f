#include "TLoadingStill.h"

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
  connect(view_->page(), &QWebEnginePage::contentsSizeChanged, this,
          &TLoadingStill::ContentsSizeChanged);
}

void TLoadingStill::LoadStarted() {
  Thaw();
  loading_ = true;
  if (!view_->isVisible() || !view_->page()->isVisible()) unseen_();
}

void TLoadingStill::LoadEnded() {
  loading_ = false;
  Thaw();
}

void TLoadingStill::ContentsSizeChanged() {
  // Only a page that fills the screen goes on loading for long enough to be worth a still.
  if (!loading_ || freezing_ || !view_->isVisible() ||
      view_->page()->contentsSize().height() <= view_->height())
    return;
  freezing_ = true;
  QTimer::singleShot(FirstFrameMs, this, &TLoadingStill::Freeze);
}

void TLoadingStill::Freeze() {
  if (!loading_ || !freezing_ || !view_->isVisible()) return;
  still_->setPixmap(view_->grab());
  still_->setGeometry(view_->geometry());
  still_->raise();
  still_->show();
  view_->page()->setVisible(false);
  unseen_();
}

void TLoadingStill::Thaw() {
  freezing_ = false;
  if (still_->isHidden()) return;
  if (view_->isVisible()) view_->page()->setVisible(true);
  still_->hide();
  still_->clear();
}
