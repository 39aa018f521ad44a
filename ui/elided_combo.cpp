/*
 * Paints the closed combo box with its text shortened by an ellipsis to the width the style gives
 * the edit field, and shows the whole text as a tooltip only when it does not fit there. Painting
 * and the tooltip measure against the same width and the same shown text, so a cut text is the one
 * that gets a tooltip.
 */
#include "ui/elided_combo.h"

#include <QHelpEvent>
#include <QStyleOptionComboBox>
#include <QStylePainter>
#include <QToolTip>

namespace aimwright {

QString ElidedComboBox::ShownText() const {
  return currentIndex() >= 0 ? currentText() : placeholderText();
}

int ElidedComboBox::TextWidth() const {
  QStyleOptionComboBox option;
  initStyleOption(&option);
  return style()->subControlRect(QStyle::CC_ComboBox, &option, QStyle::SC_ComboBoxEditField, this)
      .width();
}

void ElidedComboBox::paintEvent(QPaintEvent *) {
  // As QComboBox paints itself, with the text elided to the room it has.
  QStylePainter painter(this);
  painter.setPen(palette().color(QPalette::Text));
  QStyleOptionComboBox option;
  initStyleOption(&option);
  painter.drawComplexControl(QStyle::CC_ComboBox, option);
  if (currentIndex() < 0 && !placeholderText().isEmpty()) {
    option.palette.setBrush(QPalette::ButtonText, option.palette.placeholderText());
    option.currentText = placeholderText();
  }
  // Done after the placeholder swap, so a long prompt is cut the same way as a long entry.
  option.currentText = fontMetrics().elidedText(option.currentText, Qt::ElideRight, TextWidth());
  painter.drawControl(QStyle::CE_ComboBoxLabel, option);
}

bool ElidedComboBox::event(QEvent *e) {
  if (e->type() == QEvent::ToolTip) {
    const QString text = ShownText();
    if (fontMetrics().horizontalAdvance(text) > TextWidth()) {
      QToolTip::showText(static_cast<QHelpEvent *>(e)->globalPos(), text, this);
      return true;
    }
  }
  return QComboBox::event(e);
}

} // namespace aimwright
