#include <QApplication>

#include <QListWidget>
#include <QLocale>
#include <QTest>

#include "app/page_control.h"
#include "pages/completed/completed_page.h"
#include "pages/goals/goals_page.h"
#include "tests/support/window_harness.h"

using namespace aimwright;
using aimwright::testing::WindowHarness;

namespace {

constexpr int kGoals = 0, kCritical6 = 4, kCompleted = 6;

// Two goals whose names share a beginning, with records of every tag, an archived line and the
// completion of an earlier goal named "G".
const QStringList kProfile = {
    "[O][G]G - Completed 1/2/2007",
    "[O][V][G]an old vision",
    "[G]Run",
    "[S][Run]smxxxx",
    "[G]Running",
    "[D][Run]3/1/2008 7:54:20 PM",
    "[V][Run]I cross the line",
    "[V][Running]Every morning",
    "[R][Run]New watch",
    "[M][Run]Week one",
    "[I][Run][Week one]Buy shoes",
    "[K][Run][Week one][Buy shoes]",
    "[C][Run][Week one]Buy shoes",
    "[C][Running][Week one]Stretch",
    "[U][Run]I made it",
    "[X][Run]a tag of a later version",
    "[V][Run in May]Spring",
};

bool Enabled(WindowHarness &h, const char *name) {
  if (QWidget *w = h.Find(name))
    return w->isEnabled();
  return h.Action(name)->isEnabled();
}

void ChooseGoal(WindowHarness &h, const QString &goal) {
  const int row = h.Rows("ListBox1").indexOf(goal);
  QVERIFY2(row >= 0, qPrintable(goal));
  h.ClickRow("ListBox1", row);
  QCOMPARE(h.ActiveGoal(), goal);
}

// Presses Goal Achieved on `goal` and answers the congratulation.
void Achieve(WindowHarness &h, const QString &goal) {
  ChooseGoal(h, goal);
  h.Boxes().ExpectNotice();
  h.Click("GABtn");
  AW_VERIFY_DIALOGS(h.Boxes());
}

QStringList CompletedRows(WindowHarness &h) {
  h.ChooseTab(kCompleted);
  const QStringList rows = h.Window().Completed()->Rows();
  h.ChooseTab(kGoals);
  return rows;
}

} // namespace

class TestAchieved : public QObject {
  Q_OBJECT

private slots:
  void init() { QLocale::setDefault(QLocale(QLocale::English, QLocale::UnitedStates)); }
  void cleanup() { QLocale::setDefault(QLocale::c()); }

  // Every record of the goal becomes an "[O]" line where it stood; the goal Running, whose name
  // begins with the achieved one's, and Run in May keep every line; the completion line carries
  // today's date in the short form with four digits; nothing is saved until the page is left.
  void AchievingArchivesTheGoalsRecordsInPlace() {
    WindowHarness h(true, QDate(2008, 2, 14));
    h.StartWithUser("Anna", kProfile);
    const QByteArray fileBefore = h.FileBytes("Anna.gol");
    Achieve(h, "Run");
    const auto &box = h.Boxes().shown.last();
    QCOMPARE(box.text,
             QString("You have successfully moved your goal to the Completed Goals page"));
    QCOMPARE(box.caption, QString("CONGRATULATIONS!"));

    QCOMPARE(h.Rows("ListBox1"), QStringList({"Running"}));
    QCOMPARE(h.Rows("ListBox2"), QStringList({"1"}));
    QCOMPARE(h.ActiveGoal(), QString());
    for (const char *name : {"UpBtn", "DownBtn", "EditBtn", "DeleteBtn", "GABtn", "Button1"})
      QVERIFY2(!Enabled(h, name), name);
    // The selected-goal print command is left as it was.
    QVERIFY(Enabled(h, "PrintSelectedGoalandCriticalTasks1"));
    QCOMPARE(QApplication::focusWidget(), h.Find("Memo4"));
    QCOMPARE(h.FileBytes("Anna.gol"), fileBefore);

    QCOMPARE(h.StoreLines(), QStringList({
                                 "[O][G]G - Completed 1/2/2007",
                                 "[O][V][G]an old vision",
                                 "[O][D][Run]3/1/2008 7:54:20 PM",
                                 "[O][V][Run]I cross the line",
                                 "[V][Running]Every morning",
                                 "[O][R][Run]New watch",
                                 "[O][M][Run]Week one",
                                 "[O][I][Run][Week one]Buy shoes",
                                 "[O][K][Run][Week one][Buy shoes]",
                                 "[O][C][Run][Week one]Buy shoes",
                                 "[C][Running][Week one]Stretch",
                                 "[O][U][Run]I made it",
                                 "[O][X][Run]a tag of a later version",
                                 "[V][Run in May]Spring",
                                 "[O][G]Run - Completed 2/14/2008",
                             }));
    QCOMPARE(CompletedRows(h),
             QStringList({"G - Completed 1/2/2007", "Run - Completed 2/14/2008"}));
  }

  // A goal named after a tag letter matches the completion and archived lines at their fourth
  // character: they are archived already and must stay listed and unchanged.
  void GoalNamedAfterATagKeepsEarlierAchievements() {
    WindowHarness h(true, QDate(2008, 2, 14));
    h.StartWithUser("Anna", {"[O][G]Run - Completed 1/2/2007", "[O][V][Run]seen", "[G]G", "[G]V",
                             "[V][G]mine", "[V][V]also mine"});
    Achieve(h, "G");
    Achieve(h, "V");
    QCOMPARE(h.StoreLines(),
             QStringList({"[O][G]Run - Completed 1/2/2007", "[O][V][Run]seen", "[O][V][G]mine",
                          "[O][V][V]also mine", "[O][G]G - Completed 2/14/2008",
                          "[O][G]V - Completed 2/14/2008"}));
    QCOMPARE(CompletedRows(h), QStringList({"Run - Completed 1/2/2007", "G - Completed 2/14/2008",
                                            "V - Completed 2/14/2008"}));
  }

  // The same text achieved twice, on two days: two rows, each with its own date; the second
  // goal had no records, since the first one's were archived.
  void SameGoalAchievedTwice() {
    WindowHarness h(true, QDate(2008, 2, 14));
    h.StartWithUser("Anna", {"[G]Run", "[V][Run]first"});
    Achieve(h, "Run");
    h.Context().clock = [] { return QDate(2009, 11, 3); };
    h.InsertGoal("Run");
    Achieve(h, "Run");
    QCOMPARE(h.StoreLines(), QStringList({"[O][V][Run]first", "[O][G]Run - Completed 2/14/2008",
                                          "[O][G]Run - Completed 11/3/2009"}));
    QCOMPARE(CompletedRows(h),
             QStringList({"Run - Completed 2/14/2008", "Run - Completed 11/3/2009"}));
  }

  // Two rows of one text share their records: achieving the selected one removes only that row
  // and archives the shared records; the other row stays, with its marks, and no records.
  void TwoEqualRowsOnlyTheSelectedOneLeaves() {
    WindowHarness h;
    h.StartWithUser("Anna", {"[S][Run]smxxxx", "[G]Run", "[G]Swim", "[S][Run]xxxxxx", "[G]Run",
                             "[V][Run]shared"});
    h.ClickRow("ListBox1", 2);
    h.Boxes().ExpectNotice();
    h.Click("GABtn");
    AW_VERIFY_DIALOGS(h.Boxes());
    QCOMPARE(h.GoalRows(), QStringList({"Run:smxxxx", "Swim:xxxxxx"}));
    QCOMPARE(h.Rows("ListBox2"), QStringList({"1", "2"}));
    QVERIFY(h.StoreLines().contains("[O][V][Run]shared"));
  }

  // Without a selected row holding the active goal the button does nothing: no box, no line.
  void NothingWithoutTheSelectedActiveGoal() {
    WindowHarness h;
    h.StartWithUser("Anna", {"[G]Run", "[G]Swim", "[V][Run]mine"});
    const QStringList before = h.StoreLines();
    h.Window().Goals()->GABtnClick(); // nothing selected, no active goal
    ChooseGoal(h, "Run");
    h.Context().SetActiveGoal("Swim"); // the row and the active goal disagree
    h.Window().Goals()->GABtnClick();
    h.Window().Goals()->ClearSelection();
    h.Context().SetActiveGoal("Run"); // an active goal, no row selected
    h.Window().Goals()->GABtnClick();
    QCOMPARE(h.StoreLines(), before);
    QCOMPARE(h.Rows("ListBox1"), QStringList({"Run", "Swim"}));
    QVERIFY(h.Boxes().shown.isEmpty());
  }

  // Only "[O][G]" lines whose goal does not begin with "[" are listed.
  void CompletedPageListsOnlyCompletionLines() {
    WindowHarness h;
    h.StartWithUser("Anna", {"[O][G][x]", "[O][G]", "[O][V][Run]x", "[G]Run",
                             "[O][G]Run - Completed 1/2/2007", "[o][G]lower case",
                             "[O][G] blank first - Completed 1/3/2007"});
    QCOMPARE(CompletedRows(h),
             QStringList({"Run - Completed 1/2/2007", " blank first - Completed 1/3/2007"}));
    // Shown again, the rows are built again, not added twice; hidden, the list is empty.
    h.ChooseTab(kCompleted);
    h.ChooseTab(kCritical6);
    QCOMPARE(h.Find<QListWidget>("DoneListBox")->count(), 0);
    QCOMPARE(CompletedRows(h).size(), 2);
  }

  void NoCompletionLineNoRows() {
    WindowHarness h;
    h.StartWithUser("Anna", {"[G]Run", "[V][Run]x"});
    QCOMPARE(CompletedRows(h), QStringList());
  }

  // The congratulation speaks the language of the moment.
  void CongratulationInEachLanguage_data() {
    QTest::addColumn<QString>("code");
    QTest::addColumn<QString>("text");
    QTest::addColumn<QString>("caption");
    QTest::newRow("F") << "F"
                       << "Vous avez réussi à ajouter un but à votre tableau de succès"
                       << "Félicitations!";
    QTest::newRow("S") << "S"
                       << "Usted ha movido con éxito su meta a la página terminada de las metas"
                       << "¡cFelicitaciones!";
  }
  void CongratulationInEachLanguage() {
    QFETCH(QString, code);
    QFETCH(QString, text);
    QFETCH(QString, caption);
    WindowHarness h;
    h.StartWithUser("Anna", {"[G]Run"});
    if (code == "F")
      h.Window().French1Click();
    else
      h.Window().Spanish1Click();
    Achieve(h, "Run");
    QCOMPARE(h.Boxes().shown.last().text, text);
    QCOMPARE(h.Boxes().shown.last().caption, caption);
  }

  // After the close the file holds the completion and archived lines and no longer the goal's
  // "[G]" and "[S]" lines; the next start lists the achievement.
  void FileAfterCloseAndRestart() {
    WindowHarness h(true, QDate(2008, 2, 14));
    h.StartWithUser("Anna", {"[S][Run]smxxxx", "[G]Run", "[S][Swim]xxxxxx", "[G]Swim",
                             "[V][Run]I cross the line"});
    Achieve(h, "Run");
    QVERIFY(h.Close());
    QCOMPARE(h.ProfileLines("Anna"),
             QStringList({"[O][V][Run]I cross the line", "[O][G]Run - Completed 2/14/2008",
                          "[S][Swim]xxxxxx", "[G]Swim"}));
    h.Start();
    h.ChooseUser("Anna");
    QCOMPARE(h.Rows("ListBox1"), QStringList({"Swim"}));
    QCOMPARE(CompletedRows(h), QStringList({"Run - Completed 2/14/2008"}));
    // Typed again, the goal starts without records.
    h.InsertGoal("Run");
    ChooseGoal(h, "Run");
    h.ChooseTab(1);
    QCOMPARE(h.TextOf("VisMemo"), QString());
  }
};

QTEST_MAIN(TestAchieved)
#include "test_achieved.moc"
