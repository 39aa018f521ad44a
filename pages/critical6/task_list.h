#pragma once

#include <QListWidget>

#include <functional>

namespace aimwright {

// The Critical 6 task list. Every task is a check box to assistive technology, named by its
// text, with its checked state and a toggle action. A row chosen with the keyboard is told apart
// from a current row the focus arriving set, and the list reports its selection and focus only
// while it has the keyboard focus.
class TaskList : public QListWidget {
  Q_OBJECT

public:
  explicit TaskList(QWidget *parent = nullptr);
  ~TaskList() override;

  // Called with the row a key press made current and selected.
  std::function<void(int row)> chosenByKey;

  // Makes the accessibility layer give this class its own interface.
  static void InstallAccessibility();

protected:
  void keyPressEvent(QKeyEvent *e) override;
  void selectionChanged(const QItemSelection &selected, const QItemSelection &deselected) override;
  void currentChanged(const QModelIndex &current, const QModelIndex &previous) override;

private:
  void ForgetCells();
  void AnnounceToggle(QListWidgetItem *item);
};

} // namespace aimwright
