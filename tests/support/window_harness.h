#pragma once

#include <QByteArray>
#include <QDate>
#include <QDateTime>
#include <QStringList>
#include <QTemporaryDir>

#include <memory>

#include "app/pages_dlg.h"
#include "tests/support/scripted_dialogs.h"

class QAction;
class QMenu;

namespace aimwright::testing {

// The bytes of a profile file holding `lines` (ASCII/Latin-1 test text), each ended by CR LF.
QByteArray Crlf(const QStringList &lines);

// What a screen reader calls `object`, and what it says of it besides.
QString SpokenName(QObject *object);
QString SpokenDescription(QObject *object);

// A fresh main window on a temporary data directory, with scripted boxes and a fixed day,
// driven the way a user drives it.
class WindowHarness {
public:
  // `dataDirExists` false gives a first run (the data directory is created by the window).
  explicit WindowHarness(bool dataDirExists = true, QDate today = QDate(2026, 12, 12));
  // A window on the data directory `dataDir` (ending with a separator), e.g. one another
  // process looks at.
  explicit WindowHarness(const QString &dataDir, QDate today = QDate(2026, 12, 12));
  // A second window on `other`'s data directory, as a second copy of the program would be.
  explicit WindowHarness(const WindowHarness &other);
  ~WindowHarness();

  // Builds and shows the window and runs its first activation. A later call after Close()
  // is a restart on the same data directory.
  TPagesDlg &Start();
  // Every page made with the window, before it is shown: the window as it was when all pages
  // were made at the start, for comparing with pages made later.
  void MakePagesBeforeShowing() { pagesBeforeShowing_ = true; }
  // Closes the window as the user does (the close button). Returns whether it closed.
  bool Close();
  TPagesDlg &Window() { return *window_; }
  ScriptedDialogs &Boxes() { return dialogs_; }
  AppContext &Context() { return window_->Context(); }
  // The time backup copies are dated by: the fixed day at 10:00 until set.
  void SetNow(const QDateTime &now) { now_ = now; }
  void AddMinutes(int minutes) { now_ = now_.addSecs(qint64(minutes) * 60); }
  // The autosave's clock stands still unless a test moves it, so no test saves by surprise.
  // Lets `ms` pass for it and has it look for a change (as its timer does).
  void LetAutosaveTime(qint64 ms);
  // The autosave goes by the real clock, as in the program.
  void UseRealAutosaveClock();
  const QDateTime &Now() const { return now_; }

  const QString &DataDir() const { return dataDir_; }
  QString PathOf(const QString &fileName) const { return dataDir_ + fileName; }
  QByteArray FileBytes(const QString &fileName) const;
  bool WriteFile(const QString &fileName, const QByteArray &bytes) const;
  // The store's lines outside the shown page: those the page has taken are its page lines.
  QStringList StoreLines() { return Context().Store().Lines().first(Context().Store().Count()); }
  // The lines of a user's profile file, read on their own as the next start would.
  QStringList ProfileLines(const QString &user) const;
  // The entries of the combo box `name` (the user box, the session box), in the box's order.
  QStringList Entries(const char *name);
  // Writes `user`'s profile with `lines`, starts, and chooses that user in the user box.
  void StartWithUser(const QString &user, const QStringList &lines);

  // The window's control `objectName`. A page is made when the program first needs it; a test
  // that looks at a control before then has its page made first, as the program would: the page
  // of that name, else the pages in tab order until one holds an object of that name.
  template <typename T = QWidget> T *Find(const QString &objectName) {
    MakePageHolding(objectName);
    return window_->findChild<T *>(objectName);
  }
  // Makes every page not made yet, in tab order.
  void MakeAllPages();
  QAction *Action(const QString &objectName);
  QMenu *Menu(const QString &objectName);

  // Acts as the user: clicks the tab of page `index` on the tab bar.
  void ChooseTab(int index);
  // Opens a menu (its about-to-show handler runs) and closes it again.
  void OpenMenu(const QString &objectName);
  void Click(const QString &objectName);
  // The language command of a code ("E", "F", "S"), as the Language menu runs it (Spanish has
  // no entry there, its command runs all the same).
  void SwitchLanguage(const QString &code);
  void TypeInto(const QString &objectName, const QString &text);
  // Puts `text` on the clipboard and pastes it with Ctrl+V.
  void PasteInto(const QString &objectName, const QString &text);

  // The user box: picks the entry `text` as a user does (the box's click handler runs).
  void PickUserBoxEntry(const QString &text);
  // The entry `text` that is (or is not) the create entry, known by its flag; -1 when none.
  int UserBoxIndex(const QString &text, bool createEntry);
  void PickUserBoxIndex(int index, const QString &text);
  // Picks an existing user.
  void ChooseUser(const QString &name);
  // Picks "New User" and answers the input box with `name`.
  void CreateUser(const QString &name);

  // Mastermind 20: picks an entry of the session box as a person does from its list.
  void PickSession(const QString &text);
  // Anna's profile with the goal Run (marks cleared) and its session "Week one", the goal made
  // active, then work that no page change saves: "text" types a vision, "list" inserts ideas
  // and sends one to Critical 6, "ticks" ticks two marks.
  void WorkOnAPage(const QString &kind);

  // Goals page: types a goal and presses Insert Goal.
  void InsertGoal(const QString &goal);
  // Clicks row `row` of a list of the Goals page (ListBox1, ListBox2, CheckListBox1..6).
  void ClickRow(const QString &listName, int row);
  // Ticks or clears the mark of column 1..6 in `row`, by clicking its check box.
  void ToggleMark(int column, int row);
  // The rows of a list of the Goals page, as shown.
  QStringList Rows(const QString &listName);
  // The goal rows as "text:marks" (marks as stored: "smartl" or "x").
  QStringList GoalRows();
  QString ActiveGoal();

  // Visions page: opens the picker's calendar from the keyboard; the calendar, or nullptr when
  // it did not open.
  QWidget *OpenCalendar();
  // Opens the calendar, picks `date` and closes it with Enter. True when it closed.
  bool PickDate(QDate date);
  // Opens the calendar and closes it with Escape. True when it closed.
  bool CloseCalendarUnchanged();
  // The text of a text field (single or multi-line).
  QString TextOf(const QString &objectName);

private:
  void MakePageHolding(const QString &objectName);

  QTemporaryDir root_;
  QString dataDir_;
  QDate today_;
  QDateTime now_;
  qint64 autosaveMs_ = 0;
  bool pagesBeforeShowing_ = false;
  ScriptedDialogs dialogs_;
  std::unique_ptr<TPagesDlg> window_;
};

} // namespace aimwright::testing
