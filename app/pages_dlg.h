#pragma once

#include <QDate>
#include <QMainWindow>
#include <QPointer>

#include <array>
#include <optional>

#include "i18n/caption_table.h"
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
class CompletedGoalsPage;
class Critical6Page;
class TAboutBox;
class GoalsPage;
class PageControl;
class RestoreDlg;
class MastermindPage;
class RewardsPage;
class SuccessStoriesPage;
class VisionsPage;

// The main window: top bar (user box, active goal), seven tab pages, the menus, and what spans
// pages — first activation, close, the page-change rule and the write-back of the shown page.
//
// Only what the first screen shows is made with the window: the frame, the menus, the top bar,
// the tabs and the Goals page. Every other page, and the About box, is made when first needed
// (shown, or reached by a command), through the accessors below, and comes up as it would be
// had it been made at the start: in the language chosen meanwhile, named and described alike,
// with whatever the commands run since then did to it.
class TPagesDlg : public QMainWindow, public PageHost {
  Q_OBJECT

public:
  // The pages in tab order.
  enum PageIndex {
    kGoalsPage = 0,
    kVisionsPage,
    kRewardsPage,
    kMastermindPage,
    kCritical6Page,
    kStoriesPage,
    kCompletedPage,
    kPageCount
  };

  TPagesDlg(const QString &dataDir, Dialogs &dialogs, Clock today, QWidget *parent = nullptr);
  ~TPagesDlg() override;

  AppContext &Context() { return ctx_; }
  PageControl *Pages() const { return PageControl1; }
  // The pages, each made on first use.
  GoalsPage *Goals();
  VisionsPage *Visions();
  RewardsPage *Rewards();
  SuccessStoriesPage *SuccessStories();
  Critical6Page *Critical6();
  MastermindPage *Mastermind();
  CompletedGoalsPage *Completed();
  // Page `index`, made on first use: the one way to a page.
  QWidget *Sheet(int index);
  bool SheetMade(int index) const { return sheets_.at(index) != nullptr; }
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
  // The File menu's reports.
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

  // Users (the top bar's user box and the Edit menu).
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
  template <typename Page> Page *IfMade(int index) const {
    return static_cast<Page *>(sheets_.at(index));
  }
  // The Visions picker shows today (first activation, a new user, Clear ALL); a page not made
  // yet is told when it is made.
  void ShowTodayInPicker();

  // The language switch behind the three language commands ("E", "F" or "S").
  void SwitchLanguage(const QString &code);
  // The parts of a switch and of SpeakLanguage that concern page `index` alone.
  void SwitchPageLanguage(int index, const QString &code);
  void SpeakPageLanguage(int index);
  void DescribeActiveGoalOn(int index, const QString &description);
  QString ActiveGoalDescription() const;
  // The user box's create entries and prompt in the new language, its choice kept.
  void RepairUserBox();
  // Every component of the caption table takes its caption in the language of the code.
  void CaptionComponents(const QString &code);
  // Qt's own words and what a screen reader hears of every control follow the language code:
  // at the first activation (also for a code no switch runs for) and at every switch.
  void SpeakLanguage();
  // The fields that work on the active goal say which one.
  void DescribeActiveGoal();
  // Sets the caption of the window's component `name`; false when there is no such component.
  bool SetCaption(const QString &name, const QString &caption);
  // The captions of the components inside page `index`, as the switches so far left them.
  void CaptionPage(int index);
  // The user box's entry that creates a user, at its sorted place.
  void AddNewUserEntry();
  bool IsNewUserEntry(int index) const;

  // Users: the parts of UserBoxClick.
  void CreateUser(const QString &name);
  bool SwitchToUser(const QString &user);
  // The door replaced the store (a user opened, the file read again, a copy restored, a step of
  // the way back): the pages let go of what they showed and show the new content.
  void ShowReplacedStore();
  void ReleasePages();
  void LoadPages(const QString &user);
  // Reads the loaded user's file again, dropping what the pages and the store hold: chosen when
  // the file changed on disk. Runs from the event loop, never inside a page's handler.
  void ReloadProfile();
  // Says why a user was not opened (nothing for an opened one).
  void ReportOpenOutcome(const QString &user, const OpenOutcome &outcome);
  // The user box shows the chosen user again, or the prompt when there is none.
  void ShowCurrentUserInBox();
  // With no user chosen nothing else can be used: the keyboard waits on the user box, where
  // Space, F4 or Alt+Down opens its list.
  void KeepKeyboardForUsers();
  int UserEntryIndex(const QString &user, Qt::CaseSensitivity cs) const;
  // After a switch, a deletion or clearing all profiles: no active goal, no goal command.
  void ForgetActiveGoal();
  // The Visions and Rewards texts are emptied when users change.
  void EmptyGoalTexts();

  // The File menu's commands whose words are not in the caption table, in the language now
  // chosen; Export is enabled only with a user chosen.
  void CaptionFileCommands();

  // Saves held back at the person's word (app/held_back_line.cpp): the title's modified mark
  // and the status line, in the language now chosen.
  void ShowSavesHeldBack();
  void ShowWindowTitle();

  // Backups (app/restore_commands.cpp).
  bool RestoreCopy(const BackupCopy &copy);
  bool BringBackUser(const DeletedUser &deleted);
  bool DeleteBackupsNow(const DeletedUser &deleted); // false when not confirmed

  AppContext ctx_;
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
  // What the pages made later need to know of the time before.
  // The last caption each component of the caption table was given, by key position.
  std::array<std::optional<QString>, kCaptionKeyCount> captionsGiven_ = {};
  QString lastSwitchCode_;  // the code of the last language switch; empty before the first
  bool spoken_ = false;     // SpeakLanguage has run (the first activation)
  std::optional<QDate> pickerDay_; // the day the Visions picker was last set to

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
