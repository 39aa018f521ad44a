/*
 * Works out how much larger than the design the pages must be drawn for a font, and moves and
 * resizes a widget's hand-placed children by that factor.
 */
#include "ui/text_scale.h"

#include <QFontMetricsF>
#include <QLayout>
#include <QWidget>

#include <algorithm>

namespace aimwright {

namespace {
constexpr double kDesignLineHeight = 14.0;
} // namespace

double TextScaleFor(const QFont &font) {
  // For example, an 18-pixel line gives 18 / 14 ≈ 1.29, while a 12-pixel line would give 0.86 and
  // is raised to 1.
  return std::max(1.0, QFontMetricsF(font).height() / kDesignLineHeight);
}

void ScaleChildGeometry(QWidget *parent, double scale) {
  if (scale == 1.0)
    return;
  const QLayout *layout = parent->layout();
  for (QWidget *child : parent->findChildren<QWidget *>(Qt::FindDirectChildrenOnly)) {
    if (child->isWindow() || (layout && layout->indexOf(child) >= 0))
      continue;
    const QRect g = child->geometry();
    child->setGeometry(Scaled(g.x(), scale), Scaled(g.y(), scale), Scaled(g.width(), scale),
                       Scaled(g.height(), scale));
  }
}

} // namespace aimwright
