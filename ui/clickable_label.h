#pragma once

#include <QLabel>

namespace aimwright {

// A label that acts as a link: a hand cursor, clicked with the mouse, or with Space or Enter
// once it has the keyboard focus (so the help letters work without a mouse).
class ClickableLabel : public QLabel {
  Q_OBJECT

public:
  explicit ClickableLabel(const QString &text, QWidget *parent = nullptr);

signals:
  void clicked();

protected:
  void mouseReleaseEvent(QMouseEvent *e) override;
  void keyPressEvent(QKeyEvent *e) override;
};

} // namespace aimwright
