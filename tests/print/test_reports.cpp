/*
 * Data-driven Qt tests for the report builders. Each `*_data` slot fills a table of input rows and
 * expected line lists, and the slot of the same name fetches each row and compares the builder's
 * output line for line. Every expected report begins with `kWeb` and a blank line. `kStore` feeds
 * the cases that pick a goal's tasks, and `Numbered` feeds the twenty-goal case.
 */
#include <QTest>

#include "print/reports.h"

using namespace aimwright;

namespace {

// Passed as each builder's first argument, and every expected report begins with it.
const QString kWeb = QStringLiteral("https://aimwright.example/");

// Goals Run and Running, tasks of Run stored B, A, C across two sessions, a task with brackets of
// its own, lines of other tags that hold the same texts.
const QStringList kStore = {
    "[M][Run]Week 1",
    "[C][Run][Week 1]B task",
    "[C][Running][Week 1]Stretch",
    "[I][Run][Week 1]A task",
    "[C][Run][Week 2]A task",
    "[V][Run]C task",
    "[O][C][Run][Week 1]archived task",
    "[C][Run][Week 1]Buy [new] shoes",
    "[C][Run][Week 2]C task",
    "[c][Run][Week 1]lower-case tag",
};

// Returns "Goal 1" to "Goal n"; a count of zero or less gives an empty list.
QStringList Numbered(int goals) {
  QStringList list;
  for (int n = 1; n <= goals; ++n)
    list << QStringLiteral("Goal %1").arg(n);
  return list;
}

} // namespace

class TestReports : public QObject {
  Q_OBJECT

private slots:
  void GoalsReport_data() {
    QTest::addColumn<QStringList>("goals");
    QTest::addColumn<QStringList>("expected");
    // Goal texts come out exactly as given, with surrounding blanks and duplicates kept.
    QTest::newRow("two goals") << QStringList{"Run", " blanks kept "}
                               << QStringList{kWeb, "",    "List of Goals",
                                              "",   "Run", " blanks kept "};
    QTest::newRow("no goal") << QStringList{} << QStringList{kWeb, "", "List of Goals", ""};
    QTest::newRow("equal goals") << QStringList{"Run", "Run"}
                                 << QStringList{kWeb, "", "List of Goals", "", "Run", "Run"};
  }
  void GoalsReport() {
    QFETCH(QStringList, goals);
    QFETCH(QStringList, expected);
    QCOMPARE(aimwright::GoalsReport(kWeb, goals), expected);
  }

  void SelectedGoalReport_data() {
    QTest::addColumn<QString>("goal");
    QTest::addColumn<QStringList>("store");
    QTest::addColumn<QStringList>("expected");
    // Only lines tagged exactly [C] with goal key [Run] are listed, in store order with the
    // session key stripped. The [I], [V], [O][C] and lower-case [c] lines are dropped even when
    // their text matches.
    QTest::newRow("store order, brackets kept")
        << "Run" << kStore
        << QStringList{kWeb, "", "Goal: Run", "B task", "A task", "Buy [new] shoes", "C task"};
    QTest::newRow("Running is not Run")
        << "Running" << kStore << QStringList{kWeb, "", "Goal: Running", "Stretch"};
    // "Ru" matches nothing: the goal key must be closed by its own "]", so [Run] lines don't
    // count.
    QTest::newRow("Run is not Running") << "Ru" << kStore << QStringList{kWeb, "", "Goal: Ru"};
    QTest::newRow("no active goal") << "" << kStore << QStringList{kWeb, "", "Goal: "};
    // The session key ends at its first "]", so "[a]b]task" leaves "b]task".
    QTest::newRow("session name with a bracket ends at its first one")
        << "Run" << QStringList{"[C][Run][a]b]task"}
        << QStringList{kWeb, "", "Goal: Run", "b]task"};
    // Without a session key the rest of the line is the task, and an empty rest gives an empty
    // line.
    QTest::newRow("no session key: the whole text")
        << "Run" << QStringList{"[C][Run]no session", "[C][Run]"}
        << QStringList{kWeb, "", "Goal: Run", "no session", ""};
  }
  void SelectedGoalReport() {
    QFETCH(QString, goal);
    QFETCH(QStringList, store);
    QFETCH(QStringList, expected);
    QCOMPARE(aimwright::SelectedGoalReport(kWeb, goal, store), expected);
  }

  void AllGoalsReport_data() {
    QTest::addColumn<QStringList>("goals");
    QTest::addColumn<QStringList>("store");
    QTest::addColumn<QStringList>("expected");
    // Goals are numbered in the order given, not sorted. Each section ends with a blank line, and
    // a goal with no tasks still gets its heading.
    QTest::newRow("Run and Running")
        << QStringList{"Running", "Run", "Swim"} << kStore
        << QStringList{kWeb,     "",       "1) Running",      "Stretch", "", "2) Run",
                       "B task", "A task", "Buy [new] shoes", "C task",  "", "3) Swim",
                       ""};
    QTest::newRow("no goal") << QStringList{} << kStore << QStringList{kWeb, ""};
    QTest::newRow("equal rows share their tasks")
        << QStringList{"Run", "Run"} << QStringList{"[C][Run][W]x"}
        << QStringList{kWeb, "", "1) Run", "x", "", "2) Run", "x", ""};
    // Goal texts with "]" come only from older files; each goal still gets exactly the lines
    // that begin with its key.
    QTest::newRow("a goal with a bracket")
        << QStringList{"a", "a]b"} << QStringList{"[C][a]b][W]one", "[C][a][W]two"}
        << QStringList{kWeb, "", "1) a", "b][W]one", "two", "", "2) a]b", "one", ""};
    // `arg(n)` fills both %1 markers, giving "1) Goal 1" and so on, each followed by a blank line;
    // the empty store leaves every section empty.
    QStringList twenty = {kWeb, ""};
    for (int n = 1; n <= 20; ++n)
      twenty << QStringLiteral("%1) Goal %1").arg(n) << "";
    QTest::newRow("20 goals numbered 1) to 20)") << Numbered(20) << QStringList{} << twenty;
  }
  void AllGoalsReport() {
    QFETCH(QStringList, goals);
    QFETCH(QStringList, store);
    QFETCH(QStringList, expected);
    QCOMPARE(aimwright::AllGoalsReport(kWeb, goals, store), expected);
  }

  void Critical6Report_data() {
    QTest::addColumn<QString>("goal");
    QTest::addColumn<QStringList>("tasks");
    QTest::addColumn<QStringList>("expected");
    // Tasks are printed as passed, in their given order, with brackets kept and no filtering.
    QTest::newRow("tasks as listed")
        << "Run" << QStringList{"C task", "Buy [new] shoes", "A task"}
        << QStringList{kWeb, "",       "My Goal is: Run", "",      "My Tasks List:",
                       "",   "C task", "Buy [new] shoes", "A task"};
    QTest::newRow("no active goal")
        << "" << QStringList{} << QStringList{kWeb, "", "My Goal is: ", "", "My Tasks List:", ""};
  }
  void Critical6Report() {
    QFETCH(QString, goal);
    QFETCH(QStringList, tasks);
    QFETCH(QStringList, expected);
    QCOMPARE(aimwright::Critical6Report(kWeb, goal, tasks), expected);
  }
};

// Creates the application object and runs every private slot, once per data row.
QTEST_MAIN(TestReports)
#include "test_reports.moc"
