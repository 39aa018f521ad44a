#include "ui/choice_box.h"

#include <algorithm>
#include <utility>

#include <QAbstractItemView>
#include <QAccessible>
#include <QAccessibleWidget>
#include <QHelpEvent>
#include <QKeyEvent>
#include <QScopedValueRollback>
#include <QSignalBlocker>
#include <QStyleOptionComboBox>
#include <QStylePainter>
#include <QTimer>
#include <QToolTip>
#include <QWheelEvent>

#include "ui/accessible_factory.h"

namespace aimwright {

namespace {

// The box to a screen reader: named by its label, its one child the drop-down list, what it
// shows its value and its one line of read-only text. Orca takes a combo box's value from the
// entry its list has selected, else from the box's text; it never reads Qt's accessible value.
class ChoiceBoxAccessible : public QAccessibleWidget, public QAccessibleTextInterface {
public:
  explicit ChoiceBoxAccessible(ChoiceBox *box) : QAccessibleWidget(box, QAccessible::ComboBox) {}

  ChoiceBox *Box() const { return static_cast<ChoiceBox *>(widget()); }

  void *interface_cast(QAccessible::InterfaceType t) override {
    if (t == QAccessible::TextInterface)
      return static_cast<QAccessibleTextInterface *>(this);
    return QAccessibleWidget::interface_cast(t);
  }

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

  // The text: what the box shows, read-only, nothing selected, the caret at its start.
  QString text(int startOffset, int endOffset) const override {
    const QString shown = Box()->ShownText();
    const int end = endOffset < 0 ? int(shown.size()) : std::min(endOffset, int(shown.size()));
    const int start = std::clamp(startOffset, 0, end);
    return shown.mid(start, end - start);
  }
  int characterCount() const override { return int(Box()->ShownText().size()); }
  void selection(int, int *startOffset, int *endOffset) const override {
    *startOffset = 0;
    *endOffset = 0;
  }
  int selectionCount() const override { return 0; }
  void addSelection(int, int) override {}
  void removeSelection(int) override {}
  void setSelection(int, int, int) override {}
  int cursorPosition() const override { return 0; }
  void setCursorPosition(int) override {}
  QRect characterRect(int) const override { return {}; }
  int offsetAtPoint(const QPoint &) const override { return -1; }
  void scrollToSubstring(int, int) override {}
  QString attributes(int, int *startOffset, int *endOffset) const override {
    *startOffset = 0;
    *endOffset = characterCount();
    return {};
  }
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
      // The choice's work can make Qt tell a screen reader that the focus went elsewhere (the
      // date picker's closed calendar, set to today for a new user, reports its new current
      // day as focused); the keyboard is still here, and the reader is told so.
      if (hasFocus() && QAccessible::isActive()) {
        QAccessibleEvent focus(this, QAccessible::Focus);
        QAccessible::updateAccessibility(&focus);
      }
    });
  });
  // Whatever changes what the box shows: a choice, code, a text changed in place, rows added or
  // taken away.
  connect(this, &QComboBox::currentIndexChanged, this, &ChoiceBox::FollowShown);
  connect(this, &QComboBox::currentTextChanged, this, &ChoiceBox::FollowShown);
  connect(model(), &QAbstractItemModel::rowsInserted, this, &ChoiceBox::FollowShown);
  connect(model(), &QAbstractItemModel::rowsRemoved, this, &ChoiceBox::FollowShown);
  connect(model(), &QAbstractItemModel::modelReset, this, &ChoiceBox::FollowShown);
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
  FollowShown();
}

void ChoiceBox::SetKeyHint(const QString &hint) {
  keyHint_ = hint;
  setToolTip(hint);
  setAccessibleDescription(hint);
}

void ChoiceBox::FollowShown() {
  // Qt brings its list in step with the box only when the list opens; until then a screen reader
  // that asks the list hears the entry last chosen there ("New User" after a user was created).
  if (QItemSelectionModel *selection = view()->selectionModel()) {
    const QModelIndex shown = currentIndex() >= 0
                                  ? model()->index(currentIndex(), modelColumn(), rootModelIndex())
                                  : QModelIndex();
    // The closed list's current entry moves unannounced: Qt would tell a screen reader that the
    // focus moved into the closed list (Orca then says "List with 3 items", not the box).
    if (selection->currentIndex() != shown) {
      const QSignalBlocker quiet(selection);
      selection->setCurrentIndex(shown, QItemSelectionModel::NoUpdate);
    }
    if (!shown.isValid()) {
      if (selection->hasSelection())
        selection->clearSelection();
    } else if (selection->selectedIndexes() != QModelIndexList{shown}) {
      selection->select(shown, QItemSelectionModel::ClearAndSelect);
    }
  }
  const QString shownText = ShownText();
  const bool sameEntry = std::exchange(toldIndex_, currentIndex()) == currentIndex();
  if (shownText == toldText_)
    return;
  const QString before = std::exchange(toldText_, shownText);
  if (!QAccessible::isActive())
    return;
  QAccessibleTextUpdateEvent changed(this, 0, before, shownText);
  QAccessible::updateAccessibility(&changed);
  // Qt tells a new value itself when the entry changes; not when its text or the prompt does.
  if (sameEntry) {
    QAccessibleValueChangeEvent value(this, shownText);
    QAccessible::updateAccessibility(&value);
  }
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

void ChoiceBox::keyPressEvent(QKeyEvent *e) {
  switch (e->key()) {
  case Qt::Key_Down:
    if (e->modifiers() & Qt::AltModifier)
      break; // opens the list
    e->accept();
    return;
  case Qt::Key_Up:
  case Qt::Key_PageUp:
  case Qt::Key_PageDown:
  case Qt::Key_Home:
  case Qt::Key_End:
    e->accept();
    return;
  case Qt::Key_Space:
    break; // opens the list
  default:
    // A letter would search the list and choose the first match.
    if (!e->text().isEmpty() && e->text().at(0).isPrint()) {
      e->accept();
      return;
    }
    break;
  }
  QComboBox::keyPressEvent(e);
}

void ChoiceBox::wheelEvent(QWheelEvent *e) {
  e->accept();
}

} // namespace aimwright
