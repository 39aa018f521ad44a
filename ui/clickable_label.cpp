#include "ui/clickable_label.h"

#include <QAccessibleWidget>
#include <QKeyEvent>
#include <QMouseEvent>

#include "ui/accessible_factory.h"

namespace aimwright {

namespace {

class ClickableLabelAccessible : public QAccessibleWidget {
public:
  explicit ClickableLabelAccessible(ClickableLabel *label)
      : QAccessibleWidget(label, label->Role()) {}

  ClickableLabel *Label() const { return static_cast<ClickableLabel *>(widget()); }

  QString text(QAccessible::Text t) const override {
    // Named by its own words unless it was given spoken ones.
    if (t == QAccessible::Name && widget()->accessibleName().isEmpty())
      return Label()->text();
    return QAccessibleWidget::text(t);
  }
  QStringList actionNames() const override {
    return QStringList{pressAction()} + QAccessibleWidget::actionNames();
  }
  void doAction(const QString &name) override {
    if (name == pressAction())
      Label()->Click();
    else
      QAccessibleWidget::doAction(name);
  }
  QStringList keyBindingsForAction(const QString &name) const override {
    if (name == pressAction())
      return {QStringLiteral("Space"), QStringLiteral("Return")};
    return QAccessibleWidget::keyBindingsForAction(name);
  }
};

} // namespace

ClickableLabel::ClickableLabel(const QString &text, QWidget *parent, QAccessible::Role role)
    : QLabel(text, parent), role_(role) {
  InstallAccessibility();
  // Its words are never markup; set before it takes the focus, so no text document is made.
  setTextFormat(Qt::PlainText);
  setCursor(Qt::PointingHandCursor);
  setFocusPolicy(Qt::StrongFocus);
}

void ClickableLabel::InstallAccessibility() {
  InstallAccessibleInterface<ClickableLabel, ClickableLabelAccessible>();
}

// A label that takes the keyboard focus gets a whole text document from QLabel when it is
// polished and when it gains the focus, to move through links and select text. This one has no
// links and no selection and handles its own keys, so it draws its words as any label does and
// never pays for the document (five of them cost as much at start as the rest of the Goals
// page's labels together).
bool ClickableLabel::event(QEvent *e) {
  if (e->type() == QEvent::Polish)
    return QFrame::event(e);
  return QLabel::event(e);
}

void ClickableLabel::focusInEvent(QFocusEvent *e) {
  QFrame::focusInEvent(e);
}

void ClickableLabel::focusOutEvent(QFocusEvent *e) {
  QFrame::focusOutEvent(e);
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
