/*
 * Gives a QListWidget subclass an accessible tree in which each row is a check box named by its
 * text. A factory, installed once, makes a TaskListAccessible for each TaskList; it creates a
 * TaskCell per row on demand and keeps their registered ids by row. Any insertion, removal, move,
 * reset or layout change drops all cached cells, since a cell knows only its row number. A tick
 * change is announced as a state change of its cell, and selection and current-row changes are
 * spoken only while the list has focus.
 */
#include "pages/critical6/task_list.h"

#include <QAccessible>
#include <QAccessibleWidget>
#include <QHash>
#include <QKeyEvent>
#include <QPointer>

namespace aimwright {

namespace {

// One task, as a check box named by its text.
class TaskCell : public QAccessibleInterface, public QAccessibleActionInterface {
public:
  TaskCell(TaskList *list, int row) : list_(list), row_(row) {}

  // A cell is only a row number, so it goes stale when rows shift; isValid also fails once the
  // list is destroyed, as the QPointer then reads null.
  bool isValid() const override { return list_ && row_ < list_->count(); }
  QObject *object() const override { return nullptr; }
  QWindow *window() const override { return list_ ? list_->window()->windowHandle() : nullptr; }
  QAccessibleInterface *childAt(int, int) const override { return nullptr; }
  QAccessibleInterface *parent() const override {
    return list_ ? QAccessible::queryAccessibleInterface(list_) : nullptr;
  }
  QAccessibleInterface *child(int) const override { return nullptr; }
  int childCount() const override { return 0; }
  int indexOfChild(const QAccessibleInterface *) const override { return -1; }
  QString text(QAccessible::Text t) const override {
    if (!isValid() || t != QAccessible::Name)
      return {};
    return list_->item(row_)->text();
  }
  void setText(QAccessible::Text, const QString &) override {}
  QRect rect() const override {
    if (!isValid())
      return {};
    const QRect inView = list_->visualItemRect(list_->item(row_));
    return QRect(list_->viewport()->mapToGlobal(inView.topLeft()), inView.size());
  }
  QAccessible::Role role() const override { return QAccessible::CheckBox; }
  QAccessible::State state() const override {
    QAccessible::State s;
    if (!isValid()) {
      s.invalid = true;
      return s;
    }
    QListWidgetItem *item = list_->item(row_);
    s.checkable = true;
    s.checked = item->checkState() == Qt::Checked;
    s.focusable = true;
    s.selectable = true;
    s.selected = item->isSelected();
    s.focused = list_->hasFocus() && list_->currentRow() == row_;
    s.disabled = !list_->isEnabled();
    if (!list_->viewport()->rect().intersects(list_->visualItemRect(item)))
      s.invisible = s.offscreen = true;
    return s;
  }
  void *interface_cast(QAccessible::InterfaceType type) override {
    return type == QAccessible::ActionInterface ? static_cast<QAccessibleActionInterface *>(this)
                                                : nullptr;
  }

  QStringList actionNames() const override { return {toggleAction()}; }
  void doAction(const QString &name) override {
    if (name != toggleAction() || !isValid() || !list_->isEnabled())
      return;
    // As a click on the box: the page's completion runs on this task.
    QListWidgetItem *item = list_->item(row_);
    list_->setCurrentItem(item);
    // Flipping the check state emits itemChanged, so whatever listens for ticks reacts as to a
    // click; setCurrentItem first makes this row the current one.
    item->setCheckState(item->checkState() == Qt::Checked ? Qt::Unchecked : Qt::Checked);
  }
  QStringList keyBindingsForAction(const QString &) const override {
    return {QStringLiteral("Space")};
  }

private:
  QPointer<TaskList> list_;
  int row_;
};

class TaskListAccessible : public QAccessibleWidget {
public:
  explicit TaskListAccessible(TaskList *list) : QAccessibleWidget(list, QAccessible::List) {}
  ~TaskListAccessible() override { Forget(); }

  TaskList *List() const { return static_cast<TaskList *>(widget()); }

  int childCount() const override { return List()->count(); }
  QAccessibleInterface *child(int index) const override {
    if (index < 0 || index >= childCount())
      return nullptr;
    // Reuses a cell already made for this row, so repeated queries return the same interface.
    if (const auto found = cells_.constFind(index); found != cells_.cend())
      return QAccessible::accessibleInterface(found.value());
    auto *cell = new TaskCell(List(), index);
    // Registering hands the cell to QAccessible, which keeps it until Forget deletes it by id;
    // cells_ is mutable because child() is const.
    cells_.insert(index, QAccessible::registerAccessibleInterface(cell));
    return cell;
  }
  int indexOfChild(const QAccessibleInterface *child) const override {
    for (auto it = cells_.cbegin(); it != cells_.cend(); ++it) {
      if (QAccessible::accessibleInterface(it.value()) == child)
        return it.key();
    }
    return -1;
  }
  QAccessibleInterface *childAt(int x, int y) const override {
    const QModelIndex index = List()->indexAt(List()->viewport()->mapFromGlobal(QPoint(x, y)));
    return index.isValid() ? child(index.row()) : nullptr;
  }
  QAccessibleInterface *focusChild() const override {
    const int row = List()->currentRow();
    return List()->hasFocus() && row >= 0 ? child(row) : nullptr;
  }

  // The rows changed: the cells made so far may name other rows now.
  void Forget() {
    for (const QAccessible::Id id : std::as_const(cells_))
      QAccessible::deleteAccessibleInterface(id);
    cells_.clear();
  }

private:
  mutable QHash<int, QAccessible::Id> cells_;
};

QAccessibleInterface *TaskListFactory(const QString &, QObject *object) {
  if (auto *list = qobject_cast<TaskList *>(object))
    return new TaskListAccessible(list);
  return nullptr;
}

} // namespace

TaskList::TaskList(QWidget *parent) : QListWidget(parent) {
  QAbstractItemModel *rows = model();
  // Each row change reaches ForgetCells: removals before they happen, while the old rows still
  // exist, and insertions, moves and layout changes after.
  connect(rows, &QAbstractItemModel::rowsAboutToBeRemoved, this, &TaskList::ForgetCells);
  connect(rows, &QAbstractItemModel::rowsInserted, this, &TaskList::ForgetCells);
  connect(rows, &QAbstractItemModel::rowsMoved, this, &TaskList::ForgetCells);
  connect(rows, &QAbstractItemModel::modelAboutToBeReset, this, &TaskList::ForgetCells);
  connect(rows, &QAbstractItemModel::layoutChanged, this, &TaskList::ForgetCells);
  // Every item change, a text change included, goes to AnnounceToggle, which reports the checked
  // state of that row's cell.
  connect(this, &QListWidget::itemChanged, this, &TaskList::AnnounceToggle);
}

// Without this disconnect, the model's reset during its own deletion would call ForgetCells on a
// TaskList already being torn down.
TaskList::~TaskList() {
  // The model is deleted after this part of the object and announces its reset then.
  disconnect(model(), nullptr, this, nullptr);
}

void TaskList::InstallAccessibility() {
  static const bool installed = [] {
    QAccessible::installFactory(&TaskListFactory);
    return true;
  }();
  Q_UNUSED(installed);
}

void TaskList::keyPressEvent(QKeyEvent *e) {
  const int rowBefore = currentRow();
  const bool selectedBefore = rowBefore >= 0 && item(rowBefore)->isSelected();
  QListWidget::keyPressEvent(e);
  const int row = currentRow();
  const bool selected = row >= 0 && item(row)->isSelected();
  // Reports a choice only when the key left a selected row that is new or newly selected; keys
  // that move nothing or leave no selection are not reported.
  if (chosenByKey && selected && (row != rowBefore || !selectedBefore))
    chosenByKey(row);
}

void TaskList::selectionChanged(const QItemSelection &selected, const QItemSelection &deselected) {
  // Without focus, QAbstractItemView's handler is called directly, passing over the list classes'
  // own handling in between.
  if (hasFocus())
    QListWidget::selectionChanged(selected, deselected);
  else
    QAbstractItemView::selectionChanged(selected, deselected); // repaint, nothing spoken
}

void TaskList::currentChanged(const QModelIndex &current, const QModelIndex &previous) {
  // The same rule for the current row, so a list filled while another control has focus does not
  // take the listener away from it.
  if (hasFocus())
    QListWidget::currentChanged(current, previous);
  else
    QAbstractItemView::currentChanged(current, previous);
}

void TaskList::ForgetCells() {
  // While no accessibility client is active nothing is cached, and querying would only create an
  // interface for nothing.
  if (!QAccessible::isActive())
    return;
  // The cast relies on the factory from InstallAccessibility having made this list's interface.
  if (auto *iface = static_cast<TaskListAccessible *>(QAccessible::queryAccessibleInterface(this)))
    iface->Forget();
}

void TaskList::AnnounceToggle(QListWidgetItem *item) {
  if (!QAccessible::isActive())
    return;
  QAccessibleInterface *iface = QAccessible::queryAccessibleInterface(this);
  // child() makes the cell if the row was never asked for, so a toggle on an existing row always
  // has a cell to announce.
  QAccessibleInterface *cell = iface ? iface->child(row(item)) : nullptr;
  if (!cell)
    return;
  QAccessible::State changed;
  changed.checked = true;
  QAccessibleStateChangeEvent event(cell, changed);
  QAccessible::updateAccessibility(&event);
}

} // namespace aimwright
