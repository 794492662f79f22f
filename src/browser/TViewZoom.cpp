#include "TViewZoom.h"

#include <QKeySequence>
#include <QShortcut>
#include <QWebEngineView>
#include <algorithm>
#include <array>
#include <functional>
#include <initializer_list>

namespace {

constexpr std::array<double, 17> Steps{0.25, 0.33, 0.5,  0.67, 0.75, 0.8, 0.9, 1.0, 1.1,
                                       1.25, 1.5,  1.75, 2.0,  2.5,  3.0, 4.0, 5.0};
// Zoom factors read back from the engine differ from the step by rounding.
constexpr double Tolerance = 0.005;

void AddShortcuts(QWidget* host, std::initializer_list<QKeySequence> keys,
                  const std::function<void()>& action) {
  for (const QKeySequence& key : keys) {
    auto* shortcut = new QShortcut(key, host);
    shortcut->setContext(Qt::WidgetWithChildrenShortcut);
    QObject::connect(shortcut, &QShortcut::activated, host, action);
  }
}

double ZoomedIn(double factor) {
  const auto step = std::find_if(Steps.begin(), Steps.end(),
                                 [factor](double s) { return s > factor + Tolerance; });
  return step == Steps.end() ? Steps.back() : *step;
}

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
               [this] { Zoom(ZoomedIn(view_->zoomFactor())); });
  AddShortcuts(host, {QKeySequence(Qt::CTRL | Qt::Key_Minus)},
               [this] { Zoom(ZoomedOut(view_->zoomFactor())); });
  AddShortcuts(host, {QKeySequence(Qt::CTRL | Qt::Key_0)}, [this] { Zoom(1.0); });
}

void TViewZoom::KeepForNextLoad() { view_->setZoomFactor(view_->zoomFactor()); }

void TViewZoom::Zoom(double factor) { view_->setZoomFactor(factor); }
