/*
 * Keeps a mouse-transparent child of the window two pixels larger on each side than the focused
 * control and paints a highlight-coloured outline in it. Focus changes pick the target through
 * Follow; the target's own move, resize, show and hide events, caught by an event filter, call
 * Place again, which hides the ring when there is no visible target.
 */
#include "ui/focus_ring.h"

#include <QApplication>
#include <QEvent>
#include <QPainter>

namespace aimwright {

namespace {
constexpr int kWidth = 2;
} // namespace

FocusRing::FocusRing(QWidget *window) : QWidget(window) {
  setObjectName(QStringLiteral("FocusRing"));
  setAttribute(Qt::WA_TransparentForMouseEvents);
  setAttribute(Qt::WA_NoSystemBackground);
  setFocusPolicy(Qt::NoFocus);
  hide();
  connect(qApp, &QApplication::focusChanged, this,
          [this](QWidget *, QWidget *now) { Follow(now); });
}

void FocusRing::Follow(QWidget *focus) {
  // The filter moves with the target, so a control that lost the focus no longer moves the ring.
  if (target_)
    target_->removeEventFilter(this);
  // Only controls of our own window; boxes and popups have their own focus.
  target_ = focus && focus != this && focus->window() == window() ? focus : nullptr;
  if (target_)
    target_->installEventFilter(this);
  Place();
}

void FocusRing::Place() {
  if (!target_ || !target_->isVisible()) {
    hide();
    return;
  }
  const QRect area(target_->mapTo(window(), QPoint(0, 0)), target_->size());
  setGeometry(area.adjusted(-kWidth, -kWidth, kWidth, kWidth));
  raise();
  show();
  update();
}

bool FocusRing::eventFilter(QObject *watched, QEvent *e) {
  if (watched == target_) {
    switch (e->type()) {
    case QEvent::Move:
    case QEvent::Resize:
    case QEvent::Show:
    case QEvent::Hide:
      Place();
      break;
    default:
      break;
    }
  }
  return QWidget::eventFilter(watched, e);
}

void FocusRing::paintEvent(QPaintEvent *) {
  QPainter painter(this);
  QPen pen(palette().color(QPalette::Active, QPalette::Highlight), kWidth);
  pen.setJoinStyle(Qt::MiterJoin);
  painter.setPen(pen);
  painter.setBrush(Qt::NoBrush);
  // Inset by half the pen width, so the two-pixel stroke lies wholly inside the widget instead of
  // being half clipped at its edges.
  painter.drawRect(
      QRectF(rect()).adjusted(kWidth / 2.0, kWidth / 2.0, -kWidth / 2.0, -kWidth / 2.0));
}

} // namespace aimwright
