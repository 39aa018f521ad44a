// One person's road through every page that exists, by mouse and keyboard, with the file checked
// on the way and after a restart: what each page does alone is tested beside the page.

#include <QComboBox>
#include <QDateEdit>
#include <QListWidget>
#include <QLocale>
#include <QTest>

#include "app/page_control.h"
#include "pages/critical6/critical6_page.h"
#include "pages/mastermind/mastermind_page.h"
#include "tests/support/window_harness.h"

using namespace aimwright;
using aimwright::testing::WindowHarness;

namespace {

constexpr int kGoals = 0, kVisions = 1, kRewards = 2, kMastermind = 3, kCritical6 = 4, kStories = 5;

void PickSession(WindowHarness &h, const QString &text) {
  auto *box = h.Find<QComboBox>("MMName");
  const int index = box->findText(text, Qt::MatchExactly | Qt::MatchCaseSensitive);
  QVERIFY2(index >= 0, qPrintable(text));
  box->setCurrentIndex(index);
  emit box->activated(index);
  QApplication::processEvents();
}

QStringList Ideas(WindowHarness &h) {
  QStringList shown;
  for (const IdeaItem &item : h.Window().Mastermind()->Ideas())
    shown << (item.ticked ? "+" : "") + item.text;
  return shown;
}

QStringList Sorted(QStringList lines) {
  lines.sort();
  return lines;
}

} // namespace

class TestWalkthrough : public QObject {
  Q_OBJECT

private slots:
  // Date texts as a United States system writes them.
  void initTestCase() { QLocale::setDefault(QLocale(QLocale::English, QLocale::UnitedStates)); }
  void annaPlansAMarathon();
};

void TestWalkthrough::annaPlansAMarathon() {
  WindowHarness h(/*dataDirExists=*/false);
  h.Start();
  h.CreateUser("Anna");
  h.InsertGoal("Run a marathon");
  h.InsertGoal("Swim");
  h.ClickRow("ListBox1", 0);
  h.ToggleMark(1, 0);
  h.ToggleMark(2, 0);

  h.ChooseTab(kVisions);
  QVERIFY(h.PickDate(QDate(2027, 4, 18)));
  h.TypeInto("VisMemo", "Crossing the line\nsmiling");
  h.ChooseTab(kRewards);
  h.TypeInto("RewMemo", "A week by the sea");

  // The Goals page's button opens the brainstorm; a new session, two ideas.
  h.ChooseTab(kGoals);
  h.Click("Button1");
  QCOMPARE(h.Window().Pages()->ShownIndex(), kMastermind);
  h.Boxes().ExpectInput("Week one");
  PickSession(h, h.Context().language.NewSessionEntry);
  h.TypeInto("MMMemo", "Buy shoes\n"); // Enter inserts
  h.TypeInto("MMMemo", "Join a club");
  h.Click("Button3");
  QCOMPARE(Ideas(h), QStringList({"Buy shoes", "Join a club"}));
  // "Buy shoes" goes to the Critical 6 list.
  h.ClickRow("MMCheckList", 0);
  h.Boxes().ExpectNotice(); // "Idea Added"
  h.Click("Button4");
  AW_VERIFY_DIALOGS(h.Boxes());
  QCOMPARE(h.Boxes().shown.last().caption, QString("Idea Added"));

  // Critical 6 lists it; completing it marks the idea done.
  h.ChooseTab(kCritical6);
  QCOMPARE(h.Window().Critical6()->Tasks(), QStringList{"Buy shoes"});
  h.ClickRow("C6CheckListBox", 0);
  h.Boxes().ExpectQuestion(Dialogs::Answer::Yes);
  h.Click("Button6");
  AW_VERIFY_DIALOGS(h.Boxes());
  QCOMPARE(h.Window().Critical6()->Tasks(), QStringList());
  h.ChooseTab(kMastermind);
  PickSession(h, "Week one");
  QCOMPARE(Ideas(h), QStringList({"+Buy shoes", "Join a club"}));

  h.ChooseTab(kStories);
  h.TypeInto("Memo2", "It changed my mornings.");

  // Closing on the stories page keeps everything; the next start reads it all back.
  QVERIFY(h.Close());
  const QStringList expected = {
      "[S][Run a marathon]smxxxx",
      "[G]Run a marathon",
      "[S][Swim]xxxxxx",
      "[G]Swim",
      "[D][Run a marathon]4/18/2027 7:54:20 PM",
      "[V][Run a marathon]Crossing the line",
      "[V][Run a marathon]smiling",
      "[R][Run a marathon]A week by the sea",
      "[M][Run a marathon]Week one",
      "[I][Run a marathon][Week one]Buy shoes",
      "[I][Run a marathon][Week one]Join a club",
      "[K][Run a marathon][Week one][Buy shoes]",
      "[U][Run a marathon]It changed my mornings.",
  };
  QCOMPARE(Sorted(h.ProfileLines("Anna")), Sorted(expected));

  h.Start();
  h.ChooseUser("Anna");
  QCOMPARE(h.GoalRows(), QStringList({"Run a marathon:smxxxx", "Swim:xxxxxx"}));
  h.ClickRow("ListBox1", 0);
  h.ChooseTab(kVisions);
  QCOMPARE(h.Find<QDateEdit>("DateTimePicker1")->date(), QDate(2027, 4, 18));
  QCOMPARE(h.TextOf("VisMemo"), QString("Crossing the line\nsmiling"));
  h.ChooseTab(kMastermind);
  PickSession(h, "Week one");
  QCOMPARE(Ideas(h), QStringList({"+Buy shoes", "Join a club"}));
  h.ChooseTab(kStories);
  QCOMPARE(h.TextOf("Memo2"), QString("It changed my mornings."));
  AW_VERIFY_DIALOGS(h.Boxes());
}

QTEST_MAIN(TestWalkthrough)
#include "test_walkthrough.moc"
