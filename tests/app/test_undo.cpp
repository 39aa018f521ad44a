// Edit, Undo and Redo as a person meets them: each command, then Undo, gives the file byte for
// byte as before it; Redo gives it as after; the menu names the step in the user's language;
// the keys act outside text fields and leave a field's own undo alone.

#include <QAction>
#include <QApplication>
#include <QLineEdit>
#include <QListWidget>
#include <QTest>

#include <functional>

#include "app/page_control.h"
#include "tests/support/window_harness.h"

using namespace aimwright;
using aimwright::testing::WindowHarness;
using Answer = Dialogs::Answer;

namespace {

const QStringList kAnna = {"[S][Run]s-a---",
                           "[G]Run",
                           "[S][Swim]------",
                           "[G]Swim",
                           "[D][Run]12/31/2027",
                           "[V][Run]Cross the line",
                           "[M][Run]Week one",
                           "[I][Run][Week one]Buy shoes",
                           "[C][Run][Week one]Buy shoes",
                           "[U][Run]It felt great"};

using Command = std::function<void(WindowHarness &)>;

// The profile as the file holds it now: what the pages hold is saved first.
QByteArray Saved(WindowHarness &h) {
  h.Context().SaveProfile();
  return h.FileBytes("Anna.gol");
}

void Undo(WindowHarness &h) {
  h.OpenMenu("Edit2");
  QVERIFY(h.Action("Undo1")->isEnabled());
  h.Action("Undo1")->trigger();
}

void Redo(WindowHarness &h) {
  h.OpenMenu("Edit2");
  QVERIFY(h.Action("Redo1")->isEnabled());
  h.Action("Redo1")->trigger();
}

} // namespace

Q_DECLARE_METATYPE(Command)

class TestUndo : public QObject {
  Q_OBJECT

private slots:
  void eachCommandUndoneAndRedone_data();
  void eachCommandUndoneAndRedone();
  void menuNamesTheStepInEachLanguage_data();
  void menuNamesTheStepInEachLanguage();
  void keysOutsideAndInsideATextField();
  void aNewCommandDropsRedoAndAUserChangeClearsAll();
};

void TestUndo::eachCommandUndoneAndRedone_data() {
  QTest::addColumn<Command>("command");
  QTest::addColumn<int>("pageAfterUndo");
  QTest::addColumn<QString>("selectedAfterUndo"); // list:text, or nothing
  QTest::newRow("delete a goal") << Command([](WindowHarness &h) {
    h.ClickRow("ListBox1", 0);
    h.Boxes().ExpectQuestion(Answer::Yes);
    h.Click("DeleteBtn");
  }) << 0 << "ListBox1:Run";
  QTest::newRow("achieve a goal") << Command([](WindowHarness &h) {
    h.ClickRow("ListBox1", 0);
    h.Boxes().ExpectNotice();
    h.Click("GABtn");
  }) << 0 << "ListBox1:Run";
  QTest::newRow("rename a goal") << Command([](WindowHarness &h) {
    h.ClickRow("ListBox1", 0);
    h.Boxes().ExpectInput("Run far");
    h.Click("EditBtn");
  }) << 0 << "ListBox1:Run";
  QTest::newRow("insert a goal") << Command([](WindowHarness &h) { h.InsertGoal("Climb"); }) << 0
                                 << QString();
  QTest::newRow("move a goal") << Command([](WindowHarness &h) {
    h.ClickRow("ListBox1", 1);
    h.Click("UpBtn");
  }) << 0 << "ListBox1:Swim";
  QTest::newRow("a SMART mark") << Command([](WindowHarness &h) { h.ToggleMark(1, 1); }) << 0
                                << "ListBox1:Swim";
  QTest::newRow("a vision typed and the page left") << Command([](WindowHarness &h) {
    h.ClickRow("ListBox1", 0);
    h.ChooseTab(1);
    h.TypeInto("VisMemo", " and smile");
    h.ChooseTab(0);
  }) << 1 << QString();
  QTest::newRow("an idea added") << Command([](WindowHarness &h) {
    h.ClickRow("ListBox1", 0);
    h.ChooseTab(3);
    h.PickSession("Week one");
    h.TypeInto("MMMemo", "Join a club");
    h.Click("Button3");
  }) << 3 << QString();
  QTest::newRow("a task completed") << Command([](WindowHarness &h) {
    h.ClickRow("ListBox1", 0);
    h.ChooseTab(4);
    h.ClickRow("C6CheckListBox", 0);
    h.Boxes().ExpectQuestion(Answer::Yes);
    h.Click("Button6");
  }) << 4 << "C6CheckListBox:Buy shoes";
}

void TestUndo::eachCommandUndoneAndRedone() {
  QFETCH(Command, command);
  QFETCH(int, pageAfterUndo);
  WindowHarness h;
  h.StartWithUser("Anna", kAnna);
  const QByteArray before = Saved(h);
  command(h);
  QVERIFY2(h.Boxes().VerifyAllConsumed(), qPrintable(h.Boxes().Report()));
  const QByteArray after = Saved(h);
  QVERIFY(after != before);

  Undo(h);
  QCOMPARE(h.FileBytes("Anna.gol"), before);
  QCOMPARE(Saved(h), before);
  QCOMPARE(h.Find<PageControl>("PageControl1")->ShownIndex(), pageAfterUndo);
  QFETCH(QString, selectedAfterUndo);
  if (!selectedAfterUndo.isEmpty()) {
    QListWidget *list = h.Find<QListWidget>(selectedAfterUndo.section(u':', 0, 0));
    QVERIFY(list && list->currentItem());
    QVERIFY2(list->currentItem()->text().endsWith(selectedAfterUndo.section(u':', 1)),
             qPrintable(list->currentItem()->text()));
  }
  Redo(h);
  QCOMPARE(Saved(h), after);
  Undo(h);
  QCOMPARE(Saved(h), before);
}

void TestUndo::menuNamesTheStepInEachLanguage_data() {
  QTest::addColumn<QString>("code");
  QTest::addColumn<QString>("undo");
  QTest::addColumn<QString>("redo");
  QTest::newRow("English") << "E"
                           << "&Undo Delete Goal \"Run\""
                           << "&Redo";
  QTest::newRow("French") << "F" << QString::fromUtf8("&Annuler l'effacement du but « Run »")
                          << QString::fromUtf8("&Rétablir");
  QTest::newRow("Spanish") << "S"
                           << "&Deshacer Borrar meta \"Run\""
                           << "&Rehacer";
}

void TestUndo::menuNamesTheStepInEachLanguage() {
  QFETCH(QString, code);
  QFETCH(QString, undo);
  QFETCH(QString, redo);
  WindowHarness h;
  h.StartWithUser("Anna", kAnna);
  h.SwitchLanguage(code);
  h.OpenMenu("Edit2");
  QVERIFY(!h.Action("Undo1")->isEnabled());
  h.ClickRow("ListBox1", 0);
  h.Boxes().ExpectQuestion(Answer::Yes);
  h.Click("DeleteBtn");
  h.OpenMenu("Edit2");
  QCOMPARE(h.Action("Undo1")->text(), undo);
  QCOMPARE(h.Action("Redo1")->text(), redo);
  QVERIFY(!h.Action("Redo1")->isEnabled());
  Undo(h);
  h.OpenMenu("Edit2");
  QCOMPARE(h.Action("Redo1")->text(), QString(redo + undo.mid(undo.indexOf(u' '))));
  QVERIFY(h.Action("Redo1")->isEnabled());
}

void TestUndo::keysOutsideAndInsideATextField() {
  WindowHarness h;
  h.StartWithUser("Anna", kAnna);
  const QByteArray before = Saved(h);
  h.ClickRow("ListBox1", 0);
  h.Boxes().ExpectQuestion(Answer::Yes);
  h.Click("DeleteBtn");
  QCOMPARE(h.Rows("ListBox1"), QStringList{"Swim"});

  // In the goal entry, Ctrl+Z is the field's own: the text typed goes, the goal stays deleted.
  auto *entry = h.Find<QLineEdit>("Memo4");
  entry->setFocus();
  QTest::keyClicks(entry, "Climb");
  QTest::keyClick(entry, Qt::Key_Z, Qt::ControlModifier);
  QCOMPARE(entry->text(), QString());
  QCOMPARE(h.Rows("ListBox1"), QStringList{"Swim"});

  // On the goal list the keys reach the profile: the goal comes back, selected; Ctrl+Y and
  // Ctrl+Shift+Z take it away again.
  auto *list = h.Find<QListWidget>("ListBox1");
  list->setFocus();
  QTest::keyClick(list, Qt::Key_Z, Qt::ControlModifier);
  QCOMPARE(h.Rows("ListBox1"), QStringList({"Run", "Swim"}));
  QCOMPARE(h.ActiveGoal(), QString("Run"));
  QCOMPARE(h.FileBytes("Anna.gol"), before);
  list->setFocus();
  QTest::keyClick(list, Qt::Key_Y, Qt::ControlModifier);
  QCOMPARE(h.Rows("ListBox1"), QStringList{"Swim"});
  list->setFocus();
  QTest::keyClick(list, Qt::Key_Z, Qt::ControlModifier);
  list->setFocus();
  QTest::keyClick(list, Qt::Key_Z, Qt::ControlModifier | Qt::ShiftModifier);
  QCOMPARE(h.Rows("ListBox1"), QStringList{"Swim"});
}

void TestUndo::aNewCommandDropsRedoAndAUserChangeClearsAll() {
  WindowHarness h;
  QVERIFY(h.WriteFile("Ben.gol", "[G]Ski\r\n"));
  h.StartWithUser("Anna", kAnna);
  h.InsertGoal("Climb");
  h.InsertGoal("Dive");
  Undo(h);
  QCOMPARE(h.Rows("ListBox1"), QStringList({"Run", "Swim", "Climb"}));
  h.InsertGoal("Row");
  h.OpenMenu("Edit2");
  QVERIFY(!h.Action("Redo1")->isEnabled());
  QCOMPARE(h.Action("Undo1")->text(), QString("&Undo Add Goal \"Row\""));

  h.ChooseUser("Ben");
  h.OpenMenu("Edit2");
  QVERIFY(!h.Action("Undo1")->isEnabled());
  QVERIFY(!h.Action("Redo1")->isEnabled());
}

QTEST_MAIN(TestUndo)
#include "test_undo.moc"
