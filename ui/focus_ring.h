#pragma once

#include <QPointer>
#include <QWidget>

namespace aimwright {

// A frame drawn around whichever control of `window` has the keyboard focus, above everything
// else in the window: the help letters, the narrow mark columns and the lists show where the
// keyboard is as plainly as a button does, whatever the style draws of its own.
class FocusRing : public QWidget {
  Q_OBJECT

public:
  explicit FocusRing(QWidget *window);

  // The control the ring surrounds, or nullptr when it is hidden.
  QWidget *Target() const { return target_; }

protected:
  void paintEvent(QPaintEvent *e) override;
  bool eventFilter(QObject *watched, QEvent *e) override;

private:
  void Follow(QWidget *focus);
  void Place();

  QPointer<QWidget> target_;
};

} // namespace aimwright
