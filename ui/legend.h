#pragma once

#include <QCheckBox>

namespace aimwright {

// A check box drawn as the heading of a column of ticks ("Task Completed" over the tasks'
// boxes): it shows what a tick means and is no control. It is ticked, the mouse and the
// keyboard pass it by, and a screen reader reads it as text.
class Legend : public QCheckBox {
  Q_OBJECT

public:
  explicit Legend(const QString &caption, QWidget *parent = nullptr);

  // Makes the accessibility layer give this class its own interface.
  static void InstallAccessibility();

protected:
  bool hitButton(const QPoint &) const override { return false; }
};

} // namespace aimwright
