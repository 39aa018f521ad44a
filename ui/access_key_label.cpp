/*
 * Draws a label's caption with one access-key letter underlined while the caption itself stays
 * unchanged: paintEvent builds a mnemonic-marked copy through MarkedText and has the style draw
 * that copy with mnemonics shown.
 */
#include "ui/access_key_label.h"

#include <QPainter>
#include <QStyle>

namespace aimwright {

AccessKeyLabel::AccessKeyLabel(const QString &caption, QChar key, QWidget *parent)
    : QLabel(caption, parent), key_(key) {}

QString AccessKeyLabel::MarkedText(const QString &caption, QChar key) {
  QString marked;
  marked.reserve(caption.size() + 8);
  bool placed = false;
  for (const QChar c : caption) {
    if (!placed && c.toCaseFolded() == key.toCaseFolded()) {
      marked += u'&';
      placed = true;
    }
    marked += c;
    // Each literal "&" is doubled so it is drawn as itself and not read as a mark. For example,
    // caption "R&D" with key 'd' gives "R&&&D".
    if (c == u'&')
      marked += u'&';
  }
  return marked;
}

void AccessKeyLabel::paintEvent(QPaintEvent *) {
  // One line of plain text, as QLabel draws it, with the letter underlined.
  QPainter painter(this);
  drawFrame(&painter);
  QRect area = contentsRect();
  area.adjust(margin(), margin(), -margin(), -margin());
  const int flags = QStyle::visualAlignment(layoutDirection(), alignment()) | Qt::TextShowMnemonic;
  style()->drawItemText(&painter, area, flags, palette(), isEnabled(), MarkedText(text(), key_),
                        foregroundRole());
}

} // namespace aimwright
