#include <QAbstractButton>
#include <QAccessible>
#include <QAction>
#include <QApplication>
#include <QClipboard>
#include <QInputMethodEvent>
#include <QLineEdit>
#include <QListWidget>
#include <QPlainTextEdit>
#include <QRegularExpression>
#include <QTest>
#include <QTextBlock>

#include "app/page_control.h"
#include "pages/goals/goals_page.h"
#include "profile/settings_file.h"
#include "tests/support/window_harness.h"
#include "ui/focus_ring.h"

using namespace aimwright;
using aimwright::testing::Crlf;
using aimwright::testing::WindowHarness;

namespace {

using Answer = Dialogs::Answer;

// The "[S]"/"[G]" pairs that StoreGoalList writes for rows given as "text:marks".
QStringList GoalPairs(const QStringList &rows) {
  QStringList lines;
  for (const QString &row : rows) {
    const qsizetype colon = row.lastIndexOf(u':');
    lines << "[S][" + row.left(colon) + "]" + row.mid(colon + 1) << "[G]" + row.left(colon);
  }
  return lines;
}

bool Enabled(WindowHarness &h, const char *name) {
  if (QWidget *w = h.Find(name))
    return w->isEnabled();
  return h.Action(name)->isEnabled();
}

// The six goal commands and the selected-goal print command, as one on/off value each.
QList<bool> GoalCommandStates(WindowHarness &h) {
  QList<bool> states;
  for (const char *name : {"UpBtn", "DownBtn", "EditBtn", "DeleteBtn", "GABtn", "Button1",
                           "PrintSelectedGoalandCriticalTasks1"})
    states << Enabled(h, name);
  return states;
}

const QList<bool> kAllOn(7, true);
const QList<bool> kAllOff(7, false);

int SelectedIn(WindowHarness &h, const QString &list) {
  auto *w = h.Find<QListWidget>(list);
  const QList<QListWidgetItem *> selected = w->selectedItems();
  return selected.isEmpty() ? -1 : w->row(selected.first());
}

} // namespace

class TestGoals : public QObject {
  Q_OBJECT

private slots:
  void goalsRoadFromInsertToRestart();
  void insertGoalLimit_data();
  void insertGoalLimit();
  void insertKeepsBlanksAndIgnoresEmptyEntry();
  void loadUserGoals_data();
  void loadUserGoals();
  void selectingFromEachList_data();
  void selectingFromEachList();
  void allMarkRule();
  void movesKeepPrioritiesAndCarryMarks();
  void returnToGoalsKeepsTheGoalsOnThePage_data();
  void returnToGoalsKeepsTheGoalsOnThePage();
  void sameTextTwiceSelectsTheUpperRow();
  void mastermindButtonShowsItsPage();
  void rename_data();
  void rename();
  void renameCancelledOrSameTextWritesNothing();
  void deleteGoal_data();
  void deleteGoal();
  void deleteAnsweredNoChangesNothing();
  void questionsSpeakTheLanguage_data();
  void questionsSpeakTheLanguage();
  void bracketInGoalTextIsRefused();
  void goalsWithBracketFromOldFilesStayAsTheyAre();
  void unstorableCharactersAreRefused();
  void goalCommandsNeedASelectedRow();
  void goalEntryTakesTheFirstLineOfAnInsert_data();
  void goalEntryTakesTheFirstLineOfAnInsert();
  void focusAloneChoosesNoGoal();
  void goalCommandsByKeyboard();
  void marksAreCheckBoxesToAScreenReader();
  void tabOrderFollowsThePage();
  void helpByKeyboardNeverHidesTheChosenGoal();
  void everySaveHoldsEveryGoalOnce();
  void helpLetters();
  void helpFollowsTheLanguageCode_data();
  void helpFollowsTheLanguageCode();
  void helpTextsOpenAtTheirLetters_data();
  void helpTextsOpenAtTheirLetters();
};

void TestGoals::goalsRoadFromInsertToRestart() {
  WindowHarness h;
  h.Start();
  h.CreateUser("Anna");
  QCOMPARE(h.FileBytes("Anna.gol"), QByteArray());
  h.InsertGoal("Run a marathon");
  h.InsertGoal("Learn French");
  h.InsertGoal("Read");
  QCOMPARE(h.Rows("ListBox2"), QStringList({"1", "2", "3"}));
  QCOMPARE(h.ActiveGoal(), QString()); // inserting selects nothing
  QCOMPARE(GoalCommandStates(h), kAllOff);

  h.ClickRow("ListBox1", 1);
  QCOMPARE(h.ActiveGoal(), QString("Learn French"));
  QCOMPARE(GoalCommandStates(h), kAllOn);
  h.ToggleMark(1, 0);
  h.ToggleMark(2, 0);
  h.ToggleMark(5, 0);
  QCOMPARE(h.GoalRows(),
           QStringList({"Run a marathon:smxxtx", "Learn French:xxxxxx", "Read:xxxxxx"}));

  // Leaving the page stores the goals and saves; the user box is off on other pages.
  h.ClickRow("ListBox1", 1);
  h.ChooseTab(4);
  const QStringList stored = {"[S][Run a marathon]smxxtx", "[G]Run a marathon",
                              "[S][Learn French]xxxxxx",   "[G]Learn French",
                              "[S][Read]xxxxxx",           "[G]Read"};
  QCOMPARE(h.StoreLines(), stored);
  QCOMPARE(h.FileBytes("Anna.gol"), Crlf(stored));
  QVERIFY(!Enabled(h, "UserBox"));
  QVERIFY(h.GoalRows().isEmpty());

  // Coming back takes them out of the store and selects the active goal again.
  h.ChooseTab(0);
  QVERIFY(h.StoreLines().isEmpty());
  QVERIFY(Enabled(h, "UserBox"));
  QCOMPARE(h.GoalRows(),
           QStringList({"Run a marathon:smxxtx", "Learn French:xxxxxx", "Read:xxxxxx"}));
  for (const char *list : {"ListBox1", "ListBox2", "CheckListBox1", "CheckListBox6"})
    QCOMPARE(SelectedIn(h, list), 1);

  QVERIFY(h.Close());
  QCOMPARE(h.FileBytes("Anna.gol"), Crlf(stored));
  h.Start();
  h.ChooseUser("Anna");
  QCOMPARE(h.GoalRows(),
           QStringList({"Run a marathon:smxxtx", "Learn French:xxxxxx", "Read:xxxxxx"}));
  AW_VERIFY_DIALOGS(h.Boxes());
}

void TestGoals::insertGoalLimit_data() {
  QTest::addColumn<int>("goals"); // goals in the file
  QTest::addColumn<QString>("typed");
  QTest::addColumn<bool>("refused");
  QTest::newRow("19 goals: the 20th goes in") << 19 << "last" << false;
  QTest::newRow("20 goals: refused") << 20 << "one more" << true;
  QTest::newRow("20 goals, empty entry: the limit is tested first") << 20 << "" << true;
  QTest::newRow("more than 20 loaded: refused") << 23 << "one more" << true;
}

void TestGoals::insertGoalLimit() {
  QFETCH(int, goals);
  QFETCH(QString, typed);
  QFETCH(bool, refused);
  QStringList profile;
  for (int i = 1; i <= goals; ++i)
    profile << QStringLiteral("[S][g%1]xxxxxx").arg(i) << QStringLiteral("[G]g%1").arg(i);
  WindowHarness h;
  h.StartWithUser("Anna", profile);
  QCOMPARE(h.GoalRows().size(), goals); // loading applies no limit

  if (refused)
    h.Boxes().ExpectNotice();
  h.InsertGoal(typed);
  AW_VERIFY_DIALOGS(h.Boxes());
  if (refused) {
    const auto &box = h.Boxes().shown.first();
    QCOMPARE(box.text, QString("Limit 20 Goals per user. To enter more goals add a new user"));
    QCOMPARE(box.caption, QString("Max Goals Reached"));
    QCOMPARE(box.icon, Dialogs::Icon::None);
    QCOMPARE(h.GoalRows().size(), goals);
    QCOMPARE(h.Find<QLineEdit>("Memo4")->text(), typed); // the typed goal is kept
  } else {
    QCOMPARE(h.GoalRows().size(), goals + 1);
    QCOMPARE(h.Rows("ListBox2").last(), QString::number(goals + 1));
    QVERIFY(h.Find<QLineEdit>("Memo4")->text().isEmpty());
  }
}

void TestGoals::insertKeepsBlanksAndIgnoresEmptyEntry() {
  WindowHarness h;
  h.Start();
  h.CreateUser("Anna");
  h.Click("Button2"); // empty entry: nothing, no message
  QVERIFY(h.GoalRows().isEmpty());
  h.InsertGoal("  padded goal ");
  // Enter in the entry field presses Insert Goal.
  h.TypeInto("Memo4", "by enter");
  QTest::keyClick(h.Find("Memo4"), Qt::Key_Return);
  h.InsertGoal("  padded goal "); // the same text again is a second row
  QCOMPARE(h.GoalRows(),
           QStringList({"  padded goal :xxxxxx", "by enter:xxxxxx", "  padded goal :xxxxxx"}));
  h.ChooseTab(4);
  QCOMPARE(h.StoreLines().mid(0, 2),
           QStringList({"[S][  padded goal ]xxxxxx", "[G]  padded goal "}));
  AW_VERIFY_DIALOGS(h.Boxes());
}

void TestGoals::loadUserGoals_data() {
  QTest::addColumn<QStringList>("profile");
  QTest::addColumn<QStringList>("rows");
  QTest::addColumn<QStringList>("left"); // store lines left while the Goals page is shown

  QTest::newRow("marks and other lines keep their order")
      << QStringList{"[V][A]seen",   "[S][A]smxxxx", "[G]A",      "[D][A]3/1/2008",
                     "[S][B]xxxxtx", "[G]B",         "[U][]story"}
      << QStringList{"A:smxxxx", "B:xxxxtx"}
      << QStringList{"[V][A]seen", "[D][A]3/1/2008", "[U][]story"};
  QTest::newRow("an [S] line of A above B's [G] line does not mark B")
      << QStringList{"[G]A", "[S][A]smartl", "[G]B"} << QStringList{"A:xxxxxx", "B:xxxxxx"}
      << QStringList{};
  QTest::newRow("All stored alone stays alone")
      << QStringList{"[S][goal]xxxxxl", "[G]goal"} << QStringList{"goal:xxxxxl"} << QStringList{};
  QTest::newRow("a short [S] line marks what it has")
      << QStringList{"[S][goal]sm", "[G]goal"} << QStringList{"goal:smxxxx"} << QStringList{};
  QTest::newRow("upper-case letters count as clear")
      << QStringList{"[S][goal]SMARTL", "[G]goal"} << QStringList{"goal:xxxxxx"} << QStringList{};
  QTest::newRow("wrong letters in place count as clear")
      << QStringList{"[S][goal]mstral", "[G]goal"} << QStringList{"goal:xxxrxl"} << QStringList{};
  QTest::newRow("[S] line with no goal below it is dropped")
      << QStringList{"[G]A", "[S][A]smartl"} << QStringList{"A:xxxxxx"} << QStringList{};
  QTest::newRow("key must match exactly: [S][Run] does not mark Running")
      << QStringList{"[S][Run]smartl", "[G]Running"} << QStringList{"Running:xxxxxx"}
      << QStringList{};
  QTest::newRow("goal lines only as tags at the start")
      << QStringList{"[V][A][G]x", "x[G]y", "[G]"} << QStringList{":xxxxxx"}
      << QStringList{"[V][A][G]x", "x[G]y"};
}

void TestGoals::loadUserGoals() {
  QFETCH(QStringList, profile);
  QFETCH(QStringList, rows);
  QFETCH(QStringList, left);
  WindowHarness h;
  h.StartWithUser("Anna", profile);
  QCOMPARE(h.GoalRows(), rows);
  QCOMPARE(h.StoreLines(), left);
  QStringList numbers;
  for (int i = 1; i <= rows.size(); ++i)
    numbers << QString::number(i);
  QCOMPARE(h.Rows("ListBox2"), numbers);
}

void TestGoals::selectingFromEachList_data() {
  QTest::addColumn<QString>("list");
  QTest::addColumn<bool>("commandsOn"); // a mark click selects but enables nothing
  QTest::newRow("goal list") << "ListBox1" << true;
  QTest::newRow("priority column") << "ListBox2" << true;
  QTest::newRow("mark column S") << "CheckListBox1" << false;
  QTest::newRow("mark column All") << "CheckListBox6" << false;
}

void TestGoals::selectingFromEachList() {
  QFETCH(QString, list);
  QFETCH(bool, commandsOn);
  WindowHarness h;
  h.StartWithUser("Anna", {"[G]One", "[G]Two", "[G]Three"});
  h.Context().returnToGoals = true;
  h.ClickRow(list, 2);
  QCOMPARE(h.ActiveGoal(), QString("Three"));
  QCOMPARE(SelectedIn(h, "ListBox1"), 2);
  QCOMPARE(SelectedIn(h, "ListBox2"), 2);
  QVERIFY(!h.Context().returnToGoals);
  QCOMPARE(GoalCommandStates(h), commandsOn ? kAllOn : kAllOff);
  // The keyboard moves the selection in the goal list and chooses that goal.
  h.Find("ListBox1")->setFocus();
  QTest::keyClick(h.Find("ListBox1"), Qt::Key_Up);
  QCOMPARE(h.ActiveGoal(), QString("Two"));
  QCOMPARE(SelectedIn(h, "CheckListBox3"), 1);
}

void TestGoals::allMarkRule() {
  WindowHarness h;
  h.StartWithUser("Anna", {"[S][A]xxxxxx", "[G]A", "[S][B]xxxxxl", "[G]B"});
  for (int column = 1; column <= 4; ++column)
    h.ToggleMark(column, 0);
  QCOMPARE(h.GoalRows().first(), QString("A:smarxx"));
  h.ToggleMark(5, 0); // the fifth tick ticks All
  QCOMPARE(h.GoalRows().first(), QString("A:smartl"));
  h.ToggleMark(3, 0); // clearing one clears All
  QCOMPARE(h.GoalRows().first(), QString("A:smxrtx"));
  h.ToggleMark(6, 0); // All ticks the five of that row only
  QCOMPARE(h.GoalRows(), QStringList({"A:smartl", "B:xxxxxl"}));
  h.ToggleMark(6, 0); // and clears them
  QCOMPARE(h.GoalRows().first(), QString("A:xxxxxx"));
  // B was loaded with All alone; its next mark tick recomputes All.
  h.ToggleMark(1, 1);
  QCOMPARE(h.GoalRows().last(), QString("B:sxxxxx"));
  QCOMPARE(h.ActiveGoal(), QString("B"));
  // The keyboard ticks too: Space on the current mark.
  h.Find("CheckListBox2")->setFocus();
  h.Find<QListWidget>("CheckListBox2")->setCurrentRow(1);
  QTest::keyClick(h.Find("CheckListBox2"), Qt::Key_Space);
  QCOMPARE(h.GoalRows().last(), QString("B:smxxxx"));
  // Marks are not saved by a tick; the next store writes them.
  QCOMPARE(h.FileBytes("Anna.gol"), Crlf({"[S][A]xxxxxx", "[G]A", "[S][B]xxxxxl", "[G]B"}));
  h.ChooseTab(4);
  QCOMPARE(h.ProfileLines("Anna"), QStringList({"[S][A]xxxxxx", "[G]A", "[S][B]smxxxx", "[G]B"}));
}

void TestGoals::movesKeepPrioritiesAndCarryMarks() {
  WindowHarness h;
  h.StartWithUser("Anna", {"[S][A]sxxxxx", "[G]A", "[S][B]xmxxxx", "[G]B", "[S][C]xxaxxx", "[G]C"});
  h.ClickRow("ListBox1", 0);
  h.Click("UpBtn"); // already at the top
  QCOMPARE(h.GoalRows(), QStringList({"A:sxxxxx", "B:xmxxxx", "C:xxaxxx"}));
  h.Click("DownBtn");
  QCOMPARE(h.GoalRows(), QStringList({"B:xmxxxx", "A:sxxxxx", "C:xxaxxx"}));
  QCOMPARE(h.Rows("ListBox2"), QStringList({"1", "2", "3"}));
  QCOMPARE(SelectedIn(h, "ListBox1"), 1);
  QCOMPARE(SelectedIn(h, "ListBox2"), 1);
  QCOMPARE(h.ActiveGoal(), QString("A"));
  h.Click("DownBtn");
  h.Click("DownBtn"); // already at the bottom
  QCOMPARE(h.GoalRows(), QStringList({"B:xmxxxx", "C:xxaxxx", "A:sxxxxx"}));
  h.Click("UpBtn");
  QCOMPARE(h.GoalRows(), QStringList({"B:xmxxxx", "A:sxxxxx", "C:xxaxxx"}));
  // Nothing is written by a move; the next store keeps the new order.
  QCOMPARE(h.FileBytes("Anna.gol"),
           Crlf({"[S][A]sxxxxx", "[G]A", "[S][B]xmxxxx", "[G]B", "[S][C]xxaxxx", "[G]C"}));
  QVERIFY(h.Close());
  QCOMPARE(h.ProfileLines("Anna"),
           QStringList({"[S][B]xmxxxx", "[G]B", "[S][A]sxxxxx", "[G]A", "[S][C]xxaxxx", "[G]C"}));
}

void TestGoals::returnToGoalsKeepsTheGoalsOnThePage_data() {
  QTest::addColumn<int>("page");
  // Pages that hold lines of their own take them as they show, before the Goals page is sent
  // back to: the goals must come back once, not twice.
  for (int page : {1, 2, 4, 5, 6})
    QTest::newRow(qPrintable(QString::number(page))) << page;
}

void TestGoals::returnToGoalsKeepsTheGoalsOnThePage() {
  QFETCH(int, page);
  WindowHarness h;
  h.StartWithUser("Anna", {"[G]A", "[V][B]seen"});
  h.InsertGoal("B");
  h.ClickRow("ListBox1", 1);
  h.Context().returnToGoals = true; // as a page that needs a goal leaves it
  h.Window().Pages()->ShowPage(page);
  QCOMPARE(h.Window().Pages()->ShownIndex(), 0);
  QCOMPARE(h.GoalRows(), QStringList({"A:xxxxxx", "B:xxxxxx"}));
  QCOMPARE(SelectedIn(h, "ListBox1"), 1);
  QVERIFY(Enabled(h, "UserBox"));
  // Each goal once in the profile as it stands, and in the file it saves.
  const auto goalLines = [](const QStringList &lines) {
    return lines.filter(QRegularExpression("^\\[G\\]"));
  };
  QCOMPARE(goalLines(h.Context().Store().Lines()), QStringList({"[G]A", "[G]B"}));
  QVERIFY(h.Context().Store().Lines().contains("[V][B]seen"));
  QVERIFY(h.Context().SaveProfile());
  QCOMPARE(goalLines(h.ProfileLines("Anna")), QStringList({"[G]A", "[G]B"}));
  QVERIFY(h.ProfileLines("Anna").contains("[V][B]seen"));
}

void TestGoals::sameTextTwiceSelectsTheUpperRow() {
  WindowHarness h;
  h.StartWithUser("Anna", {"[G]Other", "[G]Twin", "[G]Twin"});
  h.ClickRow("ListBox1", 2);
  h.ChooseTab(4);
  h.ChooseTab(0);
  QCOMPARE(SelectedIn(h, "ListBox1"), 1);
  QCOMPARE(h.GoalRows(), QStringList({"Other:xxxxxx", "Twin:xxxxxx", "Twin:xxxxxx"}));
}

void TestGoals::mastermindButtonShowsItsPage() {
  WindowHarness h;
  h.StartWithUser("Anna", {"[G]A"});
  h.ClickRow("ListBox1", 0);
  h.Click("Button1");
  QCOMPARE(h.Window().Pages()->ShownIndex(), 3);
  QCOMPARE(h.StoreLines(), QStringList({"[S][A]xxxxxx", "[G]A"}));
}

void TestGoals::rename_data() {
  QTest::addColumn<QStringList>("profile");
  QTest::addColumn<int>("row");
  QTest::addColumn<QString>("newText");
  QTest::addColumn<QStringList>("storeAfter"); // while the Goals page is shown
  QTest::addColumn<QStringList>("rowsAfter");

  const QStringList goals = {"[S][Run]sxxxxx", "[G]Run", "[G]Running"};
  QTest::newRow("every goal-bound tag; Running and [U] [O] untouched")
      << goals + QStringList{"[R][Run]medal",
                             "[D][Run]3/1/2008 7:54:20 PM",
                             "[V][Run]see it",
                             "[V][Running]not me",
                             "[M][Run]Week 1",
                             "[I][Run][Week 1]Buy shoes",
                             "[C][Run][Week 1]Buy shoes",
                             "[K][Run][Week 1][Buy shoes]",
                             "[U][Run]story",
                             "[O][Run]archived",
                             "[R][Runner]other"}
      << 0 << "Jog"
      << QStringList{"[R][Jog]medal",
                     "[D][Jog]3/1/2008 7:54:20 PM",
                     "[V][Jog]see it",
                     "[V][Running]not me",
                     "[M][Jog]Week 1",
                     "[I][Jog][Week 1]Buy shoes",
                     "[C][Jog][Week 1]Buy shoes",
                     "[K][Jog][Week 1][Buy shoes]",
                     "[U][Run]story",
                     "[O][Run]archived",
                     "[R][Runner]other"}
      << QStringList{"Jog:sxxxxx", "Running:xxxxxx"};
  QTest::newRow("to another goal's text: records merge")
      << QStringList{"[G]A", "[G]B", "[V][A]a", "[V][B]b"} << 0 << "B"
      << QStringList{"[V][B]a", "[V][B]b"} << QStringList{"B:xxxxxx", "B:xxxxxx"};
  QTest::newRow("new text that begins with the old one")
      << QStringList{"[G]a", "[V][a]x", "[V][a b]y"} << 0 << "a b"
      << QStringList{"[V][a b]x", "[V][a b]y"} << QStringList{"a b:xxxxxx"};
}

void TestGoals::rename() {
  QFETCH(QStringList, profile);
  QFETCH(int, row);
  QFETCH(QString, newText);
  QFETCH(QStringList, storeAfter);
  QFETCH(QStringList, rowsAfter);
  WindowHarness h;
  h.StartWithUser("Anna", profile);
  const QString oldRow = h.GoalRows().at(row);
  h.ClickRow("ListBox1", row);
  h.Boxes().ExpectInput(newText);
  h.Click("EditBtn");
  AW_VERIFY_DIALOGS(h.Boxes());
  const auto &box = h.Boxes().shown.first();
  QCOMPARE(box.caption, QString("Goal Editor"));
  QCOMPARE(box.prompt, QString("Enter new text for this Goal"));
  QCOMPARE(box.preset, oldRow.left(oldRow.lastIndexOf(u':')));

  QCOMPARE(h.StoreLines(), storeAfter);
  QCOMPARE(h.GoalRows(), rowsAfter);
  QCOMPARE(h.ActiveGoal(), newText);
  QCOMPARE(SelectedIn(h, "ListBox1"), row);
  QCOMPARE(GoalCommandStates(h), kAllOn);
  // The save right after the rename already holds the goals under their new text.
  QCOMPARE(h.ProfileLines("Anna"), storeAfter + GoalPairs(rowsAfter));
}

void TestGoals::renameCancelledOrSameTextWritesNothing() {
  WindowHarness h;
  h.StartWithUser("Anna", {"[G]Run", "[V][Run]x"});
  QVERIFY(QFile::remove(h.PathOf("Anna.gol"))); // any save would bring it back
  h.ClickRow("ListBox1", 0);
  h.Boxes().ExpectInputCancel();
  h.Click("EditBtn");
  h.Boxes().ExpectInput("Run");
  h.Click("EditBtn");
  // An empty text (also a paste that starts with a line break) would give the records the
  // no-goal key "[]", where they would be lost: it counts as Cancel.
  h.Boxes().ExpectInput("");
  h.Click("EditBtn");
  h.Boxes().ExpectInput("\nJog");
  h.Click("EditBtn");
  AW_VERIFY_DIALOGS(h.Boxes());
  QVERIFY(!QFile::exists(h.PathOf("Anna.gol")));
  QCOMPARE(h.ActiveGoal(), QString("Run"));
  QCOMPARE(h.GoalRows(), QStringList{"Run:xxxxxx"});
  QCOMPARE(h.StoreLines(), QStringList{"[V][Run]x"});

  // A pasted text of several lines renames the goal to its first line.
  h.Boxes().ExpectInput(QString::fromUtf16(u"Jog\u2029every day"));
  h.Click("EditBtn");
  AW_VERIFY_DIALOGS(h.Boxes());
  QCOMPARE(h.GoalRows(), QStringList{"Jog:xxxxxx"});
  QCOMPARE(h.StoreLines(), QStringList{"[V][Jog]x"});
}

void TestGoals::deleteGoal_data() {
  QTest::addColumn<QStringList>("profile");
  QTest::addColumn<int>("row");
  QTest::addColumn<QStringList>("storeAfter");
  QTest::addColumn<QStringList>("rowsAfter");
  QTest::newRow("third of five") << QStringList{"[G]A", "[G]B", "[S][C]smartl", "[G]C",
                                                "[G]D", "[G]E", "[V][C]v",      "[V][D]v"}
                                 << 2 << QStringList{"[V][D]v"}
                                 << QStringList{"A:xxxxxx", "B:xxxxxx", "D:xxxxxx", "E:xxxxxx"};
  QTest::newRow("Run goes, Running and the story stay")
      << QStringList{"[G]Run",
                     "[G]Running",
                     "[R][Run]r",
                     "[D][Run]d",
                     "[V][Run]v",
                     "[M][Run]Week",
                     "[I][Run][Week]idea",
                     "[C][Run][Week]idea",
                     "[K][Run][Week][idea]",
                     "[U][Run]story",
                     "[O][Run]old",
                     "[V][Running]stays",
                     "[I][Running][Week]stays"}
      << 0
      << QStringList{"[U][Run]story", "[O][Run]old", "[V][Running]stays", "[I][Running][Week]stays"}
      << QStringList{"Running:xxxxxx"};
}

void TestGoals::deleteGoal() {
  QFETCH(QStringList, profile);
  QFETCH(int, row);
  QFETCH(QStringList, storeAfter);
  QFETCH(QStringList, rowsAfter);
  WindowHarness h;
  h.StartWithUser("Anna", profile);
  h.ClickRow("ListBox1", row);
  h.Boxes().ExpectQuestion(Answer::Yes);
  h.Click("DeleteBtn");
  AW_VERIFY_DIALOGS(h.Boxes());
  const auto &box = h.Boxes().shown.first();
  QCOMPARE(box.text, QString("Are you sure you want to delete this item?"));
  QCOMPARE(box.caption, QString("Delete Warning"));
  QCOMPARE(box.buttons, Dialogs::Buttons::YesNo);
  QCOMPARE(box.icon, Dialogs::Icon::Exclamation);

  QCOMPARE(h.StoreLines(), storeAfter);
  QCOMPARE(h.GoalRows(), rowsAfter);
  QStringList numbers;
  for (int i = 1; i <= rowsAfter.size(); ++i)
    numbers << QString::number(i);
  QCOMPARE(h.Rows("ListBox2"), numbers);
  QCOMPARE(SelectedIn(h, "ListBox1"), -1);
  QCOMPARE(h.ActiveGoal(), QString());
  QCOMPARE(GoalCommandStates(h), kAllOff);
  QCOMPARE(QApplication::focusWidget(), h.Find("Memo4"));
  // The file written at once lacks the deleted goal and its records, and keeps every other goal.
  QCOMPARE(h.ProfileLines("Anna"), storeAfter + GoalPairs(rowsAfter));
}

void TestGoals::deleteAnsweredNoChangesNothing() {
  WindowHarness h;
  h.StartWithUser("Anna", {"[G]A", "[V][A]v"});
  h.ClickRow("ListBox1", 0);
  h.Boxes().ExpectQuestion(Answer::No);
  h.Click("DeleteBtn");
  AW_VERIFY_DIALOGS(h.Boxes());
  QCOMPARE(h.GoalRows(), QStringList{"A:xxxxxx"});
  QCOMPARE(h.StoreLines(), QStringList{"[V][A]v"});
  QCOMPARE(h.ActiveGoal(), QString("A"));
  QCOMPARE(GoalCommandStates(h), kAllOn);
  QCOMPARE(h.FileBytes("Anna.gol"), Crlf({"[G]A", "[V][A]v"}));
}

void TestGoals::questionsSpeakTheLanguage_data() {
  QTest::addColumn<QString>("code");
  QTest::addColumn<QString>("deleteText");
  QTest::addColumn<QString>("deleteCaption");
  QTest::addColumn<QString>("editorCaption");
  QTest::addColumn<QString>("editorPrompt");
  QTest::newRow("F") << "F"
                     << "Êtes-vous certain de vouloir effacer cet item?"
                     << "Attention!"
                     << "Rédacteur De But"
                     << "Écrivez le nouveau texte pour ce but";
  QTest::newRow("S") << "S"
                     << "¿Es usted seguro usted desea suprimir este artículo?"
                     << "Advertencia De la Cancelación"
                     << "Redactor De la Meta"
                     << "Incorpore el nuevo texto para esta meta";
  QTest::newRow("unknown code: no box at all") << "X"
                                               << ""
                                               << ""
                                               << ""
                                               << "";
}

void TestGoals::questionsSpeakTheLanguage() {
  QFETCH(QString, code);
  QFETCH(QString, deleteText);
  QFETCH(QString, deleteCaption);
  QFETCH(QString, editorCaption);
  QFETCH(QString, editorPrompt);
  WindowHarness h;
  QVERIFY(WriteSettingsFile(h.PathOf("qor.ini"), code).ok);
  h.StartWithUser("Anna", {"[G]A"});
  h.ClickRow("ListBox1", 0);
  const bool shown = !deleteText.isEmpty();
  if (shown)
    h.Boxes().ExpectInput("B");
  h.Click("EditBtn");
  if (shown)
    h.Boxes().ExpectQuestion(Answer::Yes);
  h.Click("DeleteBtn");
  AW_VERIFY_DIALOGS(h.Boxes());
  if (!shown) {
    // A box not shown counts as Cancel and as "not Yes": nothing was renamed or deleted.
    QCOMPARE(h.GoalRows(), QStringList{"A:xxxxxx"});
    return;
  }
  QCOMPARE(h.Boxes().shown[0].caption, editorCaption);
  QCOMPARE(h.Boxes().shown[0].prompt, editorPrompt);
  QCOMPARE(h.Boxes().shown[1].text, deleteText);
  QCOMPARE(h.Boxes().shown[1].caption, deleteCaption);
  QVERIFY(h.GoalRows().isEmpty());
}

void TestGoals::bracketInGoalTextIsRefused() {
  WindowHarness h;
  h.StartWithUser("Anna", {"[G]Run", "[V][Run]mine"});
  h.Boxes().ExpectNotice();
  h.InsertGoal("Run]extra");
  QCOMPARE(h.GoalRows(), QStringList{"Run:xxxxxx"});
  QCOMPARE(h.Find<QLineEdit>("Memo4")->text(), QString("Run]extra"));

  h.ClickRow("ListBox1", 0);
  h.Boxes().ExpectInput("Jog][V");
  h.Boxes().ExpectNotice();
  h.Click("EditBtn");
  AW_VERIFY_DIALOGS(h.Boxes());
  for (int i : {0, 1}) {
    QCOMPARE(h.Boxes().shown[i == 0 ? 0 : 2].caption, QString("Invalid Character"));
    QVERIFY(h.Boxes().shown[i == 0 ? 0 : 2].text.contains("\"]\""));
  }
  QCOMPARE(h.GoalRows(), QStringList{"Run:xxxxxx"});
  QCOMPARE(h.ActiveGoal(), QString("Run"));
  QCOMPARE(h.StoreLines(), QStringList{"[V][Run]mine"});
}

void TestGoals::goalsWithBracketFromOldFilesStayAsTheyAre() {
  const QStringList profile = {"[S][a]b]smxxxx", "[G]a]b", "[V][a]b]x", "[G]a"};
  WindowHarness h;
  h.StartWithUser("Anna", profile);
  QCOMPARE(h.GoalRows(), QStringList({"a]b:smxxxx", "a:xxxxxx"}));
  h.ChooseTab(4);
  QCOMPARE(h.ProfileLines("Anna"),
           QStringList({"[V][a]b]x", "[S][a]b]smxxxx", "[G]a]b", "[S][a]xxxxxx", "[G]a"}));
  // Renaming it cancelled keeps it, with no complaint about its bracket.
  h.ChooseTab(0);
  h.ClickRow("ListBox1", 0);
  h.Boxes().ExpectInputCancel();
  h.Click("EditBtn");
  AW_VERIFY_DIALOGS(h.Boxes());
  QCOMPARE(h.GoalRows(), QStringList({"a]b:smxxxx", "a:xxxxxx"}));
}

void TestGoals::unstorableCharactersAreRefused() {
  WindowHarness h;
  h.StartWithUser("Anna", {"[G]Run"});
  h.Boxes().ExpectNotice();
  h.TypeInto("Memo4", QString::fromUtf16(u"Ski \u26F7"));
  AW_VERIFY_DIALOGS(h.Boxes());
  QCOMPARE(h.Find<QLineEdit>("Memo4")->text(), QString("Ski "));
  QCOMPARE(h.Boxes().shown[0].caption, QString("Unsupported Characters"));
  QVERIFY(h.Boxes().shown[0].text.contains(QChar(0x26F7)));

  // Pasted text is checked the same way; Windows-1252 letters go through.
  h.Boxes().ExpectNotice();
  h.PasteInto("Memo4", QString::fromUtf16(u"Tokyo 東京"));
  AW_VERIFY_DIALOGS(h.Boxes());
  QCOMPARE(h.Find<QLineEdit>("Memo4")->text(), QString("Ski "));
  h.PasteInto("Memo4", QString::fromUtf16(u"Café – €5"));
  QCOMPARE(h.Find<QLineEdit>("Memo4")->text(), QString::fromUtf16(u"Ski Café – €5"));
  h.Click("Button2");
  QCOMPARE(h.GoalRows().last(), QString::fromUtf16(u"Ski Café – €5:xxxxxx"));

  h.ClickRow("ListBox1", 0);
  h.Boxes().ExpectInput(QString::fromUtf16(u"Run \u0416"));
  h.Boxes().ExpectNotice();
  h.Click("EditBtn");
  AW_VERIFY_DIALOGS(h.Boxes());
  QCOMPARE(h.GoalRows().first(), QString("Run:xxxxxx"));
  QCOMPARE(h.ActiveGoal(), QString("Run"));
}

void TestGoals::goalEntryTakesTheFirstLineOfAnInsert_data() {
  QTest::addColumn<QString>("before");
  QTest::addColumn<int>("caret");
  QTest::addColumn<QString>("way"); // paste or input method
  QTest::addColumn<QString>("inserted");
  QTest::addColumn<QString>("after");
  QTest::newRow("lines pasted into an empty entry") << "" << 0 << "paste"
                                                    << "Run\nSwim\nRide"
                                                    << "Run";
  QTest::newRow("CR LF") << "" << 0 << "paste"
                         << "Run\r\nSwim"
                         << "Run";
  QTest::newRow("CR") << "" << 0 << "paste"
                      << "Run\rSwim"
                      << "Run";
  QTest::newRow("U+2028") << "" << 0 << "paste" << QString::fromUtf16(u"Run\u2028Swim") << "Run";
  QTest::newRow("U+2029") << "" << 0 << "paste" << QString::fromUtf16(u"Run\u2029Swim") << "Run";
  QTest::newRow("into the middle") << "Go far" << 3 << "paste"
                                   << "very\nnot this"
                                   << "Go veryfar";
  // The pasted text begins like the text after the caret: only the caret says where it went.
  QTest::newRow("same letters around the caret") << "aa" << 0 << "paste"
                                                 << "a\nb"
                                                 << "aaa";
  QTest::newRow("a paste that starts with a break adds nothing") << "Run" << 3 << "paste"
                                                                 << "\nSwim"
                                                                 << "Run";
  QTest::newRow("an input method's text") << "Run " << 4 << "input method"
                                          << "far\nnear"
                                          << "Run far";
}

void TestGoals::goalEntryTakesTheFirstLineOfAnInsert() {
  QFETCH(QString, before);
  QFETCH(int, caret);
  QFETCH(QString, way);
  QFETCH(QString, inserted);
  QFETCH(QString, after);
  WindowHarness h;
  h.StartWithUser("Anna", {});
  auto *entry = h.Find<QLineEdit>("Memo4");
  entry->setText(before);
  entry->setFocus();
  entry->setCursorPosition(caret);
  if (way == "paste") {
    QGuiApplication::clipboard()->setText(inserted);
    QTest::keyClick(entry, Qt::Key_V, Qt::ControlModifier);
  } else {
    QInputMethodEvent composed;
    composed.setCommitString(inserted);
    QApplication::sendEvent(entry, &composed);
  }
  AW_VERIFY_DIALOGS(h.Boxes()); // no complaint about an invisible character
  QCOMPARE(entry->text(), after);
  h.Click("Button2");
  QCOMPARE(h.GoalRows(), QStringList{after + ":xxxxxx"});
}

void TestGoals::focusAloneChoosesNoGoal() {
  WindowHarness h;
  h.StartWithUser("Anna", {"[G]Run", "[G]Swim", "[G]Ride"});
  auto *goals = h.Find<QListWidget>("ListBox1");
  // Tab from the last mark column lands in the goal list: a goal is not chosen by that.
  h.Find<QWidget>("CheckListBox6")->setFocus();
  QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
  QCOMPARE(QApplication::focusWidget(), goals);
  QCOMPARE(h.ActiveGoal(), QString());
  QCOMPARE(SelectedIn(h, "ListBox1"), -1);
  QCOMPARE(GoalCommandStates(h), kAllOff);
  // Space takes the row the focus rests on; the arrows move the choice.
  QTest::keyClick(goals, Qt::Key_Space);
  QCOMPARE(h.ActiveGoal(), QString("Run"));
  QCOMPARE(GoalCommandStates(h), kAllOn);
  QTest::keyClick(goals, Qt::Key_Down);
  QCOMPARE(h.ActiveGoal(), QString("Swim"));
  QCOMPARE(SelectedIn(h, "ListBox2"), 1);
  // Leaving and coming back by keyboard keeps the choice as it was.
  QTest::keyClick(goals, Qt::Key_Tab);
  QTest::keyClick(QApplication::focusWidget(), Qt::Key_Backtab);
  QCOMPARE(QApplication::focusWidget(), goals);
  QCOMPARE(h.ActiveGoal(), QString("Swim"));
  // The priority column chooses with the keyboard as well.
  auto *priorities = h.Find<QListWidget>("ListBox2");
  priorities->setFocus();
  QTest::keyClick(priorities, Qt::Key_Up);
  QCOMPARE(h.ActiveGoal(), QString("Run"));
  QCOMPARE(SelectedIn(h, "ListBox1"), 0);
}

void TestGoals::goalCommandsByKeyboard() {
  WindowHarness h;
  h.StartWithUser("Anna", {"[G]Run", "[G]Swim", "[G]Ride", "[V][Swim]v"});
  auto *goals = h.Find<QListWidget>("ListBox1");
  h.ClickRow("ListBox1", 1);
  goals->setFocus();
  // Ctrl+Up moves the goal; the keyboard stays on it at its new row.
  QTest::keyClick(goals, Qt::Key_Up, Qt::ControlModifier);
  QCOMPARE(h.Rows("ListBox1"), QStringList({"Swim", "Run", "Ride"}));
  QCOMPARE(QApplication::focusWidget(), goals);
  QCOMPARE(goals->currentRow(), 0);
  QCOMPARE(h.ActiveGoal(), QString("Swim"));
  QTest::keyClick(goals, Qt::Key_Down, Qt::ControlModifier);
  QTest::keyClick(goals, Qt::Key_Down, Qt::ControlModifier);
  QCOMPARE(h.Rows("ListBox1"), QStringList({"Run", "Ride", "Swim"}));
  QCOMPARE(goals->currentRow(), 2);
  QCOMPARE(h.Rows("ListBox2"), QStringList({"1", "2", "3"}));

  // F2 renames.
  h.Boxes().ExpectInput("Dive");
  QTest::keyClick(goals, Qt::Key_F2);
  AW_VERIFY_DIALOGS(h.Boxes());
  QCOMPARE(h.Rows("ListBox1"), QStringList({"Run", "Ride", "Dive"}));
  QCOMPARE(h.StoreLines(), QStringList{"[V][Dive]v"});

  // Delete asks, deletes, and leaves the keyboard on the row that took the place: here the
  // last row went, so the one above it.
  h.Boxes().ExpectQuestion(Dialogs::Answer::Yes);
  QTest::keyClick(goals, Qt::Key_Delete);
  AW_VERIFY_DIALOGS(h.Boxes());
  QCOMPARE(h.Rows("ListBox1"), QStringList({"Run", "Ride"}));
  QCOMPARE(QApplication::focusWidget(), goals);
  QCOMPARE(goals->currentRow(), 1);
  QCOMPARE(h.ActiveGoal(), QString()); // nothing chosen until the person chooses
  QCOMPARE(goals->accessibleDescription(), QString("Goal deleted: Dive"));
  // Without a chosen goal the keys do nothing.
  QTest::keyClick(goals, Qt::Key_Delete);
  QTest::keyClick(goals, Qt::Key_F2);
  QCOMPARE(h.Rows("ListBox1"), QStringList({"Run", "Ride"}));
  AW_VERIFY_DIALOGS(h.Boxes());

  // Delete by the button goes back to the entry, as the page always did.
  h.ClickRow("ListBox1", 0);
  h.Boxes().ExpectQuestion(Dialogs::Answer::Yes);
  h.Click("DeleteBtn");
  AW_VERIFY_DIALOGS(h.Boxes());
  QCOMPARE(QApplication::focusWidget(), h.Find<QWidget>("Memo4"));

  // Inserting keeps the keyboard in the entry and says what was added.
  h.InsertGoal("Climb");
  QCOMPARE(h.Find<QWidget>("Memo4")->accessibleDescription(), QString("Goal added: Climb, 2 of 2"));

  // The buttons name their keys, in the language of the moment.
  QCOMPARE(h.Find<QWidget>("UpBtn")->toolTip(), QString("Move Goal Up (Ctrl+Up)"));
  h.Click("French1");
  QCOMPARE(h.Find<QWidget>("DeleteBtn")->toolTip(), QString("Effacer le but (Suppr)"));
  QCOMPARE(h.Find<QWidget>("EditBtn")->accessibleName(), QString("Modifier le but (F2)"));
}

void TestGoals::marksAreCheckBoxesToAScreenReader() {
  WindowHarness h;
  h.StartWithUser("Anna", {"[S][Run a marathon]sxxxxx", "[G]Run a marathon", "[G]Swim"});
  const char *marks[] = {"Specific", "Measurable", "Accountable", "Realistic", "Timed", "All"};
  for (int c = 0; c < 6; ++c) {
    QAccessibleInterface *column =
        QAccessible::queryAccessibleInterface(h.Find(QStringLiteral("CheckListBox%1").arg(c + 1)));
    QVERIFY(column);
    QCOMPARE(column->role(), QAccessible::List);
    QCOMPARE(column->childCount(), 2);
    for (int row = 0; row < 2; ++row) {
      QAccessibleInterface *cell = column->child(row);
      QCOMPARE(cell->role(), QAccessible::CheckBox);
      QCOMPARE(cell->text(QAccessible::Name),
               QString(marks[c]) + ", " + (row == 0 ? "Run a marathon" : "Swim"));
      QVERIFY(cell->state().checkable);
      QCOMPARE(bool(cell->state().checked), c == 0 && row == 0);
      QCOMPARE(cell->parent(), column);
      QCOMPARE(column->indexOfChild(cell), row);
    }
  }
  // The toggle action is a click on the box: the All rule runs and the goal becomes active.
  QAccessibleInterface *all = QAccessible::queryAccessibleInterface(h.Find("CheckListBox6"));
  QAccessibleActionInterface *toggle = all->child(1)->actionInterface();
  QVERIFY(toggle);
  toggle->doAction(QAccessibleActionInterface::toggleAction());
  QCOMPARE(h.GoalRows(), QStringList({"Run a marathon:sxxxxx", "Swim:smartl"}));
  QCOMPARE(h.ActiveGoal(), QString("Swim"));
  QVERIFY(all->child(1)->state().checked);
  // The rows follow the list: after a move, the same cell index names the goal now there.
  h.ClickRow("ListBox1", 1);
  h.Click("UpBtn");
  QCOMPARE(all->child(0)->text(QAccessible::Name), QString("All, Swim"));
  QVERIFY(all->child(0)->state().checked);
  QVERIFY(!all->child(1)->state().checked);
  // Renamed, the cell says the new name.
  h.Boxes().ExpectInput("Swim far");
  h.Click("EditBtn");
  QCOMPARE(all->child(0)->text(QAccessible::Name), QString("All, Swim far"));
}

void TestGoals::tabOrderFollowsThePage() {
  WindowHarness h;
  h.StartWithUser("Anna", {"[G]Run"});
  h.ClickRow("ListBox1", 0); // every command enabled
  QWidget *at = h.Find<QWidget>("Memo4");
  at->setFocus();
  QStringList order{at->objectName()};
  for (int i = 0; i < 21; ++i) {
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
    order << QApplication::focusWidget()->objectName();
  }
  // The priority column is passed by: its numbers say nothing the goal list does not, and it
  // would swallow typed keys. Then round again, by the user box, to the entry field.
  QCOMPARE(order, QStringList({"Memo4",         "Button2",       "Label7",        "Label8",
                               "Label9",        "Label10",       "Label11",       "CheckListBox1",
                               "CheckListBox2", "CheckListBox3", "CheckListBox4", "CheckListBox5",
                               "CheckListBox6", "ListBox1",      "UpBtn",         "DownBtn",
                               "EditBtn",       "DeleteBtn",     "GABtn",         "Button1",
                               "UserBox",       "Memo4"}));
  // A frame shows where the keyboard is, also on the narrow mark columns.
  auto *ring = h.Window().findChild<FocusRing *>();
  QVERIFY(ring);
  QCOMPARE(ring->Target(), h.Find<QWidget>("Memo4"));
  h.Find<QWidget>("CheckListBox3")->setFocus();
  QCOMPARE(ring->Target(), h.Find<QWidget>("CheckListBox3"));
  QVERIFY(ring->isVisible());
  const QWidget *column = h.Find<QWidget>("CheckListBox3");
  const QRect columnInWindow(column->mapTo(&h.Window(), QPoint(0, 0)), column->size());
  QVERIFY(ring->geometry().contains(columnInWindow));
  QVERIFY(!ring->geometry()
               .adjusted(2, 2, -2, -2)
               .intersects(QRect(columnInWindow.topLeft() - QPoint(2, 2), QSize(1, 1))));
}

void TestGoals::helpByKeyboardNeverHidesTheChosenGoal() {
  QStringList profile;
  for (int i = 1; i <= 20; ++i)
    profile << QStringLiteral("[G]Goal %1").arg(i);
  WindowHarness h;
  h.StartWithUser("Anna", profile);
  auto *goals = h.Find<QListWidget>("ListBox1");
  auto *help = h.Find<QPlainTextEdit>("SmartMemo");
  const auto rowInPage = [&](int row) {
    return goals->visualItemRect(goals->item(row))
        .translated(goals->viewport()->mapTo(h.Window().Goals(), QPoint(0, 0)));
  };
  for (int row : {18, 2}) {
    h.ClickRow("ListBox1", row);
    auto *letter = h.Find<QWidget>("Label8");
    letter->setFocus();
    QTest::keyClick(letter, Qt::Key_Space);
    QVERIFY(help->isVisible());
    QVERIFY2(!help->geometry().intersects(rowInPage(row)), qPrintable(QString::number(row)));
    // Choosing another goal while the help is open moves the help out of its way too.
    h.ClickRow("ListBox1", 19 - row);
    QVERIFY(!help->geometry().intersects(rowInPage(19 - row)));
    // Escape closes the help and gives the keyboard back to its letter.
    help->setFocus();
    QTest::keyClick(help, Qt::Key_Escape);
    QVERIFY(help->isHidden());
    QCOMPARE(QApplication::focusWidget(), letter);
  }
}

void TestGoals::goalCommandsNeedASelectedRow() {
  WindowHarness h;
  QVERIFY(h.WriteFile("Ben.gol", Crlf({"[G]Ben's goal"})));
  h.StartWithUser("Anna", {"[G]Anna's goal"});
  h.ClickRow("ListBox1", 0);
  QCOMPARE(GoalCommandStates(h), kAllOn);
  h.ChooseUser("Ben");
  // The switch forgets the goal of the other user and turns the commands off.
  QCOMPARE(h.ActiveGoal(), QString());
  QCOMPARE(GoalCommandStates(h), kAllOff);
  // Called anyway (as a stray click would), they do nothing and ask nothing.
  GoalsPage *page = h.Window().Goals();
  page->EditBtnClick();
  page->DeleteBtnClick();
  page->UpBtnClick();
  page->DownBtnClick();
  page->Button1Click();
  AW_VERIFY_DIALOGS(h.Boxes());
  QCOMPARE(h.GoalRows(), QStringList{"Ben's goal:xxxxxx"});
  QCOMPARE(h.Window().Pages()->ShownIndex(), 0);
}

void TestGoals::everySaveHoldsEveryGoalOnce() {
  // After each kind of save, the file read on its own holds every goal and record once.
  WindowHarness h;
  QVERIFY(h.WriteFile("Ben.gol", ""));
  h.StartWithUser("Anna", {"[S][A]sxxxxx", "[G]A", "[G]B", "[V][A]va", "[V][B]vb"});
  const auto check = [&](const QStringList &expected, const char *after) {
    QStringList lines = h.ProfileLines("Anna");
    lines.sort();
    QStringList wanted = expected;
    wanted.sort();
    QVERIFY2(lines == wanted, qPrintable(QString("%1: %2").arg(after, lines.join(" | "))));
  };
  h.InsertGoal("C");
  h.ChooseTab(4); // page hide
  check({"[S][A]sxxxxx", "[G]A", "[S][B]xxxxxx", "[G]B", "[S][C]xxxxxx", "[G]C", "[V][A]va",
         "[V][B]vb"},
        "page hide");
  h.ChooseTab(0);
  h.ClickRow("ListBox1", 1);
  h.Boxes().ExpectInput("B2");
  h.Click("EditBtn"); // rename
  check({"[S][A]sxxxxx", "[G]A", "[S][B2]xxxxxx", "[G]B2", "[S][C]xxxxxx", "[G]C", "[V][A]va",
         "[V][B2]vb"},
        "rename");
  h.ClickRow("ListBox1", 0);
  h.Boxes().ExpectQuestion(Answer::Yes);
  h.Click("DeleteBtn"); // delete
  check({"[S][B2]xxxxxx", "[G]B2", "[S][C]xxxxxx", "[G]C", "[V][B2]vb"}, "delete");
  h.ChooseUser("Ben"); // user switch
  check({"[S][B2]xxxxxx", "[G]B2", "[S][C]xxxxxx", "[G]C", "[V][B2]vb"}, "user switch");
  AW_VERIFY_DIALOGS(h.Boxes());
}

void TestGoals::helpLetters() {
  WindowHarness h;
  h.StartWithUser("Anna", {"[G]A"});
  GoalsPage *page = h.Window().Goals();
  auto *memo = h.Find<QPlainTextEdit>("SmartMemo");
  const QString text = memo->toPlainText();
  QCOMPARE(h.Context().smartHelpState, 0);

  h.Click("Label8"); // M opens at its paragraph with 239 characters highlighted
  QCOMPARE(page->ShownHelp(), memo);
  QCOMPARE(h.Context().smartHelpState, 2);
  QTextCursor c = memo->textCursor();
  QCOMPARE(c.selectionStart(), int(text.indexOf("M:")));
  QCOMPARE(c.selectionEnd() - c.selectionStart(), 239);
  QVERIFY(memo->hasFocus());

  h.Click("Label8"); // a second click closes it
  QCOMPARE(page->ShownHelp(), nullptr);

  h.Click("Label8");
  h.Click("Label11"); // another letter: help stays open, one character at "T:"
  QCOMPARE(page->ShownHelp(), memo);
  c = memo->textCursor();
  QCOMPARE(c.selectionStart(), int(text.indexOf("T:")));
  QCOMPARE(c.selectionEnd() - c.selectionStart(), 1);
  QCOMPARE(h.Context().smartHelpState, 5);
  // The paragraph is in view: the first visible line is the one with "T:".
  QVERIFY(memo->cursorRect().top() >= 0 &&
          memo->cursorRect().bottom() <= memo->viewport()->height());

  h.Click("Label11");
  QCOMPARE(page->ShownHelp(), nullptr);
  h.Click("Label7"); // S highlights only its letter
  c = memo->textCursor();
  QCOMPARE(c.selectionStart(), 0);
  QCOMPARE(c.selectionEnd(), 1);
  // The keyboard reaches the letters: Space on a focused letter clicks it.
  h.Find("Label7")->setFocus();
  QTest::keyClick(h.Find("Label7"), Qt::Key_Space);
  QCOMPARE(page->ShownHelp(), nullptr);
  // Shown and focused, a letter is a word, not a text field: Qt's text document for labels that
  // take the focus (costly at start) is never made for it.
  QVERIFY(h.Find("Label7")->hasFocus());
  for (const char *name : {"Label7", "Label8", "Label11"}) {
    for (const QObject *child : h.Find(name)->children())
      QVERIFY2(qstrcmp(child->metaObject()->className(), "QWidgetTextControl") != 0, name);
  }
  // Tooltips are the English summaries, whatever the language.
  QVERIFY(h.Find("Label8")->toolTip().startsWith("M : Measurable.  A measurable goal"));
  QVERIFY(h.Find("Label7")->toolTip().endsWith("accomplishement.  "));
}

void TestGoals::helpFollowsTheLanguageCode_data() {
  QTest::addColumn<QString>("code");
  QTest::addColumn<QString>("memo"); // "" for none
  QTest::newRow("E") << "E"
                     << "SmartMemo";
  QTest::newRow("F") << "F"
                     << "FRSmartMemo";
  QTest::newRow("S") << "S"
                     << "SPSmartMemo";
  QTest::newRow("unknown") << "e"
                           << "";
}

void TestGoals::helpFollowsTheLanguageCode() {
  QFETCH(QString, code);
  QFETCH(QString, memo);
  WindowHarness h;
  h.StartWithUser("Anna", {});
  h.Context().language.LanguageCode = code;
  h.Click("Label10");
  QPlainTextEdit *shown = h.Window().Goals()->ShownHelp();
  QCOMPARE(shown ? shown->objectName() : QString(), memo);
  QCOMPARE(h.Context().smartHelpState, memo.isEmpty() ? 0 : 4);
}

void TestGoals::helpTextsOpenAtTheirLetters_data() {
  QTest::addColumn<QString>("memo");
  QTest::addColumn<QList<int>>("lines"); // lines of each paragraph
  QTest::addColumn<QStringList>("openings");
  QTest::newRow("English") << "SmartMemo" << QList<int>{5, 4, 11, 13, 5}
                           << QStringList{"S: Specific.", "M: Measurable.",
                                          "A: Accountable (as if).", "R: Realistic: Warning!!!",
                                          "T: Timed: Goals are dreams with a timeline."};
  QTest::newRow("French") << "FRSmartMemo" << QList<int>{4, 4, 5, 16, 6, 3}
                          << QStringList{
                                 "S: Spécifique.",
                                 "M: Mesurable.",
                                 "A: Accountable (responsable).",
                                 "R: Réaliste : Attention!!!",
                                 "T: Temps : Un but est un rêve avec une date de livraison.",
                                 "Ça veut aussi dire d'écrire votre but au temps présent"};
  QTest::newRow("Spanish") << "SPSmartMemo" << QList<int>{5, 5, 13, 27, 6}
                           << QStringList{"S: Específico.", "M: Mensurable.",
                                          "A: Responsable (como si).", "R: Réaliste: ¡Atención!!!",
                                          "T: Sincronizado: Las metas son sueños con un timeline."};
}

void TestGoals::helpTextsOpenAtTheirLetters() {
  QFETCH(QString, memo);
  QFETCH(QList<int>, lines);
  QFETCH(QStringList, openings);
  WindowHarness h;
  h.Start();
  const QStringList all = h.Find<QPlainTextEdit>(memo)->toPlainText().split(u'\n');
  // Paragraphs of the given lengths, one empty line between them, no line over 80 characters,
  // every line storable as shown.
  QList<int> found;
  QStringList firsts;
  int run = 0;
  for (const QString &line : all) {
    QVERIFY2(line.size() <= 80, qPrintable(line));
    if (line.isEmpty()) {
      if (run)
        found << run;
      run = 0;
      continue;
    }
    if (run == 0)
      firsts << line;
    ++run;
  }
  if (run)
    found << run;
  QCOMPARE(found, lines);
  for (int i = 0; i < openings.size(); ++i)
    QVERIFY2(firsts[i].startsWith(openings[i]), qPrintable(firsts[i]));
  // The first line holding "L:" is the letter's own paragraph opening.
  const QString letters = "SMART";
  for (int i = 0; i < 5; ++i) {
    const QString mark = QString(letters[i]) + u':';
    const auto first = std::find_if(all.begin(), all.end(),
                                    [&](const QString &line) { return line.contains(mark); });
    QVERIFY(first != all.end());
    QVERIFY2(first->startsWith(mark) && *first == firsts[i], qPrintable(*first));
  }
}

QTEST_MAIN(TestGoals)
#include "test_goals.moc"
