#pragma once

#include <QWidget>

#include <array>
#include <memory>

#include "pages/goals/goal_table.h"
#include "pages/goals/smart_help.h"
#include "ui/app_context.h"
#include "ui/page_host.h"

class QCheckBox;
class QLabel;
class QLineEdit;
class QListWidget;
class QPlainTextEdit;
class QPushButton;
class QToolButton;

namespace aimwright {

class ClickableLabel;

// The Goals page: the goal list with its priority column and six SMART mark columns, the goal
// entry field, the move/rename/delete buttons and the SMART help. While shown it holds every
// goal ("[G]") and SMART ("[S]") line of the profile; leaving it stores them back. The lines
// and rows convert in profile/goal_list_lines.h, the eight lists keep in step in GoalTable, and the
// help is SmartHelp; this class holds the controls and the handlers.
class GoalsPage : public QWidget {
  Q_OBJECT

public:
  static constexpr int kMaxGoals = 20;
  static constexpr int kMarkColumns = kGoalMarks;
  static constexpr int kRowHeight = 13;

  GoalsPage(AppContext &ctx, PageHost &host, QWidget *parent = nullptr);

  // Rows from the store's goal lines (added below any rows present), which leave the others
  // and are the store's page lines while the page is shown.
  void LoadUserGoals();
  // The "[S]"/"[G]" pairs of the rows, top to bottom: the page's lines.
  QStringList GoalListLines() const;
  // The page is left: its lines join the others at the end.
  void StoreGoalList();
  // Empties the goal list, the priority column and the six mark columns.
  void EmptyGoalLists();

  void TabSheet1Show();
  void TabSheet1Hide();
  void Button2Click();
  void ListBox1Click();
  void ListBox2Click();
  void UpBtnClick();
  void DownBtnClick();
  void EditBtnClick();
  void DeleteBtnClick();
  // The Delete key in the goal list: the same question, and the keyboard stays in the list.
  void DeleteFromList();
  void Button1Click();
  // Goal Achieved: the selected goal leaves the list, its achievement is recorded with today's
  // date and its records are archived in place. Nothing is saved here.
  void GABtnClick();
  // A mark ticked or cleared in column 1..6 (CheckListBox1ClickCheck .. CheckListBox6ClickCheck).
  void CheckListBoxClickCheck(int column, int row);
  // A SMART letter clicked: 1 S (Label7Click) .. 5 T (Label11Click).
  void LetterClick(int letter);

  // The goal buttons and the selected-goal print command, together.
  void SetGoalButtonsEnabled(bool enabled);
  // No row selected in any of the eight lists.
  void ClearSelection();
  void ClearEntryField();
  void FocusEntryField();
  void SetGoalListEnabled(bool enabled);
  // With no profile loaded the goal entry, Insert Goal and the goal list are disabled and the
  // entry tells why; a language switch calls ShowEntryHint again.
  void SetProfileLoaded(bool loaded);
  void ShowEntryHint();
  // A language switch: the help memos of the other two languages are hidden; the memo of the
  // code itself is left as it is.
  void HideHelpOfOtherLanguages();
  // What a screen reader hears of the page's controls, in the language of the code (at the
  // first activation and at every switch, once the captions are in place).
  void NameControls();
  // The picture buttons' names and tooltips, with their keys, in the language of the code.
  void ShowCommandNames();

  int GoalCount() const;
  // The selected row of the goal list, or -1.
  int SelectedRow() const;
  QString GoalText(int row) const;
  // The goal texts as the list shows them, top to bottom.
  QStringList GoalTexts() const;
  // The six marks of a row as stored: "smartl" letters or "x".
  QString MarkText(int row) const;
  // The help memo shown at the moment, or nullptr.
  QPlainTextEdit *ShownHelp() const;
  // Makes `goal` the selected and active goal, as a click on its row does; false when no row
  // shows it.
  bool SelectGoalNamed(const QString &goal);

protected:
  bool eventFilter(QObject *watched, QEvent *e) override;

private:
  // The rows changed: the store's page lines follow.
  void FollowRows();
  // Asks and deletes row `row` with its records; false when not confirmed.
  bool DeleteGoal(int row);
  void BuildControls();
  void ConnectControls();
  void SelectGoal(int row);
  void SelectRow(int row);
  // Takes row `row` out of the list and the mark columns, numbers the rest, selects nothing.
  void RemoveRow(int row);
  void MoveSelected(int delta);
  // A goal text must not hold "]" (it ends the goal key) nor what the file cannot store.
  bool AcceptGoalText(const QString &text);

  AppContext &ctx_;
  quint64 ticket_ = 0; // the store's page lines are the rows' while it is valid
  PageHost &host_;
  std::unique_ptr<GoalTable> rows_;
  SmartHelp *help_ = nullptr;

  QLineEdit *Memo4 = nullptr;
  QPushButton *Button2 = nullptr;
  QLabel *Label2 = nullptr;
  QLabel *Label1 = nullptr;
  QListWidget *ListBox1 = nullptr;
  QListWidget *ListBox2 = nullptr;
  std::array<QListWidget *, kMarkColumns> CheckListBox = {};
  std::array<ClickableLabel *, kSmartLetters> Letters = {}; // Label7 .. Label11
  QCheckBox *CheckBox1 = nullptr;
  QToolButton *UpBtn = nullptr;
  QToolButton *DownBtn = nullptr;
  QToolButton *EditBtn = nullptr;
  QToolButton *DeleteBtn = nullptr;
  QPushButton *GABtn = nullptr;
  QPushButton *Button1 = nullptr;
  QLabel *Label12 = nullptr;
};

} // namespace aimwright
