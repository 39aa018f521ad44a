/*
 * Qt Test cases drive the main window through a WindowHarness and check the Visions page with its
 * target date, the Rewards and Success Stories pages, and the JPEG decoder. Most tests load a
 * profile of tagged lines for the user Anna, may click a goal, and switch tabs, type, paste or
 * pick dates. They then compare the in-memory store (StoreLines, Tagged) with the lines written to
 * the profile file (ProfileLines). Expected dialogs are announced with ExpectNotice,
 * ExpectQuestion or ExpectInput before the action that raises them and are then checked with
 * AW_VERIFY_DIALOGS. Stored date text depends on the default locale, which init resets before
 * every test function run.
 */
#include <QApplication>

#include <QCalendarWidget>
#include <QDateEdit>
#include <QDropEvent>
#include <QFile>
#include <QInputMethodEvent>
#include <QLabel>
#include <QLineEdit>
#include <QLocale>
#include <QMimeData>
#include <QPlainTextEdit>
#include <QTest>
#include <QTextDocument>
#include <cmath>

#include "app/page_control.h"
#include "pages/details/stories_page.h"
#include "pages/details/visions_page.h"
#include "tests/support/window_harness.h"
#include "ui/jpeg_image.h"

using namespace aimwright;
using aimwright::testing::Crlf;
using aimwright::testing::WindowHarness;

namespace {

// Tab indices passed to ChooseTab and compared with ShownIndex; tabNeverTypesATab expects Ctrl+Tab
// to show page + 1, so each page it uses must have a successor.
constexpr int kGoals = 0, kVisions = 1, kRewards = 2, kCritical6 = 4, kStories = 5;
// The date the tests treat as today: with no readable date line the picker shows it, and closing
// the calendar unchanged stores it with the fixed 7:54:20 PM time.
const QDate kToday(2026, 12, 12);

// Anna's profile with the given lines, loaded, and `goal` (when given) clicked on the Goals page.
void StartWithAnna(WindowHarness &h, const QStringList &profile, const QString &goal = {}) {
  // Without a goal argument no row is clicked, so the pages start with no active goal.
  h.StartWithUser("Anna", profile);
  if (goal.isEmpty())
    return;
  // Finds the row by its exact text; -1 when the goal is not listed.
  const int row = h.Rows("ListBox1").indexOf(goal);
  // QVERIFY2 returns only from this helper, so on failure the calling test goes on and fails at a
  // later check.
  QVERIFY2(row >= 0, qPrintable(goal));
  h.ClickRow("ListBox1", row);
}

// The lines of the store with one tag, in order.
QStringList Tagged(WindowHarness &h, const QString &tag) {
  // Prefix match on the tag alone, so "[V]" collects the vision lines of every goal, including
  // "[V][]" lines kept under no goal.
  QStringList lines;
  for (const QString &line : h.StoreLines())
    if (line.startsWith(tag))
      lines << line;
  return lines;
}

// The default locale for one test.
struct LocaleScope {
  // Default-constructed before the constructor body runs, so it holds the default locale in force
  // before the switch.
  QLocale saved;
  explicit LocaleScope(const QString &name) { QLocale::setDefault(QLocale(name)); }
  // Restores the earlier default even when a QCOMPARE or QFETCH returns early from the test.
  ~LocaleScope() { QLocale::setDefault(saved); }
};

} // namespace

class TestDetails : public QObject {
  Q_OBJECT

private slots:
  // Every test starts from en_US, where "3/1/2008 7:54:20 PM" is the expected stored form of 1
  // March 2008.
  void init() { QLocale::setDefault(QLocale(QLocale::English, QLocale::UnitedStates)); }

  void visionRoad();
  void targetDateUnderLocales_data();
  void targetDateUnderLocales();
  void dateNotSetAndUnreadable_data();
  void dateNotSetAndUnreadable();
  void dateOfOtherSettingsShownAndKept_data();
  void dateOfOtherSettingsShownAndKept();
  void calendarClosedUnchangedStoresTheShownDate();
  void keyboardDateChangeIsStored();
  void firstOfTwoDatesCountsAndBothAreReplaced();
  void pagesNeedAnActiveGoal_data();
  void pagesNeedAnActiveGoal();
  void textWithoutGoalGoesToNoGoal_data();
  void textWithoutGoalGoesToNoGoal();
  void calendarByKeyboard();
  void fieldsSayWhichGoalTheyAreFor();
  void tabNeverTypesATab_data();
  void tabNeverTypesATab();
  void runAndRunningStaySeparate();
  void rewards();
  void stories();
  void storiesWithoutGoalAndAfterRename();
  void closingOnEachPageKeepsItsLines_data();
  void closingOnEachPageKeepsItsLines();
  void newUserEmptiesTheTexts();
  void unstorableTextIsRefused();
  void lineBreaksOfEveryKindStartANewLine_data();
  void lineBreaksOfEveryKindStartANewLine();
  void jpegDecoding_data();
  void jpegDecoding();
  void missingLogoLeavesThePanelEmpty();
};

void TestDetails::visionRoad() {
  WindowHarness h;
  // No [D] line for Run, so the picker falls back to kToday and shows the not-set label.
  StartWithAnna(h, {"[G]Run", "[V][Run]old first"}, "Run");
  h.ChooseTab(kVisions);
  auto *page = h.Window().Visions();
  QCOMPARE(page->PickerDate(), kToday);
  QVERIFY(page->DateNotSetShown());
  QCOMPARE(h.TextOf("VisMemo"), QString("old first"));
  // While the page shows, the goal's [V] lines are moved out of the store into the field, so they
  // cannot be written twice.
  QVERIFY(Tagged(h, "[V]").isEmpty()); // the vision lives in the field while shown

  // Appends to "old first", giving three lines, one of them empty.
  h.TypeInto("VisMemo", "\n\nthird");
  QVERIFY(h.PickDate(QDate(2008, 3, 1)));
  QVERIFY(!page->DateNotSetShown());
  // Picking a date writes its line at once, without waiting for the page to be left.
  QCOMPARE(Tagged(h, "[D]"), QStringList{"[D][Run]3/1/2008 7:54:20 PM"});

  h.ChooseTab(kGoals);
  // The empty middle line is stored as a bare "[V][Run]" line; visions keep empty lines, unlike
  // stories.
  QCOMPARE(h.StoreLines(), QStringList({"[D][Run]3/1/2008 7:54:20 PM", "[V][Run]old first",
                                        "[V][Run]", "[V][Run]third"}));
  // The save of the hide holds the goals too (the Goals page had them back already).
  QCOMPARE(h.ProfileLines("Anna"),
           QStringList({"[D][Run]3/1/2008 7:54:20 PM", "[V][Run]old first", "[V][Run]",
                        "[V][Run]third", "[S][Run]xxxxxx", "[G]Run"}));
  h.ChooseTab(kVisions);
  // Showing the page again rebuilds the field from the lines, joining them with "\n".
  QCOMPARE(h.TextOf("VisMemo"), QString("old first\n\nthird"));
  QCOMPARE(page->PickerDate(), QDate(2008, 3, 1));
  AW_VERIFY_DIALOGS(h.Boxes());
}

void TestDetails::targetDateUnderLocales_data() {
  QTest::addColumn<QString>("locale");
  QTest::addColumn<QString>("text");
  // The same date 2008-03-01 is written in each locale's short form, with the fixed time of day.
  QTest::newRow("en_US") << "en_US"
                         << "3/1/2008 7:54:20 PM";
  QTest::newRow("fr_FR") << "fr_FR"
                         << "01/03/2008 19:54:20";
  QTest::newRow("de_DE") << "de_DE"
                         << "01.03.2008 19:54:20";
}

void TestDetails::targetDateUnderLocales() {
  QFETCH(QString, locale);
  QFETCH(QString, text);
  LocaleScope scope(locale);
  WindowHarness h;
  StartWithAnna(h, {"[G]Run"}, "Run");
  h.ChooseTab(kVisions);
  QVERIFY(h.PickDate(QDate(2008, 3, 1)));
  QCOMPARE(Tagged(h, "[D]"), QStringList{"[D][Run]" + text});
  // Close saves the profile; Start then reads it back in a fresh run under the same locale.
  QVERIFY(h.Close());
  // Read back in the same locale, and an older United States text in this one.
  h.Start();
  h.ChooseUser("Anna");
  // Row 0 is Run, the only goal.
  h.ClickRow("ListBox1", 0);
  h.ChooseTab(kVisions);
  QCOMPARE(h.Window().Visions()->PickerDate(), QDate(2008, 3, 1));
  QVERIFY(!h.Window().Visions()->DateNotSetShown());
}

void TestDetails::dateNotSetAndUnreadable_data() {
  QTest::addColumn<QString>("dateLine"); // "" for none
  // An empty value adds no date line to the profile.
  QTest::newRow("no date line") << "";
  // A two-digit year counts as unreadable, so the page shows it as not set.
  QTest::newRow("two-digit year") << "[D][Run]3/1/08 7:54:20 PM";
  QTest::newRow("garbage") << "[D][Run]one day";
}

void TestDetails::dateNotSetAndUnreadable() {
  QFETCH(QString, dateLine);
  QStringList profile = {"[G]Run", "[V][Run]vision"};
  if (!dateLine.isEmpty())
    profile << dateLine;
  WindowHarness h;
  StartWithAnna(h, profile, "Run");
  h.ChooseTab(kVisions);
  QCOMPARE(h.Window().Visions()->PickerDate(), kToday);
  QVERIFY(h.Window().Visions()->DateNotSetShown());
  // The vision is taken out all the same: leaving does not double it.
  QCOMPARE(h.TextOf("VisMemo"), QString("vision"));
  h.ChooseTab(kGoals);
  QCOMPARE(Tagged(h, "[V]"), QStringList{"[V][Run]vision"});
  // An unreadable date line survives the visit unchanged; only a picked date replaces it.
  QCOMPARE(Tagged(h, "[D]"), dateLine.isEmpty() ? QStringList() : QStringList{dateLine});
}

// A profile written under other regional settings: the page shows its date, and showing the
// page and leaving it without touching the picker keeps the stored text as it is, in the store
// and in the file.
void TestDetails::dateOfOtherSettingsShownAndKept_data() {
  QTest::addColumn<QString>("text");
  QTest::addColumn<QDate>("date");
  QTest::newRow("de_DE") << "24.12.2026 19:54:20" << QDate(2026, 12, 24);
  // Read in the en_US default this text would be 12 May, yet the page must show 5 December.
  QTest::newRow("es_ES, day first") << "5/12/2027 19:54:20" << QDate(2027, 12, 5);
  // A date with no time part is still read.
  QTest::newRow("fr_FR, date alone") << "24/12/2026" << QDate(2026, 12, 24);
  QTest::newRow("C") << "24 Dec 2026 19:54:20" << QDate(2026, 12, 24);
}

void TestDetails::dateOfOtherSettingsShownAndKept() {
  QFETCH(QString, text);
  QFETCH(QDate, date);
  const QString line = "[D][Run]" + text;
  WindowHarness h;
  StartWithAnna(h, {"[G]Run", line}, "Run");
  h.ChooseTab(kVisions);
  QCOMPARE(h.Window().Visions()->PickerDate(), date);
  QVERIFY(!h.Window().Visions()->DateNotSetShown());
  h.ChooseTab(kGoals);
  // Leaving without touching the picker keeps the stored text in the other settings' form, not
  // re-formatted in en_US.
  QCOMPARE(Tagged(h, "[D]"), QStringList{line});
  QVERIFY(h.ProfileLines("Anna").contains(line));
}

void TestDetails::calendarClosedUnchangedStoresTheShownDate() {
  WindowHarness h;
  StartWithAnna(h, {"[G]Run"}, "Run");
  h.ChooseTab(kVisions);
  // The stored date is the picker's fallback kToday, written as a real date, so the not-set label
  // goes away.
  QVERIFY(h.CloseCalendarUnchanged());
  QCOMPARE(Tagged(h, "[D]"), QStringList{"[D][Run]12/12/2026 7:54:20 PM"});
  QVERIFY(!h.Window().Visions()->DateNotSetShown());
  // Not saved by the calendar; the hide saves it.
  QCOMPARE(h.ProfileLines("Anna"), QStringList({"[S][Run]xxxxxx", "[G]Run"}));
  h.ChooseTab(kGoals);
  QVERIFY(h.ProfileLines("Anna").contains("[D][Run]12/12/2026 7:54:20 PM"));
}

void TestDetails::keyboardDateChangeIsStored() {
  WindowHarness h;
  StartWithAnna(h, {"[G]Run", "[D][Run]3/1/2008 7:54:20 PM"}, "Run");
  h.ChooseTab(kVisions);
  auto *picker = h.Find<QDateEdit>("DateTimePicker1");
  picker->setFocus();
  // The arrows on the day, then on the year.
  picker->setSelectedSection(QDateTimeEdit::DaySection);
  QTest::keyClick(picker, Qt::Key_Up);
  picker->setSelectedSection(QDateTimeEdit::YearSection);
  QTest::keyClick(picker, Qt::Key_Up);
  QCOMPARE(picker->date(), QDate(2009, 3, 2));
  QVERIFY(!h.Window().Visions()->DateNotSetShown());
  h.ChooseTab(kGoals);
  // One line, the date the picker showed, in the file the page's leaving wrote.
  QCOMPARE(Tagged(h, "[D]"), QStringList{"[D][Run]3/2/2009 7:54:20 PM"});
  // Exactly one [D] line in the file, so the old 2008 line was replaced, not kept beside the new
  // one.
  QCOMPARE(h.ProfileLines("Anna").filter("[D]"), QStringList{"[D][Run]3/2/2009 7:54:20 PM"});
  // Showing the page again sets the picker without choosing a date: nothing is written.
  h.ChooseTab(kVisions);
  // Reshowing sets the picker from the stored line; a second [D] line here would mean it had been
  // taken as a choice.
  QCOMPARE(picker->date(), QDate(2009, 3, 2));
  h.ChooseTab(kGoals);
  QCOMPARE(Tagged(h, "[D]"), QStringList{"[D][Run]3/2/2009 7:54:20 PM"});
  AW_VERIFY_DIALOGS(h.Boxes());
}

void TestDetails::firstOfTwoDatesCountsAndBothAreReplaced() {
  WindowHarness h;
  // Two [D][Run] lines around the [G] line, plus a date for a different goal whose name starts
  // with "Run".
  StartWithAnna(h,
                {"[D][Run]5/6/2030 7:54:20 PM", "[G]Run", "[D][Run]1/2/2031 7:54:20 PM",
                 "[D][Running]1/1/2040"},
                "Run");
  h.ChooseTab(kVisions);
  // The first [D][Run] line in store order decides the shown date.
  QCOMPARE(h.Window().Visions()->PickerDate(), QDate(2030, 5, 6));
  QVERIFY(h.PickDate(QDate(2030, 7, 8)));
  // Both [D][Run] lines are gone and the new one is appended at the end; the [D][Running] line is
  // untouched, because the goal match is exact.
  QCOMPARE(h.StoreLines(), QStringList({"[D][Running]1/1/2040", "[S][Run]xxxxxx", "[G]Run",
                                        "[D][Run]7/8/2030 7:54:20 PM"}));
}

void TestDetails::pagesNeedAnActiveGoal_data() {
  QTest::addColumn<int>("page");
  QTest::addColumn<QString>("control");
  QTest::addColumn<bool>("byKeyboard");
  QTest::newRow("vision text, clicked") << kVisions << "VisMemo" << false;
  QTest::newRow("date picker, clicked") << kVisions << "DateTimePicker1" << false;
  QTest::newRow("reward text, clicked") << kRewards << "RewMemo" << false;
  QTest::newRow("vision text, by Tab") << kVisions << "VisMemo" << true;
  QTest::newRow("date picker, by Tab") << kVisions << "DateTimePicker1" << true;
  QTest::newRow("reward text, by Tab") << kRewards << "RewMemo" << true;
}

void TestDetails::pagesNeedAnActiveGoal() {
  QFETCH(int, page);
  QFETCH(QString, control);
  QFETCH(bool, byKeyboard);
  WindowHarness h;
  // No goal is clicked; the "[]" lines belong to no goal.
  StartWithAnna(h, {"[G]Run", "[V][]kept", "[R][]kept"});
  h.ChooseTab(page);
  QCOMPARE(h.Window().Pages()->ShownIndex(), page); // showing needs no goal
  // Reaching a field of the page must raise the missing-selection notice.
  h.Boxes().ExpectNotice();
  if (byKeyboard) {
    // Whatever had the focus, Tab runs through the page's fields until it reaches this one.
    QWidget *target = h.Find(control);
    // At most ten Tab presses. The loop stops once the target has the focus or the notice has sent
    // the window back to another page.
    for (int i = 0; i < 10 && QApplication::focusWidget() != target &&
                    h.Window().Pages()->ShownIndex() == page;
         ++i)
      QTest::keyClick(QApplication::focusWidget() ? QApplication::focusWidget() : &h.Window(),
                      Qt::Key_Tab);
    QApplication::processEvents();
    // Keys typed now reach no field of the page.
    QTest::keyClicks(QApplication::focusWidget(), "typed");
  } else {
    h.Click(control);
  }
  AW_VERIFY_DIALOGS(h.Boxes());
  // The first dialog shown is the one checked, whatever follows it.
  const auto &box = h.Boxes().shown.first();
  QCOMPARE(box.text,
           QString("You must have an Active Goal. Return to the Goals tab and click on a goal"));
  QCOMPARE(box.caption, QString("Missing Selection"));
  QCOMPARE(h.Window().Pages()->ShownIndex(), kGoals);
  // The flag that led back to Goals is expected to be cleared once the switch is done.
  QVERIFY(!h.Context().returnToGoals);
  // The date picker's calendar popup must not be left open after the switch.
  QVERIFY(h.Find<QDateEdit>("DateTimePicker1")->calendarWidget()->window()->isHidden());
  // Nothing was written for the empty goal, and its lines ("[]") stay in the text field.
  QCOMPARE(Tagged(h, "[D]"), QStringList());
  // The goal row is unchanged; no text typed during the attempt reached it.
  QCOMPARE(h.GoalRows(), QStringList{"Run:xxxxxx"});
}

void TestDetails::textWithoutGoalGoesToNoGoal_data() {
  QTest::addColumn<int>("page");
  QTest::addColumn<QString>("field");
  QTest::addColumn<QString>("tag");
  QTest::newRow("vision") << kVisions << "VisMemo"
                          << "[V]";
  QTest::newRow("reward") << kRewards << "RewMemo"
                          << "[R]";
}

void TestDetails::textWithoutGoalGoesToNoGoal() {
  QFETCH(int, page);
  QFETCH(QString, field);
  QFETCH(QString, tag);
  WindowHarness h;
  // Run has a line, but no goal is clicked, so the field must start empty.
  StartWithAnna(h, {"[G]Run", tag + "[Run]mine"});
  h.ChooseTab(page);
  // Reaching the field with the keyboard, with no goal active, sends the person back to the
  // Goals page: nothing typed then can end up under the goal chosen next.
  h.Boxes().ExpectNotice();
  // Giving the focus alone triggers the notice; the keys after it land in whatever widget has the
  // focus then.
  h.Find(field)->setFocus();
  QTest::keyClicks(QApplication::focusWidget(), "typed early");
  AW_VERIFY_DIALOGS(h.Boxes());
  QCOMPARE(h.Window().Pages()->ShownIndex(), kGoals);
  // "typed early" reached neither the field nor the store.
  QCOMPARE(h.TextOf(field), QString());
  h.ClickRow("ListBox1", 0);
  h.ChooseTab(page);
  // The line appears only once Run is active.
  QCOMPARE(h.TextOf(field), QString("mine"));
  h.ChooseTab(kGoals);
  QCOMPARE(Tagged(h, tag), QStringList({tag + "[Run]mine"}));

  // A drop reaches the field without the focus: it is checked the same way.
  h.Find<QLineEdit>("Edit3")->clear();
  h.ChooseTab(page);
  h.Boxes().ExpectNotice();
  auto *edit = h.Find<QPlainTextEdit>(field);
  QMimeData dropped;
  dropped.setText("dropped");
  const QPoint at = edit->viewport()->rect().center();
  // Drag events go to the viewport, which receives them for a QPlainTextEdit. A drag enter comes
  // first, as it does for a real drop.
  QDragEnterEvent enter(at, Qt::CopyAction, &dropped, Qt::LeftButton, Qt::NoModifier);
  QApplication::sendEvent(edit->viewport(), &enter);
  QDropEvent drop(at, Qt::CopyAction, &dropped, Qt::LeftButton, Qt::NoModifier);
  QApplication::sendEvent(edit->viewport(), &drop);
  AW_VERIFY_DIALOGS(h.Boxes());
  QCOMPARE(h.Window().Pages()->ShownIndex(), kGoals);
  // The dropped text did not stay in the field.
  QCOMPARE(h.TextOf(field), QString());
}

void TestDetails::calendarByKeyboard() {
  WindowHarness h;
  StartWithAnna(h, {"[G]Run", "[D][Run]3/1/2008 7:54:20 PM"}, "Run");
  h.ChooseTab(kVisions);
  auto *picker = h.Find<QDateEdit>("DateTimePicker1");
  picker->setFocus();
  // F4 opens the date edit's calendar popup.
  QTest::keyClick(picker, Qt::Key_F4);
  QCalendarWidget *calendar = picker->calendarWidget();
  QVERIFY(calendar->window()->isVisible());
  // The keyboard is on the days: arrows move, Enter takes the day, all without the mouse.
  QWidget *grid = QApplication::focusWidget();
  QVERIFY(grid && calendar->isAncestorOf(grid));
  // From 3/1/2008, Right moves one day to 3/2, and Down moves a week to 3/9.
  QTest::keyClick(grid, Qt::Key_Right);
  QTest::keyClick(grid, Qt::Key_Down);
  QTest::keyClick(grid, Qt::Key_Return);
  QVERIFY(!calendar->window()->isVisible());
  QCOMPARE(picker->date(), QDate(2008, 3, 9));
  QCOMPARE(Tagged(h, "[D]"), QStringList{"[D][Run]3/9/2008 7:54:20 PM"});
  // Escape closes it again; the date closing it shows is the date stored.
  QTest::keyClick(picker, Qt::Key_F4);
  QVERIFY(calendar->window()->isVisible());
  QTest::keyClick(QApplication::focusWidget(), Qt::Key_Escape);
  QVERIFY(!calendar->window()->isVisible());
  // Escape closes the popup without adding a second [D] line; the stored date is still 3/9/2008.
  QCOMPARE(Tagged(h, "[D]"), QStringList{"[D][Run]3/9/2008 7:54:20 PM"});
}

// Relative luminance of an sRGB colour, as contrast ratios are defined.
static double Luminance(const QColor &c) {
  const auto channel = [](double v) {
    // Linearises one channel given in 0..1. Values up to 0.03928 are scaled linearly; larger ones
    // follow the 2.4 power curve.
    return v <= 0.03928 ? v / 12.92 : std::pow((v + 0.055) / 1.055, 2.4);
  };
  // Weighted sum, so white gives 1 and black gives 0. Pure red gives 0.2126, so red on white has a
  // ratio of 1.05 / 0.2626 ≈ 4.0, below the 4.5 checked below.
  return 0.2126 * channel(c.redF()) + 0.7152 * channel(c.greenF()) + 0.0722 * channel(c.blueF());
}

void TestDetails::fieldsSayWhichGoalTheyAreFor() {
  WindowHarness h;
  StartWithAnna(h, {"[G]Run a marathon"}, "Run a marathon");
  const QString about = "Active Goal: Run a marathon";
  // Each of the four fields names the active goal in its accessible description, even before its
  // page is shown.
  for (const char *field : {"VisMemo", "DateTimePicker1", "RewMemo", "Memo2"})
    QVERIFY2(h.Find(field)->accessibleDescription().startsWith(about), field);
  h.ChooseTab(kVisions);
  // The goal has no date: the picker says so, and the red words are its label as well.
  auto *picker = h.Find<QDateEdit>("DateTimePicker1");
  auto *notSet = h.Find<QLabel>("Label21");
  QVERIFY(!notSet->isHidden());
  // With no date, the picker's description adds the label's text after "; ", and the label is also
  // the picker's buddy.
  QCOMPARE(picker->accessibleDescription(), about + "; " + notSet->text());
  QCOMPARE(notSet->buddy(), picker);
  const QColor text = notSet->palette().color(QPalette::WindowText);
  const QColor back = h.Window().palette().color(QPalette::Window);
  // The lighter colour's luminance over the darker one's, each plus 0.05; 4.5 is the usual minimum
  // for normal text.
  const double contrast = (std::max(Luminance(text), Luminance(back)) + 0.05) /
                          (std::min(Luminance(text), Luminance(back)) + 0.05);
  QVERIFY2(contrast >= 4.5, qPrintable(QString::number(contrast)));
  QVERIFY(text.red() > 2 * text.green()); // still red
  QVERIFY(h.PickDate(QDate(2030, 1, 2)));
  // Once a date is picked, the not-set part of the description is dropped.
  QCOMPARE(picker->accessibleDescription(), about);
  // No goal, nothing to say.
  h.ChooseTab(kGoals);
  // The delete asks for confirmation; Yes removes the only goal, so the description becomes empty.
  h.Boxes().ExpectQuestion(Dialogs::Answer::Yes);
  h.Click("DeleteBtn");
  QCOMPARE(h.Find("VisMemo")->accessibleDescription(), QString());
}

void TestDetails::tabNeverTypesATab_data() {
  QTest::addColumn<int>("page");
  QTest::addColumn<QString>("field");
  QTest::newRow("vision") << kVisions << "VisMemo";
  QTest::newRow("reward") << kRewards << "RewMemo";
  QTest::newRow("story") << kStories << "Memo2";
}

void TestDetails::tabNeverTypesATab() {
  QFETCH(int, page);
  QFETCH(QString, field);
  WindowHarness h;
  StartWithAnna(h, {"[G]Run"}, "Run");
  h.ChooseTab(page);
  // The field must hold text before Tab is pressed in it, so an inserted tab character would show
  // up in the comparison below.
  h.TypeInto(field, "a");
  QWidget *edit = h.Find(field);
  QTest::keyClick(edit, Qt::Key_Tab);
  // Backtab from wherever Tab put the focus, then again from the field itself; neither may type
  // into it.
  QTest::keyClick(QApplication::focusWidget(), Qt::Key_Backtab);
  edit->setFocus();
  QTest::keyClick(edit, Qt::Key_Backtab);
  QCOMPARE(h.TextOf(field), QString("a"));
  // Ctrl+Tab stays the page switch.
  edit->setFocus();
  QTest::keyClick(edit, Qt::Key_Tab, Qt::ControlModifier);
  // Ctrl+Tab moves to the next page instead of inserting anything.
  QCOMPARE(h.Window().Pages()->ShownIndex(), page + 1);
  AW_VERIFY_DIALOGS(h.Boxes());
}

void TestDetails::runAndRunningStaySeparate() {
  WindowHarness h;
  // "Run" is a prefix of "Running"; the lines of Running must not show under Run.
  StartWithAnna(h,
                {"[G]Run", "[G]Running", "[V][Run]run vision", "[V][Running]running vision",
                 "[R][Running]running reward", "[D][Running]1/2/2031 7:54:20 PM"},
                "Run");
  h.ChooseTab(kVisions);
  QCOMPARE(h.TextOf("VisMemo"), QString("run vision"));
  // Running's date line does not count as a date for Run.
  QVERIFY(h.Window().Visions()->DateNotSetShown());
  h.ChooseTab(kRewards);
  QCOMPARE(h.TextOf("RewMemo"), QString());
  h.ChooseTab(kGoals);
  // Row 1 is Running.
  h.ClickRow("ListBox1", 1);
  h.ChooseTab(kVisions);
  QCOMPARE(h.TextOf("VisMemo"), QString("running vision"));
  QCOMPARE(h.Window().Visions()->PickerDate(), QDate(2031, 1, 2));
  h.ChooseTab(kRewards);
  QCOMPARE(h.TextOf("RewMemo"), QString("running reward"));
}

void TestDetails::rewards() {
  WindowHarness h;
  // Goal B is active, so A's rewards stay in the store and B's field starts empty.
  StartWithAnna(h, {"[G]A", "[G]B", "[R][A]first", "[R][A]second", "[V][B]v"}, "B");
  h.ChooseTab(kRewards);
  QCOMPARE(h.TextOf("RewMemo"), QString());
  QCOMPARE(Tagged(h, "[R]"), QStringList({"[R][A]first", "[R][A]second"}));
  // A line that itself begins with the tag is kept as it is.
  h.TypeInto("RewMemo", "[R][A]not a record");
  h.ChooseTab(kGoals);
  QCOMPARE(Tagged(h, "[R]"),
           QStringList({"[R][A]first", "[R][A]second", "[R][B][R][A]not a record"}));
  h.ChooseTab(kRewards);
  QCOMPARE(h.TextOf("RewMemo"), QString("[R][A]not a record"));
  // Leaving with an empty text removes the goal's reward.
  h.Find<QPlainTextEdit>("RewMemo")->clear();
  h.ChooseTab(kGoals);
  QCOMPARE(Tagged(h, "[R]"), QStringList({"[R][A]first", "[R][A]second"}));
  QCOMPARE(h.ProfileLines("Anna").filter("[R]"), QStringList({"[R][A]first", "[R][A]second"}));
}

void TestDetails::stories() {
  WindowHarness h;
  StartWithAnna(h, {"[G]A", "[U][A]earlier"}, "A");
  h.ChooseTab(kStories);
  QCOMPARE(h.TextOf("Memo2"), QString("earlier"));
  h.TypeInto("Memo2", "\n\nafter a gap");
  // The file's bytes before leaving, to prove that leaving the Stories page does not save.
  const QByteArray before = h.FileBytes("Anna.gol");
  h.ChooseTab(kCritical6);
  // Stored without the empty line, and not saved by the hide.
  QCOMPARE(Tagged(h, "[U]"), QStringList({"[U][A]earlier", "[U][A]after a gap"}));
  QCOMPARE(h.FileBytes("Anna.gol"), before);
  h.ChooseTab(kStories);
  // Shown again, the two stories are joined by a single "\n".
  QCOMPARE(h.TextOf("Memo2"), QString("earlier\nafter a gap"));
  // Leaving with an empty text removes the goal's stories.
  h.Find<QPlainTextEdit>("Memo2")->clear();
  h.ChooseTab(kCritical6);
  QVERIFY(Tagged(h, "[U]").isEmpty());
  AW_VERIFY_DIALOGS(h.Boxes()); // never the active-goal message
}

void TestDetails::storiesWithoutGoalAndAfterRename() {
  WindowHarness h;
  StartWithAnna(h, {"[G]Run", "[U][Run]ran it"});
  h.ChooseTab(kStories);
  QCOMPARE(h.TextOf("Memo2"), QString());
  // Stories can be typed with no active goal and are stored under "[U][]".
  h.TypeInto("Memo2", "no goal yet");
  h.ChooseTab(kGoals);
  QCOMPARE(Tagged(h, "[U]"), QStringList({"[U][Run]ran it", "[U][]no goal yet"}));
  h.ChooseTab(kStories);
  QCOMPARE(h.TextOf("Memo2"), QString("no goal yet"));
  h.ChooseTab(kGoals);

  // The stories stay under the goal's former text after a rename.
  h.ClickRow("ListBox1", 0);
  // The answer typed into the rename prompt raised by EditBtn.
  h.Boxes().ExpectInput("Jog");
  h.Click("EditBtn");
  h.ChooseTab(kStories);
  // After the rename the active goal is Jog, which has no stories; the lines under Run stay in the
  // store.
  QCOMPARE(h.TextOf("Memo2"), QString());
  h.ChooseTab(kGoals);
  QCOMPARE(Tagged(h, "[U]"), QStringList({"[U][Run]ran it", "[U][]no goal yet"}));
  AW_VERIFY_DIALOGS(h.Boxes());
}

void TestDetails::closingOnEachPageKeepsItsLines_data() {
  QTest::addColumn<int>("page");
  QTest::addColumn<QString>("field");
  QTest::addColumn<QString>("line");
  QTest::newRow("visions") << kVisions << "VisMemo"
                           << "[V][B]typed";
  QTest::newRow("rewards") << kRewards << "RewMemo"
                           << "[R][B]typed";
  QTest::newRow("success stories") << kStories << "Memo2"
                                   << "[U][B]typed";
}

void TestDetails::closingOnEachPageKeepsItsLines() {
  QFETCH(int, page);
  QFETCH(QString, field);
  QFETCH(QString, line);
  WindowHarness h;
  // Goal A's page was left earlier; the close happens on goal B's.
  StartWithAnna(h, {"[G]A", "[G]B"}, "A");
  h.ChooseTab(page);
  h.TypeInto(field, "for A");
  h.ChooseTab(kGoals);
  h.ClickRow("ListBox1", 1);
  h.ChooseTab(page);
  h.TypeInto(field, "typed");
  // Close must write B's field into the file as well.
  QVERIFY(h.Close());
  const QStringList lines = h.ProfileLines("Anna");
  QCOMPARE(lines.filter("typed"), QStringList{line});
  // A's text is written once, not once per save.
  QCOMPARE(lines.filter("for A").size(), 1);
  QCOMPARE(lines.filter("[G]"), QStringList({"[G]A", "[G]B"}));
}

void TestDetails::newUserEmptiesTheTexts() {
  WindowHarness h;
  // Lines kept under no goal are shown with no goal active, and stay in the field when the page
  // is left without one.
  StartWithAnna(h, {"[G]A", "[V][]no goal vision", "[D][A]3/1/2008 7:54:20 PM"});
  h.ChooseTab(kVisions);
  QCOMPARE(h.TextOf("VisMemo"), QString("no goal vision"));
  h.ChooseTab(kGoals);
  h.ClickRow("ListBox1", 0);
  h.ChooseTab(kVisions);
  QCOMPARE(h.Window().Visions()->PickerDate(), QDate(2008, 3, 1));
  h.ChooseTab(kGoals);
  // Creating a user empties the fields and resets the picker to kToday without the page being
  // shown.
  h.CreateUser("Ben");
  QCOMPARE(h.TextOf("VisMemo"), QString());
  QCOMPARE(h.Window().Visions()->PickerDate(), kToday);
  h.ChooseTab(kVisions);
  QCOMPARE(h.TextOf("VisMemo"), QString());
  AW_VERIFY_DIALOGS(h.Boxes());
}

void TestDetails::unstorableTextIsRefused() {
  WindowHarness h;
  StartWithAnna(h, {"[G]A"}, "A");
  h.ChooseTab(kVisions);
  h.TypeInto("VisMemo", "ok ");
  // U+263A cannot be stored, so a notice is expected and the character is not typed.
  h.Boxes().ExpectNotice();
  h.TypeInto("VisMemo", QString(QChar(0x263A)));
  h.Boxes().ExpectNotice();
  // The whole paste is refused, including "line\n", because one character cannot be stored.
  h.PasteInto("VisMemo", QString::fromUtf16(u"line\n\u4e2d"));
  // The euro sign can be stored, so this paste goes through.
  h.PasteInto("VisMemo", QString::fromUtf16(u"€\nnext"));
  AW_VERIFY_DIALOGS(h.Boxes());
  // The trailing space of "ok " is kept, and the two accepted pieces join into two lines.
  QCOMPARE(h.TextOf("VisMemo"), QString::fromUtf16(u"ok €\nnext"));
  h.ChooseTab(kGoals);
  QCOMPARE(h.ProfileLines("Anna").filter("[V]"),
           QStringList({QString::fromUtf16(u"[V][A]ok €"), "[V][A]next"}));
}

void TestDetails::lineBreaksOfEveryKindStartANewLine_data() {
  QTest::addColumn<int>("page");
  QTest::addColumn<QString>("field");
  QTest::addColumn<QString>("tag");
  QTest::addColumn<QString>("way");
  const struct {
    int page;
    const char *field;
    const char *tag;
  } fields[] = {
      {kVisions, "VisMemo", "[V]"}, {kRewards, "RewMemo", "[R]"}, {kStories, "Memo2", "[U]"}};
  // Three fields times eight ways give 24 rows, named "field, way".
  for (const auto &f : fields)
    for (const char *way : {"Shift+Enter", "Enter", "paste U+2028", "paste U+2029", "paste CR",
                            "paste CR LF", "input method", "set by code"})
      QTest::addRow("%s, %s", f.field, way) << f.page << f.field << f.tag << way;
}

void TestDetails::lineBreaksOfEveryKindStartANewLine() {
  QFETCH(int, page);
  QFETCH(QString, field);
  QFETCH(QString, tag);
  QFETCH(QString, way);
  WindowHarness h;
  StartWithAnna(h, {"[G]A"}, "A");
  h.ChooseTab(page);
  auto *edit = h.Find<QPlainTextEdit>(field);
  h.TypeInto(field, "one");
  if (way == "Shift+Enter")
    QTest::keyClick(edit, Qt::Key_Return, Qt::ShiftModifier);
  else if (way == "Enter")
    QTest::keyClick(edit, Qt::Key_Return);
  else if (way == "paste U+2028")
    h.PasteInto(field, QString(QChar::LineSeparator));
  else if (way == "paste U+2029")
    h.PasteInto(field, QString(QChar::ParagraphSeparator));
  else if (way == "paste CR")
    h.PasteInto(field, "\r");
  else if (way == "paste CR LF")
    h.PasteInto(field, "\r\n");
  else if (way == "input method") {
    // A committed input-method string, as a composing keyboard would send it, with no key event.
    QInputMethodEvent composed;
    composed.setCommitString(QString(QChar::LineSeparator));
    QApplication::sendEvent(edit, &composed);
  }
  h.TypeInto(field, "two");
  // Replaces the whole text; U+2028 set this way stays inside one block, so only the stored lines
  // are checked for this row.
  if (way == "set by code")
    edit->setPlainText(QString::fromUtf16(u"one\u2028two"));
  else
    QCOMPARE(edit->document()->blockCount(), 2); // a real new line, as the person sees it

  // Every save goes through: leaving the page, and closing the window.
  h.ChooseTab(kGoals);
  AW_VERIFY_DIALOGS(h.Boxes());
  QCOMPARE(Tagged(h, tag), QStringList({tag + "[A]one", tag + "[A]two"}));
  // The stories are not saved when the page is left, so only the close can bring them to the file.
  if (page != kStories) // the stories reach the file with the next save
    QCOMPARE(h.ProfileLines("Anna").filter(tag), QStringList({tag + "[A]one", tag + "[A]two"}));
  QVERIFY(h.Close());
  QCOMPARE(h.ProfileLines("Anna").filter(tag), QStringList({tag + "[A]one", tag + "[A]two"}));
}

void TestDetails::jpegDecoding_data() {
  QFile file(":/pictures/logo_small.jpg");
  // Registers the compiled resources named "resources" before the file is opened.
  Q_INIT_RESOURCE(resources);
  QVERIFY(file.open(QIODevice::ReadOnly));
  const QByteArray logo = file.readAll();
  QTest::addColumn<QByteArray>("bytes");
  // An empty size means the decoder must return a null image; QSize() counts as empty.
  QTest::addColumn<QSize>("size"); // empty: refused
  // The logo must decode to 150 wide by 200 high.
  QTest::newRow("the logo") << logo << QSize(150, 200);
  QTest::newRow("empty") << QByteArray() << QSize();
  QTest::newRow("not a picture") << QByteArray("[G]Run\r\n") << QSize();
  QTest::newRow("cut in half") << logo.left(logo.size() / 2) << QSize();
  QTest::newRow("header only") << logo.left(200) << QSize();
  QByteArray scrambled = logo;
  // Flips the bits of every seventh byte from offset 600 on, leaving the last ten bytes as they
  // were.
  for (qsizetype i = 600; i < scrambled.size() - 10; i += 7)
    scrambled[i] = char(scrambled[i] ^ 0x5A);
  QTest::newRow("scrambled data") << scrambled << QSize();
  QByteArray huge = logo;
  // The frame header's height and width (after the SOF0 marker): 65000 x 65000.
  const qsizetype sof = huge.indexOf("\xFF\xC0");
  QVERIFY(sof > 0);
  // After the marker come the two length bytes and the precision byte, then the height at +5..+6
  // and the width at +7..+8, each big-endian 0xFDE8.
  huge[sof + 5] = char(0xFD);
  huge[sof + 6] = char(0xE8);
  huge[sof + 7] = char(0xFD);
  huge[sof + 8] = char(0xE8);
  QTest::newRow("absurd size") << huge << QSize();
}

void TestDetails::jpegDecoding() {
  QFETCH(QByteArray, bytes);
  QFETCH(QSize, size);
  const QImage image = DecodeJpeg(bytes);
  // An image is null exactly when the row expects refusal.
  QCOMPARE(image.isNull(), size.isEmpty());
  if (!image.isNull())
    QCOMPARE(image.size(), size);
}

void TestDetails::missingLogoLeavesThePanelEmpty() {
  WindowHarness h;
  h.Start();
  QVERIFY(h.Window().SuccessStories()->HasPicture());
  // A second context on the same data directory and dialogs, with a clock that returns kToday.
  AppContext other(h.DataDir(), h.Boxes(), [] { return kToday; });
  // A page built with a logo path that does not exist.
  SuccessStoriesPage missing(other, "/no/such/logo.jpg");
  QVERIFY(!missing.HasPicture());
  // Loading a missing file gives a null image, not an error.
  QVERIFY(LoadJpeg("/no/such/logo.jpg").isNull());
}

// Creates the application object and runs every private slot; the .moc include is needed because
// the Q_OBJECT class is declared in this .cpp file.
QTEST_MAIN(TestDetails)
#include "test_details.moc"
