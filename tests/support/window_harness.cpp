/*
 * Drives the main TPagesDlg window through its controls, for the window tests. A harness owns a
 * data folder, a fixed day, a clock for the session and another for autosave, and the
 * ScriptedDialogs that answer the window's boxes. Start must run before any method that touches
 * the window; it builds the window wired to those clocks and dialogs. Controls are found by object
 * name, acted on with QTest mouse and key events, and events are processed after each act so the
 * window has reacted before the test looks. Profiles are `<user>.gol` files in the data folder,
 * written as CRLF-ended lines.
 */
#include "tests/support/window_harness.h"

#include <QAbstractButton>
#include <QAccessible>
#include <QAbstractScrollArea>
#include <QAction>
#include <QApplication>
#include <QCalendarWidget>
#include <QClipboard>
#include <QComboBox>
#include <QDateEdit>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QLineEdit>
#include <QListWidget>
#include <QMenu>
#include <QPlainTextEdit>
#include <QTabBar>
#include <QTableView>
#include <QTest>

#include "app/page_control.h"
#include "pages/goals/goals_page.h"
#include "profile/file_reading.h"

namespace aimwright::testing {

// Every line, the last included, ends in CRLF: {"[G]Run"} gives "[G]Run\r\n", and an empty list
// gives no bytes.
QByteArray Crlf(const QStringList &lines) {
  QByteArray bytes;
  for (const QString &line : lines)
    bytes += line.toLatin1() + "\r\n";
  return bytes;
}

QString SpokenName(QObject *object) {
  QAccessibleInterface *iface = QAccessible::queryAccessibleInterface(object);
  return iface ? iface->text(QAccessible::Name) : QStringLiteral("<none>");
}

QString SpokenDescription(QObject *object) {
  QAccessibleInterface *iface = QAccessible::queryAccessibleInterface(object);
  return iface ? iface->text(QAccessible::Description) : QStringLiteral("<none>");
}

// The folder path ends in a slash; when `dataDirExists` is false it is not created, so the window
// starts without a data folder. The session clock reads 10:00 on `today`.
WindowHarness::WindowHarness(bool dataDirExists, QDate today)
    : dataDir_(root_.path() + QStringLiteral("/Aimwright Data/")), today_(today),
      now_(today, QTime(10, 0)) {
  if (dataDirExists)
    QDir().mkpath(dataDir_);
}

WindowHarness::WindowHarness(const QString &dataDir, QDate today)
    : dataDir_(dataDir), today_(today), now_(today, QTime(10, 0)) {
  QDir().mkpath(dataDir_);
}

// Only the folder and the day are carried over; the copy builds its own window with Start.
WindowHarness::WindowHarness(const WindowHarness &other)
    : dataDir_(other.dataDir_), today_(other.today_) {}

WindowHarness::~WindowHarness() {
  if (window_) {
    // The test is over: closing must not ask anything more of it.
    window_->hide();
    window_.reset();
  }
}

TPagesDlg &WindowHarness::Start() {
  // Any earlier window is destroyed before the new one is built.
  window_.reset();
  const QDate day = today_;
  // The day is captured by value, so the window's today stays fixed; the two clocks below read the
  // harness members at each call, so a test can move them after Start.
  window_ = std::make_unique<TPagesDlg>(dataDir_, dialogs_, [day] { return day; });
  window_->Context().session.now = [this] { return now_; };
  window_->Context().autosave->clockMs = [this] { return autosaveMs_; };
  // Building every page before showing exercises the window with all pages already made.
  if (pagesBeforeShowing_)
    MakeAllPages();
  window_->show();
  window_->FormActivate();
  QApplication::processEvents();
  return *window_;
}

// First builds the first unmade page whose slot bears the name; failing that, makes pages in order
// until a control with that name exists somewhere in the window.
void WindowHarness::MakePageHolding(const QString &objectName) {
  PageControl *pages = window_->Pages();
  for (int i = 0; i < pages->Count(); ++i) {
    if (!pages->PageMade(i) && pages->Slot(i)->objectName() == objectName) {
      pages->Page(i);
      return;
    }
  }
  for (int i = 0; i < pages->Count() && !window_->findChild<QObject *>(objectName); ++i)
    pages->Page(i);
}

void WindowHarness::MakeAllPages() {
  for (int i = 0; i < window_->Pages()->Count(); ++i)
    window_->Pages()->Page(i);
}

void WindowHarness::LetAutosaveTime(qint64 ms) {
  // A look before the time passes notes what changed, as the timer would have meanwhile.
  window_->Context().autosave->Look();
  // Time moves only between the two looks.
  autosaveMs_ += ms;
  window_->Context().autosave->Look();
}

void WindowHarness::PickSession(const QString &text) {
  auto *box = Find<QComboBox>("MMName");
  // QVERIFY2 leaves this function when the entry is missing, before the index is used.
  const int index = box->findText(text, Qt::MatchExactly | Qt::MatchCaseSensitive);
  QVERIFY2(index >= 0, qPrintable(text));
  box->setCurrentIndex(index);
  // setCurrentIndex alone does not emit activated, which only a user's pick sends, so it is
  // emitted by hand.
  emit box->activated(index);
  QApplication::processEvents();
}

// Loads Anna's profile with one session, one goal and one week and selects the goal; "text" then
// types on tab 1, "list" adds two ideas on tab 3 and adds the first, and any other kind toggles
// row 0 in mark columns 1 and 2.
void WindowHarness::WorkOnAPage(const QString &kind) {
  StartWithUser("Anna", {"[S][Run]xxxxxx", "[G]Run", "[M][Run]Week one"});
  ClickRow("ListBox1", 0);
  if (kind == "text") {
    ChooseTab(1);
    TypeInto("VisMemo", "Cross the line smiling");
  } else if (kind == "list") {
    ChooseTab(3);
    PickSession("Week one");
    for (const char *idea : {"Buy shoes", "Join a club"}) {
      TypeInto("MMMemo", idea);
      Click("Button3");
    }
    ClickRow("MMCheckList", 0);
    Boxes().ExpectNotice(); // "Idea Added"
    Click("Button4");
  } else {
    ToggleMark(1, 0);
    ToggleMark(2, 0);
  }
}

void WindowHarness::UseRealAutosaveClock() {
  // The timer starts on the first reading, so that reading is 0; the shared pointer makes every
  // copy of the function share one start.
  window_->Context().autosave->clockMs = [started = std::make_shared<QElapsedTimer>()] {
    if (!started->isValid())
      started->start();
    return started->elapsed();
  };
}

bool WindowHarness::Close() {
  // The window may refuse to close, which this result reports.
  const bool closed = window_->close();
  QApplication::processEvents();
  return closed;
}

QStringList WindowHarness::Entries(const char *name) {
  auto *box = Find<QComboBox>(name);
  QStringList entries;
  for (int i = 0; i < box->count(); ++i)
    entries << box->itemText(i);
  return entries;
}

// Parses the profile back with ReadProfileFile and keeps only its lines.
QStringList WindowHarness::ProfileLines(const QString &user) const {
  return ReadProfileFile(PathOf(user + QStringLiteral(".gol"))).lines;
}

void WindowHarness::StartWithUser(const QString &user, const QStringList &lines) {
  // qFail does not stop the test, so the window still starts.
  if (!WriteFile(user + QStringLiteral(".gol"), Crlf(lines)))
    QTest::qFail("cannot write the profile", __FILE__, __LINE__);
  Start();
  ChooseUser(user);
}

QByteArray WindowHarness::FileBytes(const QString &fileName) const {
  QFile f(PathOf(fileName));
  // "<missing>" marks a file that could not be opened.
  return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray("<missing>");
}

bool WindowHarness::WriteFile(const QString &fileName, const QByteArray &bytes) const {
  QFile f(PathOf(fileName));
  return f.open(QIODevice::WriteOnly) && f.write(bytes) == bytes.size();
}

QAction *WindowHarness::Action(const QString &objectName) {
  return window_->findChild<QAction *>(objectName);
}

QMenu *WindowHarness::Menu(const QString &objectName) {
  return window_->findChild<QMenu *>(objectName);
}

void WindowHarness::ChooseTab(int index) {
  QTabBar *bar = window_->Pages()->TabBar();
  // A real click on the tab's centre runs the tab bar's own handling rather than just setting an
  // index.
  QTest::mouseClick(bar, Qt::LeftButton, Qt::NoModifier, bar->tabRect(index).center());
  QApplication::processEvents();
}

void WindowHarness::OpenMenu(const QString &objectName) {
  QMenu *menu = Menu(objectName);
  // Popping the menu at the window's corner runs its show handlers; it is hidden again right
  // after.
  menu->popup(window_->mapToGlobal(QPoint(0, 0)));
  QApplication::processEvents();
  menu->hide();
}

// Order matters: a button, then an action, then a scroll area's viewport, where its clicks land,
// then any widget.
void WindowHarness::Click(const QString &objectName) {
  if (auto *button = Find<QAbstractButton>(objectName)) {
    QTest::mouseClick(button, Qt::LeftButton);
  } else if (QAction *action = Action(objectName)) {
    action->trigger();
  } else if (auto *area = Find<QAbstractScrollArea>(objectName)) {
    QTest::mouseClick(area->viewport(), Qt::LeftButton);
  } else if (QWidget *widget = Find(objectName)) {
    QTest::mouseClick(widget, Qt::LeftButton);
  } else {
    QTest::qFail(qPrintable(QStringLiteral("no control named %1").arg(objectName)), __FILE__,
                 __LINE__);
  }
  QApplication::processEvents();
}

void WindowHarness::SwitchLanguage(const QString &code) {
  if (code == u"E")
    Click(QStringLiteral("English1"));
  else if (code == u"F")
    Click(QStringLiteral("French1"));
  else if (code == u"S")
    window_->Spanish1Click();
}

void WindowHarness::TypeInto(const QString &objectName, const QString &text) {
  QWidget *widget = Find(objectName);
  if (!widget) {
    QTest::qFail(qPrintable(QStringLiteral("no control named %1").arg(objectName)), __FILE__,
                 __LINE__);
    return;
  }
  widget->setFocus();
  // Typing into a text goes where a user puts the caret first: after what is there.
  if (auto *edit = qobject_cast<QPlainTextEdit *>(widget))
    edit->moveCursor(QTextCursor::End);
  for (const QChar c : text) {
    // QTest only knows the keys of ASCII; other characters arrive as the text of a key press,
    // as an input method delivers them.
    if (c == u'\n')
      QTest::keyClick(widget, Qt::Key_Return);
    else if (c.unicode() >= 0x20 && c.unicode() < 0x7F)
      QTest::keyClick(widget, c.toLatin1());
    else
      QTest::sendKeyEvent(QTest::Click, widget, Qt::Key_unknown, QString(c), Qt::NoModifier);
  }
  QApplication::processEvents();
}

void WindowHarness::PasteInto(const QString &objectName, const QString &text) {
  QWidget *widget = Find(objectName);
  if (!widget) {
    QTest::qFail(qPrintable(QStringLiteral("no control named %1").arg(objectName)), __FILE__,
                 __LINE__);
    return;
  }
  // The paste goes through the system clipboard, which keeps the text afterwards.
  QGuiApplication::clipboard()->setText(text);
  widget->setFocus();
  QTest::keyClick(widget, Qt::Key_V, Qt::ControlModifier);
  QApplication::processEvents();
}

void WindowHarness::PickUserBoxEntry(const QString &text) {
  auto *box = Find<QComboBox>(QStringLiteral("UserBox"));
  PickUserBoxIndex(box->findText(text, Qt::MatchExactly | Qt::MatchCaseSensitive), text);
}

void WindowHarness::PickUserBoxIndex(int index, const QString &text) {
  auto *box = Find<QComboBox>(QStringLiteral("UserBox"));
  if (index < 0) {
    QTest::qFail(qPrintable(QStringLiteral("no user box entry %1").arg(text)), __FILE__, __LINE__);
    return;
  }
  // What the box does when the user picks an entry from its list.
  box->setCurrentIndex(index);
  emit box->activated(index);
  QApplication::processEvents();
}

int WindowHarness::UserBoxIndex(const QString &text, bool createEntry) {
  // The create entry carries a flag; a user may bear its words.
  constexpr int kCreateEntryRole = Qt::UserRole + 1;
  // A row matches only when both its words and its flag agree, so a user named like the create
  // entry is not mistaken for it.
  auto *box = Find<QComboBox>(QStringLiteral("UserBox"));
  for (int i = 0; i < box->count(); ++i)
    if (box->itemText(i) == text && box->itemData(i, kCreateEntryRole).toBool() == createEntry)
      return i;
  return -1;
}

void WindowHarness::ChooseUser(const QString &name) {
  PickUserBoxIndex(UserBoxIndex(name, false), name);
}

void WindowHarness::CreateUser(const QString &name) {
  // The name is queued as the answer to the input box that picking the create entry is expected to
  // open.
  dialogs_.ExpectInput(name);
  const QString entry = Context().language.NewUserEntry;
  PickUserBoxIndex(UserBoxIndex(entry, true), entry);
}

void WindowHarness::InsertGoal(const QString &goal) {
  auto *entry = Find<QLineEdit>(QStringLiteral("Memo4"));
  // Cleared first so only the new goal is added by Button2.
  entry->clear();
  TypeInto(QStringLiteral("Memo4"), goal);
  Click(QStringLiteral("Button2"));
}

void WindowHarness::ClickRow(const QString &listName, int row) {
  auto *list = Find<QListWidget>(listName);
  QListWidgetItem *item = list ? list->item(row) : nullptr;
  if (!item) {
    QTest::qFail(qPrintable(QStringLiteral("%1 has no row %2").arg(listName).arg(row)), __FILE__,
                 __LINE__);
    return;
  }
  // Scrolling first keeps the row's rectangle inside the viewport, where the click must land.
  list->scrollToItem(item);
  QTest::mouseClick(list->viewport(), Qt::LeftButton, Qt::NoModifier,
                    list->visualItemRect(item).center());
  QApplication::processEvents();
}

void WindowHarness::ToggleMark(int column, int row) {
  // ToggleMark(1, 0) clicks row 0 of CheckListBox1.
  ClickRow(QStringLiteral("CheckListBox%1").arg(column), row);
}

QStringList WindowHarness::Rows(const QString &listName) {
  QStringList rows;
  // An unknown list gives no rows.
  if (auto *list = Find<QListWidget>(listName)) {
    for (int i = 0; i < list->count(); ++i)
      rows << list->item(i)->text();
  }
  return rows;
}

QStringList WindowHarness::GoalRows() {
  QStringList rows;
  GoalsPage *goals = window_->Goals();
  for (int i = 0; i < goals->GoalCount(); ++i)
    rows << goals->GoalText(i) + u':' + goals->MarkText(i);
  return rows;
}

QString WindowHarness::ActiveGoal() {
  return Find<QLineEdit>(QStringLiteral("Edit3"))->text();
}

QWidget *WindowHarness::OpenCalendar() {
  auto *picker = Find<QDateEdit>(QStringLiteral("DateTimePicker1"));
  picker->setFocus();
  QTest::keyClick(picker, Qt::Key_F4); // the keyboard's way to the drop-down calendar
  QApplication::processEvents();
  QCalendarWidget *calendar = picker->calendarWidget();
  // Null when F4 did not bring up the calendar popup.
  return calendar->window()->isVisible() ? calendar : nullptr;
}

bool WindowHarness::PickDate(QDate date) {
  auto *calendar = qobject_cast<QCalendarWidget *>(OpenCalendar());
  if (!calendar)
    return false;
  calendar->setSelectedDate(date);
  // Enter on the month view takes the selected day and closes the calendar.
  QWidget *view = calendar->findChild<QTableView *>();
  QTest::keyClick(view, Qt::Key_Return);
  QApplication::processEvents();
  // True only when Enter also closed the calendar.
  return !calendar->window()->isVisible();
}

bool WindowHarness::CloseCalendarUnchanged() {
  auto *calendar = qobject_cast<QCalendarWidget *>(OpenCalendar());
  if (!calendar)
    return false;
  // Escape closes the calendar without taking the selected day.
  QTest::keyClick(calendar->findChild<QTableView *>(), Qt::Key_Escape);
  QApplication::processEvents();
  return !calendar->window()->isVisible();
}

QString WindowHarness::TextOf(const QString &objectName) {
  if (auto *text = Find<QPlainTextEdit>(objectName))
    return text->toPlainText();
  if (auto *line = Find<QLineEdit>(objectName))
    return line->text();
  // A named placeholder shows up in a failed comparison when the control is neither kind of text
  // box.
  return QStringLiteral("<no text control %1>").arg(objectName);
}

} // namespace aimwright::testing
