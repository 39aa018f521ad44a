/*
 * Draws the list buttons' pictures as 16 by 16 pixmaps of antialiased filled shapes or stroked
 * lines, and builds tool buttons around them. GlyphIcon paints each glyph twice, in its own colour
 * for the normal state and in grey for the disabled state, so a button that starts disabled and
 * waits for a row to be chosen shows the grey picture made here.
 */
#include "ui/glyphs.h"

#include <QPainter>
#include <QPainterPath>
#include <QPixmap>
#include <QToolButton>

namespace aimwright {

namespace {

QPixmap Draw(Glyph glyph, const QColor &ink) {
  QPixmap pixmap(16, 16);
  pixmap.fill(Qt::transparent);
  QPainter p(&pixmap);
  p.setRenderHint(QPainter::Antialiasing);
  p.setPen(Qt::NoPen);
  p.setBrush(ink);
  switch (glyph) {
  case Glyph::MoveUp:
    // An arrow in the 16-pixel box: its tip is at (8, 2), its head spans x 2 to 14 down to y 9,
    // and its shaft runs from x 5.5 to 10.5 down to y 14; MoveDown is the same shape mirrored.
    p.drawPolygon(QPolygonF({QPointF(8, 2), QPointF(14, 9), QPointF(10.5, 9), QPointF(10.5, 14),
                             QPointF(5.5, 14), QPointF(5.5, 9), QPointF(2, 9)}));
    break;
  case Glyph::MoveDown:
    p.drawPolygon(QPolygonF({QPointF(8, 14), QPointF(14, 7), QPointF(10.5, 7), QPointF(10.5, 2),
                             QPointF(5.5, 2), QPointF(5.5, 7), QPointF(2, 7)}));
    break;
  case Glyph::Edit: {
    // A pencil, point down to the left.
    QPainterPath pencil;
    pencil.moveTo(2, 14);
    pencil.lineTo(3, 10);
    pencil.lineTo(11, 2);
    pencil.lineTo(14, 5);
    pencil.lineTo(6, 13);
    pencil.closeSubpath();
    p.drawPath(pencil);
    break;
  }
  case Glyph::Delete: {
    // Delete is the only glyph drawn with a pen: two crossing strokes, 2.5 pixels wide with round
    // caps.
    QPen pen(ink, 2.5, Qt::SolidLine, Qt::RoundCap);
    p.setPen(pen);
    p.drawLine(QPointF(4, 4), QPointF(12, 12));
    p.drawLine(QPointF(12, 4), QPointF(4, 12));
    break;
  }
  }
  return pixmap;
}

} // namespace

QIcon GlyphIcon(Glyph glyph) {
  QIcon icon;
  const QColor ink = glyph == Glyph::Delete ? QColor(0xB0, 0x20, 0x20) : QColor(0x20, 0x40, 0x90);
  icon.addPixmap(Draw(glyph, ink), QIcon::Normal);
  icon.addPixmap(Draw(glyph, QColor(0xA0, 0xA0, 0xA0)), QIcon::Disabled);
  return icon;
}

QToolButton *MakeGlyphButton(QWidget *parent, const char *name, Glyph glyph,
                             const QString &spoken) {
  auto *button = new QToolButton(parent);
  button->setObjectName(QString::fromLatin1(name));
  button->setIcon(GlyphIcon(glyph));
  if (!spoken.isEmpty()) {
    button->setAccessibleName(spoken);
    button->setToolTip(spoken);
  }
  button->setFocusPolicy(Qt::StrongFocus);
  button->setEnabled(false);
  return button;
}

} // namespace aimwright
