// Entries and lines known by what they are, not by their words, and nothing of one user left for
// the next: a task edit that renames a completed idea keeps its tick, a half-typed idea stays
// with its user, a session or a user named like a create entry is a session or a user. Each
// checked in the window, with the file read back after a page change and after a restart.

#include <QComboBox>
#include <QLineEdit>
#include <QTest>

#include "app/page_control.h"
#include "pages/mastermind/mastermind_page.h"
#include "tests/support/window_harness.h"

using namespace aimwright;
using aimwright::testing::WindowHarness;

namespace {

constexpr int kGoals = 0, kVisions = 1, kMastermind = 3, kCritical6 = 4;

// The idea list as shown, "+" in front of a ticked idea.
QStringList Ideas(WindowHarness &h) {
  QStringList shown;
  for (const IdeaItem &item : h.Window().Mastermind()->Ideas())
    shown << (item.ticked ? "+" : "") + item.text;
  return shown;
}

// After a restart: Anna chosen, `goal` made active, the Mastermind 20 page shown.
void RestartOnMastermind(WindowHarness &h, const QString &goal) {
  QVERIFY(h.Close());
  h.Start();
  h.ChooseUser("Anna");
  h.ClickRow("ListBox1", h.Rows("ListBox1").indexOf(goal));
  h.ChooseTab(kMastermind);
}

} // namespace

class TestEntryIdentity : public QObject {
  Q_OBJECT

private slots:
  void taskEditKeepsTheTickOfAnEqualIdea();
  void halfTypedIdeaStaysWithItsUser_data();
  void halfTypedIdeaStaysWithItsUser();
  void sessionNamedLikeTheCreateEntryIsKept_data();
  void sessionNamedLikeTheCreateEntryIsKept();
  void userNamedLikeACreateEntryOpens_data();
  void userNamedLikeACreateEntryOpens();
};

void TestEntryIdentity::taskEditKeepsTheTickOfAnEqualIdea() {
  WindowHarness h;
  h.StartWithUser("Anna", {"[S][Run]xxxxxx", "[G]Run", "[M][Run]Week one", "[M][Run]Week two",
                           "[I][Run][Week one]Buy shoes", "[K][Run][Week one][Buy shoes]",
                           "[I][Run][Week two]Buy shoes", "[C][Run][Week two]Buy shoes",
                           "[K][Run][Week three][Buy shoes]"});
  h.ClickRow("ListBox1", 0);
  h.ChooseTab(kCritical6);
  h.ClickRow("C6CheckListBox", 0);
  h.Boxes().ExpectInput("Buy trail shoes");
  h.Click("C6EditBtn"); // saves
  const QStringList file = h.ProfileLines("Anna");
  for (const char *line : {"[I][Run][Week one]Buy trail shoes",
                           "[K][Run][Week one][Buy trail shoes]",
                           "[I][Run][Week two]Buy trail shoes",
                           "[C][Run][Week two]Buy trail shoes"})
    QVERIFY2(file.contains(line), line);
  QVERIFY(!file.contains("[K][Run][Week one][Buy shoes]"));
  // A completion line with no idea of that session renamed is not the edit's to change.
  QVERIFY(file.contains("[K][Run][Week three][Buy shoes]"));

  RestartOnMastermind(h, "Run");
  h.PickSession("Week one");
  QCOMPARE(Ideas(h), QStringList{"+Buy trail shoes"});
  h.PickSession("Week two");
  QCOMPARE(Ideas(h), QStringList{"[C]Buy trail shoes"});
  QVERIFY(h.Boxes().VerifyAllConsumed());
}

void TestEntryIdentity::halfTypedIdeaStaysWithItsUser_data() {
  QTest::addColumn<QString>("change");
  QTest::newRow("create a user") << "create";
  QTest::newRow("choose a user") << "choose";
  QTest::newRow("Delete User") << "delete";
  QTest::newRow("Clear ALL Profiles") << "clear";
}

void TestEntryIdentity::halfTypedIdeaStaysWithItsUser() {
  QFETCH(QString, change);
  WindowHarness h;
  QVERIFY(h.WriteFile("Ben.gol", aimwright::testing::Crlf(
                                     {"[S][Swim]xxxxxx", "[G]Swim", "[M][Swim]Week one"})));
  h.StartWithUser("Anna", {"[S][Run]xxxxxx", "[G]Run", "[M][Run]Week one"});
  h.ClickRow("ListBox1", 0);
  h.ChooseTab(kMastermind);
  h.PickSession("Week one");
  h.TypeInto("MMMemo", "secret plan"); // not inserted
  h.ChooseTab(kGoals);
  if (change == "create") {
    h.CreateUser("Ben2");
  } else if (change == "choose") {
    h.ChooseUser("Ben");
  } else {
    h.Boxes().ExpectQuestion(Dialogs::Answer::Yes);
    h.Click(change == "delete" ? "DeleteUser" : "DeleteProfiles");
    h.CreateUser("Ben2");
  }
  QCOMPARE(h.Find<QLineEdit>("MMMemo")->text(), QString());
  // The next user's page and file never see it.
  h.InsertGoal("Climb");
  h.ClickRow("ListBox1", h.Rows("ListBox1").indexOf("Climb"));
  h.ChooseTab(kMastermind);
  QCOMPARE(h.Find<QLineEdit>("MMMemo")->text(), QString());
  h.ChooseTab(kVisions);
  const QString next = h.Context().CurrentUser();
  QVERIFY(h.Close());
  const QByteArray file = h.FileBytes(next + ".gol");
  QVERIFY2(!file.contains("secret plan"), file.constData());
  QVERIFY(h.Boxes().VerifyAllConsumed());
}

void TestEntryIdentity::sessionNamedLikeTheCreateEntryIsKept_data() {
  QTest::addColumn<QString>("session");
  QTest::newRow("this language's create entry") << "New Mastermind Session";
  QTest::newRow("another language's create entry") << "Nouvelle session Mastermind";
  QTest::newRow("this language's prompt") << "Select Session...";
}

void TestEntryIdentity::sessionNamedLikeTheCreateEntryIsKept() {
  QFETCH(QString, session);
  WindowHarness h;
  h.StartWithUser("Anna", {"[S][Run]xxxxxx", "[G]Run", "[M][Run]" + session,
                           "[I][Run][" + session + "]Stretch"});
  h.ClickRow("ListBox1", 0);
  h.ChooseTab(kMastermind);
  // Chosen from the list it is a session: its ideas show, no name box opens.
  auto *box = h.Find<QComboBox>("MMName");
  const int index = h.Window().Mastermind()->SessionIndex(session);
  QVERIFY(index >= 0);
  box->setCurrentIndex(index);
  emit box->activated(index);
  QApplication::processEvents();
  QCOMPARE(Ideas(h), QStringList{"Stretch"});
  // A language switch keeps it chosen.
  h.Click("French1");
  QCOMPARE(h.Window().Mastermind()->SessionBoxText(), session);
  h.Click("English1");
  h.ChooseTab(kGoals); // stores the session names
  QVERIFY(h.ProfileLines("Anna").contains("[M][Run]" + session));
  RestartOnMastermind(h, "Run");
  QVERIFY(h.ProfileLines("Anna").contains("[M][Run]" + session));
  h.Window().Mastermind()->MMNameClick(h.Window().Mastermind()->SessionIndex(session));
  QCOMPARE(Ideas(h), QStringList{"Stretch"});
  QVERIFY(h.Boxes().VerifyAllConsumed());
}

void TestEntryIdentity::userNamedLikeACreateEntryOpens_data() {
  QTest::addColumn<QString>("code");
  QTest::addColumn<QString>("user");
  QTest::newRow("English, New User") << "E" << "New User";
  QTest::newRow("English, Nuevo Usuario") << "E" << "Nuevo Usuario";
  QTest::newRow("French, New User") << "F" << "New User";
  QTest::newRow("English, the prompt") << "E" << "Select User";
}

void TestEntryIdentity::userNamedLikeACreateEntryOpens() {
  QFETCH(QString, code);
  QFETCH(QString, user);
  WindowHarness h;
  QVERIFY(h.WriteFile("qor.ini", code.toLatin1()));
  QVERIFY(h.WriteFile(user + ".gol", aimwright::testing::Crlf({"[S][Run]xxxxxx", "[G]Run"})));
  h.Start();
  h.ChooseUser(user); // no new-user box: that user opens
  QCOMPARE(h.Context().CurrentUser(), user);
  QCOMPARE(h.GoalRows(), QStringList{"Run:xxxxxx"});
  h.InsertGoal("Swim");
  h.ChooseTab(kVisions);
  // A language switch leaves the user as it is.
  h.Click(code == "E" ? "French1" : "English1");
  h.ChooseTab(kGoals);
  QVERIFY(h.UserBoxIndex(user, false) >= 0);
  QCOMPARE(h.Context().CurrentUser(), user);
  QVERIFY(h.Close());
  h.Start();
  h.ChooseUser(user);
  QCOMPARE(h.GoalRows(), QStringList({"Run:xxxxxx", "Swim:xxxxxx"}));
  // Delete User works on it as on any user.
  h.Boxes().ExpectQuestion(Dialogs::Answer::Yes);
  h.Click("DeleteUser");
  QVERIFY(!QFile::exists(h.PathOf(user + ".gol")));
  QVERIFY(h.Boxes().VerifyAllConsumed());
}

QTEST_MAIN(TestEntryIdentity)
#include "test_entry_identity.moc"
