#pragma once

#include <QDate>
#include <QMainWindow>
#include <QPointer>

#include <array>
#include <memory>
#include <optional>

#include "app/language_switch.h"
#include "app/user_box.h"
#include "app/window_pages.h"
#include "ui/app_context.h"
#include "ui/page_host.h"

class QAction;
class QKeyEvent;
class QLabel;
class QLineEdit;
class QMenu;

namespace aimwright {

class AccessKeyLabel;
class ChoiceBox;
class TAboutBox;
class PageControl;
class RestoreDlg;

// The main window: top bar (user box, active goal), seven tab pages, the menus, and what spans
// pages — first activation, close, the page-change rule and the write-back of the shown page.
//
// Only what the first screen shows is made with the window: the frame, the menus, the top bar,
// the tabs and the Goals page. Every other page, and the About box, is made when first needed
// (shown, or reached by a command), through the accessors below, and comes up as it would be
// had it been made at the start: in the language chosen meanwhile, named and described alike,
// with whatever the commands run since then did to it.
//
// The user box (UserSwitch, app/user_box.h) and the language switch (LanguageSwitch,
// app/language_switch.h) are parts of their own, which the window's handlers forward to.
class TPagesDlg : public QMainWindow,
                  public PageHost,
                  public WindowPages,
                  private UserBoxHost,
                  private LanguageHost {
  Q_OBJECT

public:
  TPagesDlg(const QString &dataDir, Dialogs &dialogs, Clock today, QWidget *parent = nullptr);
  ~TPagesDlg() override;

  AppContext &Context() { return ctx_; }
  PageControl *Pages() const { return PageControl1; }
  // The pages, each made on first use (app/page_making.cpp).
  GoalsPage *Goals() override;
  VisionsPage *Visions() override;
  RewardsPage *Rewards() override;
  SuccessStoriesPage *SuccessStories() override;
  Critical6Page *Critical6() override;
  MastermindPage *Mastermind() override;
  CompletedGoalsPage *Completed() override;
  // Page `index`, made on first use: the one way to a page.
  QWidget *PageWidget(int index) override;
  bool SheetMade(int index) const override { return sheets_.at(index) != nullptr; }
  // The About box, made on first use.
  TAboutBox *AboutBox();
  bool AboutBoxMade() const { return aboutBox_ != nullptr; }

  // Handlers, under the names the rest of the program and the tests know them by.
  void FormCreate();
  void FormActivate();
  void PageControl1Change();
  void Edit3Change();
  void File1Click();
  void Edit2Click();
  void Exit1Click();
  // The File menu's reports (app/print_commands.cpp).
  void Print1Click();
  void PrintSelectedGoalandCriticalTasks1Click();
  void PrintGoalsCriticalTasks1Click();
  // Writes the settings, then writes back and saves the chosen user's profile. Returns false
  // when the profile could not be saved: the window then stays open with nothing lost.
  bool FormClose();
  void English1Click();
  void French1Click();
  void Spanish1Click();
  // Help, About: the About box, modal; returns when it is closed.
  void AboutAimwright1Click();

  // Users (the top bar's user box and the Edit menu): UserSwitch's.
  void UserBoxClick();
  void UserBoxExit();
  void DeleteUserClick();
  // Edit, Undo and Redo: the way back through the loaded user's changes (undo_commands.cpp).
  void Undo1Click();
  void Redo1Click();
  void DeleteProfilesClick();
  // File, "Export..." (app/export_command.cpp): the chosen user's profile, as the window holds
  // it now, to a Markdown, CSV or iCalendar file chosen in the save dialog.
  void Export1Click();
  // View, "Progress": the progress window beside this one (created once, kept while open).
  void Progress1Click();
  QWidget *Progress() const { return progress_; }
  // File, "Restore from a Backup" (app/restore_commands.cpp): opens RestoreDlg.
  void RestoreBackup1Click();
  // The dialog open from it, while it is.
  RestoreDlg *RestoreDialog() const;

  // PageHost.
  void ShowPage(int index) override;
  void SetUserBoxEnabled(bool enabled) override;
  void SetSelectedGoalPrintEnabled(bool enabled) override;

  // Goes back to the Goals page when the active goal is empty (shows the active-goal message);
  // returns true when the caller may go on.
  bool RequireActiveGoal() override;

  // The user box's text: the chosen entry, else the prompt it shows.
  QString UserBoxText() const;

  bool FirstActivationPending() const { return firstActivation_; }

protected:
  bool event(QEvent *e) override;
  bool eventFilter(QObject *watched, QEvent *e) override;
  void showEvent(QShowEvent *e) override;
  void closeEvent(QCloseEvent *e) override;

private:
  void BuildTopBar(QWidget *bar);
  void BuildPages();
  void BuildMenus();
  void CentreOnScreen();
  // A letter typed in the open Language menu chooses the entry that begins with it.
  bool LanguageMenuKey(const QKeyEvent *key);

  // Page `index` as made at the start would be now: the captions of the languages switched to,
  // what a screen reader hears, the commands that reached it before it was made.
  void BringUpToDate(int index);
  // The page when it is made, else nullptr: for commands that only empty a page, which a page
  // not yet made is.
  template <typename Page> Page *PageIfMade(int index) const {
    return static_cast<Page *>(sheets_.at(index));
  }
  // The Visions picker shows today (first activation, a new user, Clear ALL); a page not made
  // yet is told when it is made.
  void ShowTodayInPicker() override;

  // UserBoxHost: what a user change does to the pages around the door's own work
  // (app/user_pages.cpp).
  OpenOutcome OpenUser(const QString &user) override;
  OpenOutcome OpenNewUser(const QString &name) override;
  // The door replaced the store (a user opened, the file read again, a copy restored, a step of
  // the way back): the pages let go of what they showed and show the new content.
  void ShowReplacedStore();
  void ReleasePages();
  void LoadPages(const QString &user);
  // Reads the loaded user's file again, dropping what the pages and the store hold: chosen when
  // the file changed on disk. Runs from the event loop, never inside a page's handler.
  void ReloadProfile();
  // After a switch, a deletion or clearing all profiles: no active goal, no goal command.
  void ForgetActiveGoal() override;
  // The Visions and Rewards texts are emptied when users change, and so are the Critical 6 task
  // list and the Mastermind idea entry.
  void EmptyGoalTexts() override;
  void EmptyTaskPages() override;

  // LanguageHost.
  void RepairUserBox() override;
  // The File menu's commands whose words are not in the caption table, in the language now
  // chosen; Export is enabled only with a user chosen.
  void CaptionFileCommands() override;
  void SetWindowCaption(const QString &caption) override;

  // Saves held back at the person's word (app/held_back_line.cpp): the title's modified mark
  // and the status line, in the language now chosen.
  void ShowSavesHeldBack() override;
  void ShowWindowTitle();

  // Backups (app/restore_commands.cpp).
  bool RestoreCopy(const BackupCopy &copy);
  bool BringBackUser(const DeletedUser &deleted);
  bool DeleteBackupsNow(const DeletedUser &deleted); // false when not confirmed

  AppContext ctx_;
  // The window's parts, made with it.
  std::unique_ptr<LanguageSwitch> language_;
  std::unique_ptr<UserSwitch> users_;
  bool firstActivation_ = false;
  bool centred_ = false;
  QString windowCaption_; // the window's title as the language gives it, without a mark
  QLabel *heldBackLine_ = nullptr; // made when saves are first held back
  QPointer<RestoreDlg> restoreDlg_;
  // Where and in which format the last export of this run went: the next one starts there.
  QString exportFolder_;
  int exportType_ = 0;
  // The pages made so far, in tab order (nullptr: not yet).
  std::array<QWidget *, kPageCount> sheets_ = {};
  TAboutBox *aboutBox_ = nullptr;
  // What the pages made later need to know of the time before (the language switch keeps its
  // own): the day the Visions picker was last set to.
  std::optional<QDate> pickerDay_;

  // Top bar.
  AccessKeyLabel *Label20 = nullptr;
  ChoiceBox *UserBox = nullptr;
  QLabel *StartHereLbl = nullptr;
  QLabel *Label3 = nullptr;
  QLineEdit *Edit3 = nullptr;

  PageControl *PageControl1 = nullptr;

  // Menus.
  QMenu *File1 = nullptr;
  QAction *Print1 = nullptr;
  QAction *PrintSelectedGoalandCriticalTasks1 = nullptr;
  QAction *PrintGoalsCriticalTasks1 = nullptr;
  QAction *Export1 = nullptr;
  QAction *RestoreBackup1 = nullptr;
  QAction *Exit1 = nullptr;
  QMenu *Edit2 = nullptr;
  QAction *DeleteUser = nullptr;
  QAction *Undo1 = nullptr;
  QAction *Redo1 = nullptr;
  void BuildUndoCommands();
  void UpdateUndoCommands();
  void TravelThroughHistory(bool back);
  void SelectChangedLine(const QString &item);
  QAction *DeleteProfiles = nullptr;
  QAction *SelectGoalAchievedTheme1 = nullptr;
  QMenu *Language1 = nullptr;
  QAction *English1 = nullptr;
  QAction *French1 = nullptr;
  QAction *Spanish1 = nullptr;
  QMenu *Help1 = nullptr;
  QMenu *View1 = nullptr;
  QAction *Progress1 = nullptr;
  QWidget *progress_ = nullptr; // made by the progress module at its first opening
  QAction *AboutAimwright1 = nullptr;
};

} // namespace aimwright
