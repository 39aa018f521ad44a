#pragma once

#include <QWidget>

#include "ui/app_context.h"

class QCheckBox;
class QLabel;
class QPushButton;
class QTextEdit;
class QToolButton;

namespace aimwright {

class MarkColumn;

// The Critical 6 page: the active goal's tasks (its "[C]" lines) in store order. The page holds
// no lines of its own: it reads the store when shown and changes it in place, so it needs no
// hide handler and nothing to write back.
class Critical6Page : public QWidget {
  Q_OBJECT

public:
  Critical6Page(AppContext &ctx, QWidget *parent = nullptr);

  void TabSheet5Show();
  void C6CheckListBoxClick();
  void Button6Click();
  // A task's tick box toggled: the same completion, on that task.
  void C6CheckListBoxClickCheck(int row);
  void C6EditBtnClick();
  void C6DeleteBtnClick();
  void C6UPBtnClick();
  void C6DownBtnClick();
  // Prints the active goal and the tasks as listed, in the list's order.
  void C6PrintClick();

  // Users change: the list of the previous user goes.
  void EmptyTaskList();
  // All profiles cleared: the list goes and its commands and Print stay disabled.
  void DisableAfterClearAll();

  // The picture buttons' names and tooltips, with their keys, in the language of the code.
  void ShowCommandNames();

  // The task texts as listed, top to bottom.
  QStringList Tasks() const;
  // The selected task's row, or -1.
  int SelectedRow() const;

protected:
  bool eventFilter(QObject *watched, QEvent *e) override;

private:
  void BuildControls();
  void SetTaskButtonsEnabled(bool enabled);
  void MoveSelected(int delta);
  // Asks the completion question for `row`; on Yes completes it, otherwise unticks it.
  void CompleteRow(int row);
  void AddItem(const QString &text);

  AppContext &ctx_;
  bool syncing_ = false; // set while the program changes the list, so its signals are ignored

  QLabel *Label18 = nullptr;
  QCheckBox *CheckBox3 = nullptr;
  MarkColumn *C6CheckListBox = nullptr; // each task a check box named by its text
  QToolButton *C6UPBtn = nullptr;
  QToolButton *C6DownBtn = nullptr;
  QToolButton *C6EditBtn = nullptr;
  QToolButton *C6DeleteBtn = nullptr;
  QPushButton *Button6 = nullptr;
  QPushButton *C6Print = nullptr;
  QLabel *Label19 = nullptr;
  QTextEdit *PrintBox = nullptr;
};

} // namespace aimwright
