/*
 * Keeps the view's zoom factor itself and moves it along a fixed table of steps. Shortcuts and
 * Ctrl+wheel both end in Zoom, which records the factor and passes it to the engine; Reapply
 * restores it from that record.
 */
#include "TViewZoom.h"

#include <QChildEvent>
#include <QKeySequence>
#include <QShortcut>
#include <QWebEngineView>
#include <QWheelEvent>
#include <algorithm>
#include <array>
#include <functional>
#include <initializer_list>

namespace {

// Must stay in ascending order: both searches take the first match as the nearest step.
constexpr std::array<double, 17> Steps{0.25, 0.33, 0.5,  0.67, 0.75, 0.8, 0.9, 1.0, 1.1,
                                       1.25, 1.5,  1.75, 2.0,  2.5,  3.0, 4.0, 5.0};
// A wheel's notch, as Qt gives it.
constexpr int WheelNotch = 120;
// Zoom factors read back from the engine differ from the step by rounding.
constexpr double Tolerance = 0.005;

void AddShortcuts(QWidget* host, std::initializer_list<QKeySequence> keys,
                  const std::function<void()>& action) {
  for (const QKeySequence& key : keys) {
    auto* shortcut = new QShortcut(key, host);
    shortcut->setContext(Qt::WindowShortcut);
    QObject::connect(shortcut, &QShortcut::activated, host, action);
  }
}

// From 1.0 the first step above 1.005 is 1.1; at 5.0 none is found and the factor stays there.
double ZoomedIn(double factor) {
  const auto step = std::find_if(Steps.begin(), Steps.end(),
                                 [factor](double s) { return s > factor + Tolerance; });
  return step == Steps.end() ? Steps.back() : *step;
}

// Searches from the largest step down: from 1.0 the first below 0.995 is 0.9, and 0.25 stays.
double ZoomedOut(double factor) {
  const auto step = std::find_if(Steps.rbegin(), Steps.rend(),
                                 [factor](double s) { return s < factor - Tolerance; });
  return step == Steps.rend() ? Steps.front() : *step;
}

}  // namespace

TViewZoom::TViewZoom(QWebEngineView* view, QWidget* host) : QObject(host), view_(view) {
  // Plus is Shift+";" on a Japanese keyboard and Shift+"=" on an American one.
  AddShortcuts(host,
               {QKeySequence(Qt::CTRL | Qt::Key_Plus), QKeySequence(Qt::CTRL | Qt::Key_Semicolon),
                QKeySequence(Qt::CTRL | Qt::Key_Equal)},
               [this] { Zoom(ZoomedIn(factor_)); });
  AddShortcuts(host, {QKeySequence(Qt::CTRL | Qt::Key_Minus)},
               [this] { Zoom(ZoomedOut(factor_)); });
  AddShortcuts(host, {QKeySequence(Qt::CTRL | Qt::Key_0)}, [this] { Zoom(1.0); });
  // Ctrl+wheel reaches the widget that draws the page, which the view makes as it needs one.
  view_->installEventFilter(this);
  // Children made before the filter was installed send no ChildAdded any more, so they are taken
  // here.
  for (QWidget* child : view_->findChildren<QWidget*>(Qt::FindDirectChildrenOnly))
    child->installEventFilter(this);
}

void TViewZoom::Reapply() {
  if (!qFuzzyCompare(view_->zoomFactor(), factor_)) view_->setZoomFactor(factor_);
}

bool TViewZoom::eventFilter(QObject* watched, QEvent* event) {
  if (watched == view_) {
    if (event->type() == QEvent::ChildAdded)
      if (QObject* child = static_cast<QChildEvent*>(event)->child(); child->isWidgetType())
        child->installEventFilter(this);
    // The view's own events are only watched, never consumed.
    return false;
  }
  if (event->type() != QEvent::Wheel) return false;
  const auto* wheel = static_cast<QWheelEvent*>(event);
  if (!(wheel->modifiers() & Qt::ControlModifier)) return false;
  const int delta = wheel->angleDelta().y();
  // A turn the other way starts afresh.
  if ((delta > 0 && wheel_ < 0) || (delta < 0 && wheel_ > 0)) wheel_ = 0;
  wheel_ += delta;
  // Three turns of 50 sum to 150: one step in, with 30 left towards the next. One turn of 240
  // gives two steps.
  for (; wheel_ >= WheelNotch; wheel_ -= WheelNotch) Zoom(ZoomedIn(factor_));
  for (; wheel_ <= -WheelNotch; wheel_ += WheelNotch) Zoom(ZoomedOut(factor_));
  // Consumed even when no step is reached, so the page does not scroll under a Ctrl+wheel turn.
  return true;
}

void TViewZoom::Zoom(double factor) {
  factor_ = factor;
  view_->setZoomFactor(factor);
}
