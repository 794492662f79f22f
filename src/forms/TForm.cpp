/*
 * Lays out a form's aligned controls, scrolls them when they do not fit, and handles focus and
 * outer size for the window. TFormReader fills aligned_ and the stored bounds; from then on
 * resizes and scroll bar moves all lead to AlignControls, which recomputes each position from the
 * current heights. Window events drive two one-time steps, each guarded by a flag: the correction
 * for the frame and the first focus.
 */
#include "TForm.h"

#include <QApplication>
#include <QEvent>
#include <QScrollBar>
#include <QStyle>
#include <algorithm>

#include "AccessibleRoles.h"
#include "FormReader.h"
#include "TStatusBar.h"
#include "TabOrder.h"

TForm::TForm() : verticalScrollBar_(new QScrollBar(Qt::Vertical, this)) {
  InstallAccessibleRoles();
  verticalScrollBar_->setFocusPolicy(Qt::NoFocus);
  verticalScrollBar_->hide();
  // Scrolling is a fresh layout with another offset. Changing the range or value inside
  // AlignControls can emit this signal and re-enter it, which is harmless because the outer call
  // reads the value afterwards.
  connect(verticalScrollBar_, &QScrollBar::valueChanged, this, [this] { AlignControls(); });
}

void TForm::ReadForm(std::span<const TFormRow> rows) { TFormReader(*this).Read(rows); }

bool TForm::event(QEvent* event) {
  // The base class goes first, so that the window's own handling of the event is done before the
  // size or focus is adjusted.
  const bool handled = QWidget::event(event);
  switch (event->type()) {
    case QEvent::Show:
    case QEvent::Move:
    case QEvent::Resize:
      KeepOuterSize();
      break;
    case QEvent::WindowActivate:
      // The first activation focuses the first control of the tab order that takes the focus.
      if (!activatedOnce_) {
        // Later activations leave the focus where it was, even when the first one found no tab
        // stop.
        activatedOnce_ = true;
        const std::vector<QWidget*> stops = TabStopsOf(*this);
        if (!stops.empty()) stops.front()->setFocus(Qt::ActiveWindowFocusReason);
      }
      break;
    default:
      break;
  }
  return handled;
}

void TForm::KeepOuterSize() {
  // The stored size includes the frame, which the window system tells only once the window is
  // shown; until then the client area takes the whole stored size.
  if (frameKnown_ || !isVisible()) return;
  const QSize frame = frameGeometry().size() - size();
  // The frame can still be reported as empty here; the flag then stays clear and a later show,
  // move or resize tries again.
  if (frame.width() <= 0 && frame.height() <= 0) return;
  // Set before resize, whose own Resize event comes back into this method. A stored 640 x 480 with
  // a frame of 16 x 39 gives a client area of 624 x 441.
  frameKnown_ = true;
  resize(storedBounds_.size() - frame);
}

void TForm::resizeEvent(QResizeEvent* event) {
  QWidget::resizeEvent(event);
  AlignControls();
}

void TForm::AlignControls() {
  // Only top and bottom controls count towards the needed height; client controls take what is
  // left, down to zero. With a top of 40 and a bottom of 20, a window 200 high leaves 140 for the
  // client control, while one 50 high scrolls over a range of 0 to 10.
  int stack = 0;
  for (const auto& [control, align] : aligned_)
    if (align == TAlign::alTop || align == TAlign::alBottom) stack += control->height();
  const int clientHeight = height();
  const bool scrolls = clientHeight < stack;
  int clientWidth = width();
  if (scrolls) {
    const int barWidth = style()->pixelMetric(QStyle::PM_ScrollBarExtent, nullptr, this);
    clientWidth = std::max(0, clientWidth - barWidth);
    verticalScrollBar_->setRange(0, stack - clientHeight);
    verticalScrollBar_->setPageStep(clientHeight);
    verticalScrollBar_->setGeometry(clientWidth, 0, barWidth, clientHeight);
    verticalScrollBar_->show();
    // Controls created after the scroll bar would otherwise lie above it.
    verticalScrollBar_->raise();
  } else {
    verticalScrollBar_->hide();
    // The next overflow then starts from the top. A value other than 0 runs the layout once more
    // through the signal.
    verticalScrollBar_->setValue(0);
  }
  const int offset = scrolls ? verticalScrollBar_->value() : 0;
  int top = -offset;
  // When scrolling, the bottom edge is that of the whole stack, so bottom controls scroll along:
  // at offset 10 in a stack of 60 it lies at 50.
  int bottom = std::max(clientHeight, stack) - offset;
  for (const auto& [control, align] : aligned_) {
    if (align == TAlign::alTop) {
      control->setGeometry(0, top, clientWidth, control->height());
      top += control->height();
    }
  }
  // Bottom controls stack upwards, so the first in the list ends up lowest. Both edges must be
  // settled before the client controls can fill the gap between them.
  for (const auto& [control, align] : aligned_) {
    if (align == TAlign::alBottom) {
      bottom -= control->height();
      control->setGeometry(0, bottom, clientWidth, control->height());
    }
  }
  for (const auto& [control, align] : aligned_)
    if (align == TAlign::alClient)
      control->setGeometry(0, top, clientWidth, std::max(0, bottom - top));
  // The grip is shown only on a status bar whose corner meets that of the client area; QRect's
  // bottomRight is inclusive, hence the -1.
  for (const auto& [control, align] : aligned_)
    if (auto* statusBar = dynamic_cast<TStatusBar*>(control))
      statusBar->setSizeGripEnabled(statusBar->geometry().bottomRight() ==
                                    QPoint(clientWidth - 1, clientHeight - 1));
}

bool TForm::focusNextPrevChild(bool next) {
  const std::vector<QWidget*> stops = TabStopsOf(*this);
  if (stops.empty()) return false;
  const QWidget* focus = QApplication::focusWidget();
  const auto current = std::find_if(stops.begin(), stops.end(), [focus](const QWidget* stop) {
    // The focus can sit in a child widget inside a tab stop, which then counts as that stop.
    return focus != nullptr && (stop == focus || stop->isAncestorOf(focus));
  });
  // When the focus is in none of the stops, the index passed on equals stops.size().
  MoveTabFocus(stops, static_cast<std::size_t>(current - stops.begin()), next);
  return true;
}
