#pragma once

#include <QAccessible>
#include <QLabel>

namespace aimwright {

// A label that acts as a link or a button: a hand cursor, clicked with the mouse, or with Space
// or Enter once it has the keyboard focus (so the help letters work without a mouse). A screen
// reader meets it as what it does (a link, unless told otherwise), with a press action.
class ClickableLabel : public QLabel {
  Q_OBJECT

public:
  explicit ClickableLabel(const QString &text, QWidget *parent = nullptr,
                          QAccessible::Role role = QAccessible::Link);

  QAccessible::Role Role() const { return role_; }
  // As a click: what the press action of a screen reader does.
  void Click() { emit clicked(); }

  // Makes the accessibility layer give this class its own interface.
  static void InstallAccessibility();

signals:
  void clicked();

protected:
  bool event(QEvent *e) override;
  void focusInEvent(QFocusEvent *e) override;
  void focusOutEvent(QFocusEvent *e) override;
  void mouseReleaseEvent(QMouseEvent *e) override;
  void keyPressEvent(QKeyEvent *e) override;

private:
  QAccessible::Role role_;
};

} // namespace aimwright
