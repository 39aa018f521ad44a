#include "ui/clickable_label.h"

#include <QKeyEvent>
#include <QMouseEvent>

namespace aimwright {

ClickableLabel::ClickableLabel(const QString &text, QWidget *parent) : QLabel(text, parent) {
  setCursor(Qt::PointingHandCursor);
  setFocusPolicy(Qt::StrongFocus);
}

void ClickableLabel::mouseReleaseEvent(QMouseEvent *e) {
  if (e->button() == Qt::LeftButton && rect().contains(e->position().toPoint()))
    emit clicked();
  QLabel::mouseReleaseEvent(e);
}

void ClickableLabel::keyPressEvent(QKeyEvent *e) {
  if (e->key() == Qt::Key_Space || e->key() == Qt::Key_Return || e->key() == Qt::Key_Enter) {
    emit clicked();
    return;
  }
  QLabel::keyPressEvent(e);
}

} // namespace aimwright
