/*
 * Gives each row of a list widget its own check-box interface for assistive technology, and keeps
 * the list silent while another control has the focus. RowList reports keyboard choices through
 * chosenByKey. It passes selection and current-row changes on to QListWidget only while it has the
 * focus; otherwise the base view gets them and only repaints. MarkColumnAccessible makes MarkCell
 * interfaces on request and caches their ids by row. It drops them whenever rows are inserted,
 * removed, moved or reset, or the layout changes, because each cell is tied to a row number.
 */
#include "ui/mark_column.h"

#include <QAccessible>
#include <QAccessibleWidget>
#include <QHash>
#include <QKeyEvent>
#include <QPointer>
#include <QScrollBar>

#include "ui/accessible_factory.h"

namespace aimwright {

void RowList::keyPressEvent(QKeyEvent *e) {
  // Compares the current row and its selection before and after the default handling. The callback
  // fires only when the key left a selected row that is new or newly selected. Example: Down from
  // row 2 onto a selected row 3 calls chosenByKey(3); a key that leaves row 3 current and still
  // selected calls nothing.
  const int rowBefore = currentRow();
  const bool selectedBefore = rowBefore >= 0 && item(rowBefore)->isSelected();
  QListWidget::keyPressEvent(e);
  const int row = currentRow();
  const bool selected = row >= 0 && item(row)->isSelected();
  if (chosenByKey && selected && (row != rowBefore || !selectedBefore))
    chosenByKey(row);
}

void RowList::selectionChanged(const QItemSelection &selected, const QItemSelection &deselected) {
  if (hasFocus())
    QListWidget::selectionChanged(selected, deselected);
  else
    QAbstractItemView::selectionChanged(selected, deselected); // repaint, nothing spoken
}

void RowList::currentChanged(const QModelIndex &current, const QModelIndex &previous) {
  // Qt's list tells a screen reader its current row has the focus whether or not it has: the
  // last of the eight lists kept in step would seem to hold the keyboard.
  if (hasFocus())
    QListWidget::currentChanged(current, previous);
  else
    QAbstractItemView::currentChanged(current, previous);
}

namespace {

// One row of a mark column, as a check box.
class MarkCell : public QAccessibleInterface, public QAccessibleActionInterface {
public:
  MarkCell(MarkColumn *column, int row) : column_(column), row_(row) {}

  // A cell counts as valid only while its column lives and its row is still inside the list; text,
  // rect, state and the toggle check this first, so a cell kept past a removal gives empty
  // answers.
  bool isValid() const override { return column_ && row_ < column_->count(); }
  QObject *object() const override { return nullptr; }
  QWindow *window() const override { return column_ ? column_->window()->windowHandle() : nullptr; }
  QAccessibleInterface *childAt(int, int) const override { return nullptr; }
  QAccessibleInterface *parent() const override {
    return column_ ? QAccessible::queryAccessibleInterface(column_) : nullptr;
  }
  QAccessibleInterface *child(int) const override { return nullptr; }
  int childCount() const override { return 0; }
  int indexOfChild(const QAccessibleInterface *) const override { return -1; }
  QString text(QAccessible::Text t) const override {
    if (!isValid() || t != QAccessible::Name)
      return {};
    return column_->CellName(row_);
  }
  void setText(QAccessible::Text, const QString &) override {}
  QRect rect() const override {
    if (!isValid())
      return {};
    // The item's rectangle is in viewport coordinates; mapping its top-left corner through the
    // viewport gives the screen position the interface must report.
    const QRect inView = column_->visualItemRect(column_->item(row_));
    return QRect(column_->viewport()->mapToGlobal(inView.topLeft()), inView.size());
  }
  QAccessible::Role role() const override { return QAccessible::CheckBox; }
  QAccessible::State state() const override {
    QAccessible::State s;
    if (!isValid()) {
      s.invalid = true;
      return s;
    }
    QListWidgetItem *item = column_->item(row_);
    s.checkable = true;
    s.checked = item->checkState() == Qt::Checked;
    s.focusable = true;
    s.selectable = true;
    s.selected = item->isSelected();
    // Focused only when the list itself holds the focus, matching RowList's silence in the
    // unfocused lists.
    s.focused = column_->hasFocus() && column_->currentRow() == row_;
    s.disabled = !column_->isEnabled();
    if (!column_->viewport()->rect().intersects(column_->visualItemRect(item)))
      s.invisible = s.offscreen = true;
    return s;
  }
  void *interface_cast(QAccessible::InterfaceType type) override {
    return type == QAccessible::ActionInterface ? static_cast<QAccessibleActionInterface *>(this)
                                                : nullptr;
  }

  QStringList actionNames() const override { return {toggleAction()}; }
  void doAction(const QString &name) override {
    if (name != toggleAction() || !isValid() || !column_->isEnabled())
      return;
    // As a click on the box: the row becomes current and the page's handler runs.
    QListWidgetItem *item = column_->item(row_);
    column_->setCurrentItem(item);
    // Changing the check state fires itemChanged, which sends the state-change event through
    // AnnounceToggle.
    item->setCheckState(item->checkState() == Qt::Checked ? Qt::Unchecked : Qt::Checked);
  }
  QStringList keyBindingsForAction(const QString &) const override {
    return {QStringLiteral("Space")};
  }

private:
  // Guarded, so a cell that outlives its column reports itself invalid instead of touching a
  // deleted widget.
  QPointer<MarkColumn> column_;
  int row_;
};

// The column: a list whose children are the check boxes above.
class MarkColumnAccessible : public QAccessibleWidget {
public:
  explicit MarkColumnAccessible(MarkColumn *column)
      : QAccessibleWidget(column, QAccessible::List) {}
  ~MarkColumnAccessible() override { Forget(); }

  MarkColumn *Column() const { return static_cast<MarkColumn *>(widget()); }

  int childCount() const override { return Column()->count(); }
  QAccessibleInterface *child(int index) const override {
    if (index < 0 || index >= childCount())
      return nullptr;
    // Cells are made lazily and cached by row. The hash keeps the id returned by
    // registerAccessibleInterface, which takes ownership of the cell, so asking twice for row 4
    // gives the same interface.
    if (const auto found = cells_.constFind(index); found != cells_.cend())
      return QAccessible::accessibleInterface(found.value());
    auto *cell = new MarkCell(Column(), index);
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
    const QPoint inView = Column()->viewport()->mapFromGlobal(QPoint(x, y));
    const QModelIndex index = Column()->indexAt(inView);
    return index.isValid() ? child(index.row()) : nullptr;
  }
  QAccessibleInterface *focusChild() const override {
    // No focused cell while the list lacks the focus, even when it has a current row.
    const int row = Column()->currentRow();
    return Column()->hasFocus() && row >= 0 ? child(row) : nullptr;
  }

  // The cells made so far have new names.
  void AnnounceNames() {
    for (const QAccessible::Id id : std::as_const(cells_)) {
      QAccessibleEvent event(QAccessible::accessibleInterface(id), QAccessible::NameChanged);
      QAccessible::updateAccessibility(&event);
    }
  }

  // The rows changed: the cells made so far may name other rows now.
  void Forget() {
    // Deleting the ids makes the next call to child build fresh cells. Without this, after an
    // insert at row 0, the object a reader holds for row 3 would quietly describe a different row.
    for (const QAccessible::Id id : std::as_const(cells_))
      QAccessible::deleteAccessibleInterface(id);
    cells_.clear();
  }

private:
  // Mutable because child, a const query, fills the cache.
  mutable QHash<int, QAccessible::Id> cells_;
};

} // namespace

MarkColumn::MarkColumn(const QString &mark, QWidget *parent) : RowList(parent), mark_(mark) {
  setAccessibleName(mark);
  QAbstractItemModel *rows = model();
  // Removal and reset are caught through their about-to signals, while the old rows still exist.
  connect(rows, &QAbstractItemModel::rowsAboutToBeRemoved, this, &MarkColumn::ForgetCells);
  connect(rows, &QAbstractItemModel::rowsInserted, this, &MarkColumn::ForgetCells);
  connect(rows, &QAbstractItemModel::rowsMoved, this, &MarkColumn::ForgetCells);
  connect(rows, &QAbstractItemModel::modelAboutToBeReset, this, &MarkColumn::ForgetCells);
  connect(rows, &QAbstractItemModel::layoutChanged, this, &MarkColumn::ForgetCells);
  connect(this, &QListWidget::itemChanged, this, &MarkColumn::AnnounceToggle);
}

MarkColumn::~MarkColumn() {
  // The list's model outlives this part of the object: QListWidget deletes it later and it
  // announces its reset then, when a slot of ours would run on a destroyed MarkColumn.
  disconnect(model(), nullptr, this, nullptr);
}

QString MarkColumn::CellName(int row) const {
  const QListWidgetItem *cell = item(row);
  if (!cell)
    return {};
  // A row says what it is about: its own words unless it was given spoken ones.
  const QString subject = cell->data(Qt::AccessibleTextRole).isValid()
                              ? cell->data(Qt::AccessibleTextRole).toString()
                              : cell->text();
  return mark_.isEmpty() ? subject : mark_ + QStringLiteral(", ") + subject;
}

void MarkColumn::SetMark(const QString &mark) {
  if (mark == mark_)
    return;
  mark_ = mark;
  setAccessibleName(mark);
  // With no active accessibility layer there is nobody to tell, and querying would create an
  // interface for nothing.
  if (!QAccessible::isActive())
    return;
  if (auto *iface =
          static_cast<MarkColumnAccessible *>(QAccessible::queryAccessibleInterface(this)))
    iface->AnnounceNames();
}

void MarkColumn::InstallAccessibility() {
  InstallAccessibleInterface<MarkColumn, MarkColumnAccessible>();
}

void MarkColumn::ForgetCells() {
  if (!QAccessible::isActive())
    return;
  if (auto *iface =
          static_cast<MarkColumnAccessible *>(QAccessible::queryAccessibleInterface(this)))
    iface->Forget();
}

void MarkColumn::AnnounceToggle(QListWidgetItem *item) {
  if (!QAccessible::isActive())
    return;
  QAccessibleInterface *iface = QAccessible::queryAccessibleInterface(this);
  // child makes the cell if it is not cached yet; a row outside the list gives none, and then
  // nothing is sent.
  QAccessibleInterface *cell = iface ? iface->child(row(item)) : nullptr;
  if (!cell)
    return;
  QAccessible::State changed;
  // Only the checked flag is marked as changed; the reader takes the new value from the cell's
  // state.
  changed.checked = true;
  QAccessibleStateChangeEvent event(cell, changed);
  QAccessible::updateAccessibility(&event);
}

} // namespace aimwright
