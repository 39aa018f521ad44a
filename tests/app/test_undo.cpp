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
#include "pages/mastermind/mastermind_page.h"
#include "tests/support/window_harness.h"

using namespace aimwright;
using aimwright::testing::WindowHarness;
using Answer = Dialogs::Answer;

namespace {

// Written as the program writes it: the pages hold these lines in this very form.
const QStringList kAnna = {"[S][Run]sxaxxx",
                           "[G]Run",
                           "[S][Swim]xxxxxx",
                           "[G]Swim",
                           "[D][Run]12/31/2027",
                           "[V][Run]Cross the line",
                           "[M][Run]Week one",
                           "[I][Run][Week one]Buy shoes",
                           "[I][Run][Week one]Join a club",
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

// A key pressed where the keyboard is, as a person presses it (the window must be active for
// its commands' keys to reach it).
void Press(Qt::Key key, Qt::KeyboardModifiers modifiers = Qt::NoModifier) {
  QWidget *target = QApplication::focusWidget();
  QVERIFY(target);
  QTest::keyClick(target, key, modifiers);
}

constexpr Qt::KeyboardModifiers kCtrlShift = Qt::ControlModifier | Qt::ShiftModifier;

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
  void keysWalkThroughTheGoalsAdded();
  void typingInAFieldIsUndoneBeforeTheSteps_data();
  void typingInAFieldIsUndoneBeforeTheSteps();
  void aNewCommandDropsRedoAndAUserChangeClearsAll();
  void anIdeaHalfTypedLeavesNothingToUndoForTheNextUser();
};

// Each command from where a person gives it: `reach` goes there (what the pages hold on the way
// is saved, as the page changes save it), and the file then is the one Undo must give back.
void TestUndo::eachCommandUndoneAndRedone_data() {
  QTest::addColumn<Command>("reach");
  QTest::addColumn<Command>("command");
  QTest::addColumn<int>("pageAfterUndo");
  QTest::addColumn<QString>("selectedAfterUndo"); // list:text, or nothing
  QTest::addColumn<QString>("sessionAfterUndo");  // the session chosen, or nothing
  const Command none = [](WindowHarness &) {};
  const Command runChosen = [](WindowHarness &h) { h.ClickRow("ListBox1", 0); };
  const Command onVisions = [](WindowHarness &h) {
    h.ClickRow("ListBox1", 0);
    h.ChooseTab(1);
  };
  const Command inWeekOne = [](WindowHarness &h) {
    h.ClickRow("ListBox1", 0);
    h.ChooseTab(3);
    h.PickSession("Week one");
  };
  const Command ideaChosen = [inWeekOne](WindowHarness &h) {
    inWeekOne(h);
    h.ClickRow("MMCheckList", 0);
  };
  const Command onCritical6 = [](WindowHarness &h) {
    h.ClickRow("ListBox1", 0);
    h.ChooseTab(4);
  };
  QTest::newRow("delete a goal") << runChosen << Command([](WindowHarness &h) {
    h.Boxes().ExpectQuestion(Answer::Yes);
    h.Click("DeleteBtn");
  }) << 0 << "ListBox1:Run" << QString();
  QTest::newRow("achieve a goal") << runChosen << Command([](WindowHarness &h) {
    h.Boxes().ExpectNotice();
    h.Click("GABtn");
  }) << 0 << "ListBox1:Run" << QString();
  QTest::newRow("rename a goal") << runChosen << Command([](WindowHarness &h) {
    h.Boxes().ExpectInput("Run far");
    h.Click("EditBtn");
  }) << 0 << "ListBox1:Run" << QString();
  QTest::newRow("insert a goal") << none << Command([](WindowHarness &h) { h.InsertGoal("Climb"); })
                                 << 0 << QString() << QString();
  QTest::newRow("move a goal") << none << Command([](WindowHarness &h) {
    h.ClickRow("ListBox1", 1);
    h.Click("UpBtn");
  }) << 0 << "ListBox1:Swim" << QString();
  QTest::newRow("a SMART mark") << none << Command([](WindowHarness &h) { h.ToggleMark(1, 1); })
                                << 0 << "ListBox1:Swim" << QString();
  QTest::newRow("a vision typed and the page left") << onVisions << Command([](WindowHarness &h) {
    h.TypeInto("VisMemo", " and smile");
    h.ChooseTab(0);
  }) << 1 << QString() << QString();
  QTest::newRow("an idea added") << inWeekOne << Command([](WindowHarness &h) {
    h.TypeInto("MMMemo", "Find a coach");
    h.Click("Button3");
  }) << 3 << QString() << "Week one";
  QTest::newRow("an idea completed") << ideaChosen << Command([](WindowHarness &h) {
    h.Boxes().ExpectQuestion(Answer::Yes);
    h.Click("Button5");
  }) << 3 << "MMCheckList:Buy shoes"
                                     << "Week one";
  QTest::newRow("an idea moved") << ideaChosen
                                 << Command([](WindowHarness &h) { h.Click("MMDownBtn"); }) << 3
                                 << "MMCheckList:Buy shoes"
                                 << "Week one";
  QTest::newRow("an idea sent to the Critical 6 list")
      << inWeekOne << Command([](WindowHarness &h) {
           h.ClickRow("MMCheckList", 1);
           h.Boxes().ExpectNotice();
           h.Click("Button4");
         })
      << 3 << "MMCheckList:Join a club"
      << "Week one";
  QTest::newRow("a task completed") << onCritical6 << Command([](WindowHarness &h) {
    h.ClickRow("C6CheckListBox", 0);
    h.Boxes().ExpectQuestion(Answer::Yes);
    h.Click("Button6");
  }) << 4 << "C6CheckListBox:Buy shoes"
                                    << QString();
}

void TestUndo::eachCommandUndoneAndRedone() {
  QFETCH(Command, reach);
  QFETCH(Command, command);
  QFETCH(int, pageAfterUndo);
  WindowHarness h;
  h.StartWithUser("Anna", kAnna);
  reach(h);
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
    QVERIFY(list->currentItem()->isSelected());
    QVERIFY2(list->currentItem()->text().endsWith(selectedAfterUndo.section(u':', 1)),
             qPrintable(list->currentItem()->text()));
    // The keyboard is where the change shows.
    QCOMPARE(h.Window().focusWidget(), list);
  }
  QFETCH(QString, sessionAfterUndo);
  if (!sessionAfterUndo.isEmpty()) {
    QCOMPARE(h.Window().Mastermind()->LoadedSession(), sessionAfterUndo);
    QCOMPARE(h.Window().Mastermind()->SessionBoxText(), sessionAfterUndo);
  }
  Redo(h);
  QCOMPARE(h.FileBytes("Anna.gol"), after);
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

// Goals added by typing and Enter come out one Ctrl+Z at a time and back with Ctrl+Shift+Z,
// from the goal field emptied by Enter as from the list; each key leaves the keyboard on the
// list, and typing in the field is undone first, by the field.
void TestUndo::keysWalkThroughTheGoalsAdded() {
  WindowHarness h;
  h.StartWithUser("Anna", kAnna);
  h.Window().activateWindow();
  QVERIFY(QTest::qWaitForWindowActive(&h.Window()));
  auto *entry = h.Find<QLineEdit>("Memo4");
  auto *list = h.Find<QListWidget>("ListBox1");
  QList<QByteArray> files{Saved(h)};
  entry->setFocus();
  for (const char *goal : {"Climb", "Dive", "Row"}) {
    QTest::keyClicks(QApplication::focusWidget(), QString::fromLatin1(goal));
    Press(Qt::Key_Return);
    files << Saved(h);
  }
  QCOMPARE(h.Rows("ListBox1"), QStringList({"Run", "Swim", "Climb", "Dive", "Row"}));
  QCOMPARE(QApplication::focusWidget(), entry);

  for (int back = 2; back >= 0; --back) {
    Press(Qt::Key_Z, Qt::ControlModifier);
    QCOMPARE(h.FileBytes("Anna.gol"), files[back]);
    QCOMPARE(entry->text(), QString());
    QCOMPARE(QApplication::focusWidget(), list);
  }
  QCOMPARE(h.Rows("ListBox1"), QStringList({"Run", "Swim"}));

  entry->setFocus();
  Press(Qt::Key_Z, kCtrlShift);
  QCOMPARE(h.FileBytes("Anna.gol"), files[1]);
  QCOMPARE(QApplication::focusWidget(), list);
  Press(Qt::Key_Z, kCtrlShift);
  QCOMPARE(h.FileBytes("Anna.gol"), files[2]);
  QCOMPARE(h.Rows("ListBox1"), QStringList({"Run", "Swim", "Climb", "Dive"}));
  QCOMPARE(entry->text(), QString());

  entry->setFocus();
  QTest::keyClicks(entry, "Ski");
  Press(Qt::Key_Z, Qt::ControlModifier);
  QCOMPARE(entry->text(), QString());
  QCOMPARE(h.FileBytes("Anna.gol"), files[2]);
  QCOMPARE(QApplication::focusWidget(), entry);
  // Its typing undone, the field has nothing more of its own: the next Ctrl+Z is the window's,
  // while Ctrl+Shift+Z still brings the typing back.
  Press(Qt::Key_Z, kCtrlShift);
  QCOMPARE(entry->text(), QString("Ski"));
  Press(Qt::Key_Z, Qt::ControlModifier);
  QCOMPARE(entry->text(), QString());
  Press(Qt::Key_Z, Qt::ControlModifier);
  QCOMPARE(h.FileBytes("Anna.gol"), files[1]);
  QCOMPARE(h.Rows("ListBox1"), QStringList({"Run", "Swim", "Climb"}));
}

// Every kind of text field: its own typing first, then the window's step, by the same key.
void TestUndo::typingInAFieldIsUndoneBeforeTheSteps_data() {
  QTest::addColumn<Command>("reach");
  QTest::addColumn<QString>("field");
  QTest::newRow("the goal field") << Command([](WindowHarness &) {}) << "Memo4";
  QTest::newRow("a vision's text") << Command([](WindowHarness &h) {
    h.ClickRow("ListBox1", 1);
    h.ChooseTab(1);
  }) << "VisMemo";
  QTest::newRow("the new idea field") << Command([](WindowHarness &h) {
    h.ClickRow("ListBox1", 0);
    h.ChooseTab(3);
    h.PickSession("Week one");
  }) << "MMMemo";
}

void TestUndo::typingInAFieldIsUndoneBeforeTheSteps() {
  QFETCH(Command, reach);
  QFETCH(QString, field);
  WindowHarness h;
  h.StartWithUser("Anna", kAnna);
  h.Window().activateWindow();
  QVERIFY(QTest::qWaitForWindowActive(&h.Window()));
  const QByteArray before = Saved(h);
  h.ToggleMark(1, 0); // a step, on the Goals page
  reach(h);
  QWidget *edit = h.Find(field);
  edit->setFocus();
  const QString held = h.TextOf(field);
  QTest::keyClicks(edit, "xyz");
  Press(Qt::Key_Z, Qt::ControlModifier);
  QCOMPARE(h.TextOf(field), held);
  h.OpenMenu("Edit2");
  QVERIFY(!h.Action("Redo1")->isEnabled()); // the step is still to undo
  edit->setFocus();
  Press(Qt::Key_Z, Qt::ControlModifier);
  QCOMPARE(Saved(h), before);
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

// The new-idea field is emptied at a user change: Ctrl+Z there must not bring the previous
// user's typing back to the next user.
void TestUndo::anIdeaHalfTypedLeavesNothingToUndoForTheNextUser() {
  WindowHarness h;
  QVERIFY(h.WriteFile("Ben.gol", "[G]Ski\r\n"));
  h.StartWithUser("Anna", kAnna);
  h.ClickRow("ListBox1", 0);
  h.ChooseTab(3);
  h.PickSession("Week one");
  h.TypeInto("MMMemo", "half an idea");
  h.ChooseTab(0);
  h.ChooseUser("Ben");
  auto *idea = h.Find<QLineEdit>("MMMemo");
  QCOMPARE(idea->text(), QString());
  QVERIFY(!idea->isUndoAvailable());
}

QTEST_MAIN(TestUndo)
#include "test_undo.moc"
