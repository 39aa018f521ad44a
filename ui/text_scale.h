#pragma once

#include <QFont>

class QWidget;

namespace aimwright {

// The pages are laid out in pixels for the usual desktop font (DejaVu Sans 9 pt, 14 pixels a
// line). A larger desktop font makes every page larger by the same factor, so captions, lists
// and fields keep their room: the factor of `font`, never below 1.
double TextScaleFor(const QFont &font);

inline int Scaled(int pixels, double scale) {
  return qRound(pixels * scale);
}

// Moves and sizes the children that `parent` places itself (not those a layout manages) as if
// every pixel were `scale` pixels.
void ScaleChildGeometry(QWidget *parent, double scale);

} // namespace aimwright
