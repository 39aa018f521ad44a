#include "ui/choice_box.h"

#include <QAbstractItemView>
#include <QAccessible>
#include <QAccessibleWidget>
#include <QHelpEvent>
#include <QScopedValueRollback>
#include <QStyleOptionComboBox>
#include <QStylePainter>
#include <QTimer>
#include <QToolTip>

#include "ui/accessible_factory.h"

namespace aimwright {

namespace {

// The box to a screen reader: named by its label, its one child the drop-down list.
class ChoiceBoxAccessible : public QAccessibleWidget {
public:
  explicit ChoiceBoxAccessible(ChoiceBox *box) : QAccessibleWidget(box, QAccessible::ComboBox) {}

  ChoiceBox *Box() const { return static_cast<ChoiceBox *>(widget()); }

  int childCount() const override { return 1; }
  QAccessibleInterface *child(int index) const override {
    return index == 0 ? QAccessible::queryAccessibleInterface(Box()->view()) : nullptr;
  }
  int indexOfChild(const QAccessibleInterface *child) const override {
    return child && child->object() == Box()->view() ? 0 : -1;
  }
  QAccessibleInterface *childAt(int, int) const override { return nullptr; }
  QString text(QAccessible::Text t) const override {
    if (t == QAccessible::Value)
      return Box()->ShownText();
    return QAccessibleWidget::text(t); // the name: its own, else its label's
  }
  QAccessible::State state() const override {
    QAccessible::State s = QAccessibleWidget::state();
    s.expandable = true;
    s.expanded = Box()->view()->isVisible();
    return s;
  }
  QStringList actionNames() const override { return {showMenuAction(), pressAction()}; }
  void doAction(const QString &name) override {
    if (name != showMenuAction() && name != pressAction())
      return;
    if (Box()->view()->isVisible())
      Box()->hidePopup();
    else
      Box()->showPopup();
  }
  QStringList keyBindingsForAction(const QString &) const override { return {}; }
};

} // namespace

ChoiceBox::ChoiceBox(QWidget *parent) : QComboBox(parent) {
  InstallAccessibility();
  connect(this, &QComboBox::activated, this, [this](int index) {
    if (choicePending_ || choosing_)
      return;
    choicePending_ = true;
    QTimer::singleShot(0, this, [this, index] {
      choicePending_ = false;
      const QScopedValueRollback<bool> busy(choosing_, true);
      emit chosen(index);
    });
  });
  connect(this, &QComboBox::currentIndexChanged, this, &ChoiceBox::Describe);
}

void ChoiceBox::InstallAccessibility() {
  InstallAccessibleInterface<ChoiceBox, ChoiceBoxAccessible>();
}

void ChoiceBox::showPopup() {
  QComboBox::showPopup();
  // Qt's list, given no current entry, makes its first one current when it takes the focus
  // without showing it: Enter would choose an entry nobody saw, and the first Down would skip it.
  QItemSelectionModel *selection = view()->selectionModel();
  if (currentIndex() >= 0 || !selection || !view()->isVisible())
    return;
  for (int row = 0; row < count(); ++row) {
    const QModelIndex entry = model()->index(row, modelColumn(), rootModelIndex());
    if (entry.flags() & Qt::ItemIsEnabled) {
      selection->setCurrentIndex(entry, QItemSelectionModel::ClearAndSelect);
      return;
    }
  }
}

QString ChoiceBox::ShownText() const {
  return currentIndex() >= 0 ? currentText() : placeholderText();
}

void ChoiceBox::SetPrompt(const QString &prompt) {
  setPlaceholderText(prompt);
  Describe();
}

void ChoiceBox::SetKeyHint(const QString &hint) {
  keyHint_ = hint;
  setToolTip(hint);
  Describe();
}

void ChoiceBox::Describe() {
  QStringList said;
  if (!ShownText().isEmpty())
    said << ShownText();
  if (!keyHint_.isEmpty())
    said << keyHint_;
  setAccessibleDescription(said.join(QStringLiteral(". ")));
}

int ChoiceBox::TextWidth() const {
  QStyleOptionComboBox option;
  initStyleOption(&option);
  return style()->subControlRect(QStyle::CC_ComboBox, &option, QStyle::SC_ComboBoxEditField, this)
      .width();
}

void ChoiceBox::paintEvent(QPaintEvent *) {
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
  option.currentText = fontMetrics().elidedText(option.currentText, Qt::ElideRight, TextWidth());
  painter.drawControl(QStyle::CE_ComboBoxLabel, option);
}

bool ChoiceBox::event(QEvent *e) {
  if (e->type() == QEvent::ToolTip) {
    // The whole text when it is cut; else the keys, when there are any.
    const QString text = ShownText();
    if (fontMetrics().horizontalAdvance(text) > TextWidth()) {
      QToolTip::showText(static_cast<QHelpEvent *>(e)->globalPos(), text, this);
      return true;
    }
  }
  return QComboBox::event(e);
}

} // namespace aimwright
