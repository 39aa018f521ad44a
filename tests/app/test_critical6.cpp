/*
 * Tests the Critical 6 page through a WindowHarness. Each test starts user Anna with a profile of
 * tagged store lines, clicks a goal on the Goals page and switches to the Critical 6 tab. It then
 * acts by mouse, keyboard or accessibility action and compares the store lines, the list rows, the
 * saved profile file and the boxes shown. Answers for boxes are queued on h.Boxes() before the
 * action that shows them, and h.Boxes().shown then holds the boxes in the order they appeared.
 */
#include <QApplication>

#include <QAccessible>
#include <QLabel>
#include <QListWidget>
#include <QPushButton>
#include <QStyle>
#include <QStyleOptionViewItem>
#include <QTest>
#include <QToolButton>

#include "app/page_control.h"
#include "pages/critical6/critical6_page.h"
#include "tests/support/window_harness.h"

using namespace aimwright;
using aimwright::testing::WindowHarness;
using Answer = Dialogs::Answer;

namespace {

// Tab indexes passed to ChooseTab and compared with the shown page index; going to kGoals and back
// to kCritical6 is how the tests make the page show again.
constexpr int kGoals = 0, kCritical6 = 4;

// Two goals whose names share a beginning, ideas of two sessions, tasks in an order that is
// neither the sessions' nor the alphabet's, and an equal text in another goal and a vision.
const QStringList kProfile = {
    "[G]Run",
    "[G]Running",
    "[M][Run]Week one",
    "[M][Run]Week two",
    "[I][Run][Week one]Buy shoes",
    "[C][Run][Week one]Buy shoes",
    "[I][Run][Week one]Join a club",
    "[C][Running][Week one]Stretch",
    "[I][Running][Week one]Buy shoes",
    "[C][Running][Week one]Buy shoes",
    "[I][Run][Week two]Buy [new] shoes",
    "[C][Run][Week two]Buy [new] shoes",
    "[I][Run][Week two]Buy shoes",
    "[C][Run][Week one]Join a club",
    "[V][Run]Buy shoes",
};
// The [C] rows of goal Run in store order: Week one, Week two, then Week one again. Running's
// tasks are left out although its name begins with "Run".
const QStringList kRunTasks = {"Buy shoes", "Buy [new] shoes", "Join a club"};

// Anna with `profile`, `goal` clicked on the Goals page (none when empty), the Critical 6 tab
// chosen.
void OpenCritical6(WindowHarness &h, const QStringList &profile, const QString &goal) {
  // The profile is Anna's store before any page is touched; every test opens her, so her file is
  // the one checked for saves.
  h.StartWithUser("Anna", profile);
  // An empty goal clicks nothing on the Goals page, which is the "no active goal" case.
  if (!goal.isEmpty()) {
    const int row = h.Rows("ListBox1").indexOf(goal);
    QVERIFY2(row >= 0, qPrintable(goal));
    h.ClickRow("ListBox1", row);
  }
  h.ChooseTab(kCritical6);
  // Confirms the tab switch really showed the page, so a wrong index fails here and not in a later
  // comparison.
  QCOMPARE(h.Window().Pages()->ShownIndex(), kCritical6);
}

// The store lines of the given tags, in store order.
QStringList Tagged(const QStringList &lines, const QStringList &tags) {
  // Matches on the first three characters only, so "[C]" picks "[C][Run][Week one]Buy shoes" but
  // "[G]Run" is dropped; order and duplicates are kept.
  QStringList out;
  for (const QString &line : lines)
    if (tags.contains(line.left(3)))
      out << line;
  return out;
}
// Same filter over the store as it is now.
QStringList Tagged(WindowHarness &h, const QStringList &tags) {
  return Tagged(h.StoreLines(), tags);
}

QListWidget *TasksOf(WindowHarness &h) {
  return h.Find<QListWidget>("C6CheckListBox");
}

// Clicks the tick box of task `row`, where the style draws it.
void ClickTick(WindowHarness &h, int row) {
  // The style draws the tick box. A click elsewhere in the row would only select the row, so this
  // finds the box's rectangle and clicks inside it.
  QListWidget *list = TasksOf(h);
  QListWidgetItem *item = list->item(row);
  QVERIFY(item);
  QStyleOptionViewItem option;
  option.initFrom(list);
  // The item rectangle is in viewport coordinates, which is why the click goes to
  // list->viewport().
  option.rect = list->visualItemRect(item);
  option.features = QStyleOptionViewItem::HasCheckIndicator | QStyleOptionViewItem::HasDisplay;
  option.text = item->text();
  const QRect box =
      list->style()->subElementRect(QStyle::SE_ItemViewItemCheckIndicator, &option, list);
  QTest::mouseClick(list->viewport(), Qt::LeftButton, Qt::NoModifier, box.center());
  // Lets any handling that the click queued finish before the test looks at the store or the
  // boxes.
  QApplication::processEvents();
}

// Selects task `row` from the keyboard, as a user moving in the list does.
void SelectByKeyboard(WindowHarness &h, int row) {
  QListWidget *list = TasksOf(h);
  // The focus moves to the list first, as it would for a user who tabs in; then Home goes to row 0
  // and each Down moves one row, so row 2 is Home, Down, Down.
  list->setFocus(Qt::TabFocusReason);
  QTest::keyClick(list, Qt::Key_Home);
  for (int i = 0; i < row; ++i)
    QTest::keyClick(list, Qt::Key_Down);
}

bool Enabled(WindowHarness &h, const char *name) {
  // A name that finds no widget counts as disabled, so a missing control fails the checks that
  // expect it enabled.
  QWidget *w = h.Find(QString::fromLatin1(name));
  return w && w->isEnabled();
}

} // namespace

// Each private slot is a test, and a slot ending in _data supplies the rows for the slot of the
// same name without it.
class TestCritical6 : public QObject {
  Q_OBJECT

private slots:
  void controlsAsDesigned();
  void listsTheGoalsTasksInStoreOrder_data();
  void listsTheGoalsTasksInStoreOrder();
  void completion_data();
  void completion();
  void completionSpeaksTheLanguage_data();
  void completionSpeaksTheLanguage();
  void equalTasksOfTwoSessions();
  void completingATaskWithoutItsIdea();
  void editTask_data();
  void editTask();
  void deleteTask_data();
  void deleteTask();
  void commandsWithoutSelectionDoNothing_data();
  void commandsWithoutSelectionDoNothing();
  void moveChangesTheListOnly();
  void keyboardCommands();
  void usersEmptyTheList();
  void clearAllDisablesThePage();
  void tasksAreCheckBoxesToAssistiveTechnology();
};

// Checks the page as it is first shown with Run active: fixed texts, a ticked legend that takes no
// focus, and move, edit, delete and complete disabled until a task is chosen, while Print is
// enabled.
void TestCritical6::controlsAsDesigned() {
  WindowHarness h;
  OpenCritical6(h, kProfile, "Run");
  QCOMPARE(h.Find<QLabel>("Label18")->text(), QString("List of top priorities:"));
  QCOMPARE(h.Find<QLabel>("Label19")->text(),
           QString("This is your list of top priorities for the day."));
  auto *legend = h.Find<QAbstractButton>("CheckBox3");
  QCOMPARE(legend->text(), QString("Task Completed"));
  QVERIFY(legend->isChecked());
  QCOMPARE(legend->focusPolicy(), Qt::NoFocus);
  QCOMPARE(h.Find<QPushButton>("Button6")->text(), QString("Task Completed"));
  QCOMPARE(h.Find<QPushButton>("C6Print")->text(), QString("Print"));
  QVERIFY(Enabled(h, "C6Print"));
  for (const char *name : {"C6UPBtn", "C6DownBtn", "C6EditBtn", "C6DeleteBtn", "Button6"})
    QVERIFY2(!Enabled(h, name), name);
  QVERIFY(h.Find("PrintBox") && h.Find("PrintBox")->isHidden());
  // Everything shown lies inside the page.
  QWidget *page = h.Window().Critical6();
  // Only direct children are checked, and hidden ones such as PrintBox are skipped.
  for (QWidget *child : page->findChildren<QWidget *>(Qt::FindDirectChildrenOnly)) {
    if (child->isHidden())
      continue;
    // A child's geometry is in the page's coordinates, so it must fit inside page->rect().
    QVERIFY2(page->rect().contains(child->geometry()),
             qPrintable(child->objectName() + " lies outside the page"));
  }
  // Every control a person reaches has a name for a screen reader.
  for (const char *name : {"CheckBox3", "C6CheckListBox", "C6UPBtn", "C6DownBtn", "C6EditBtn",
                           "C6DeleteBtn", "Button6", "C6Print"}) {
    QAccessibleInterface *iface = QAccessible::queryAccessibleInterface(h.Find(name));
    QVERIFY2(iface && !iface->text(QAccessible::Name).isEmpty(), name);
  }
  // The page is also reachable by the name TabSheet5.
  QCOMPARE(h.Find(QStringLiteral("TabSheet5")), static_cast<QWidget *>(h.Window().Critical6()));
  AW_VERIFY_DIALOGS(h.Boxes());
}

void TestCritical6::listsTheGoalsTasksInStoreOrder_data() {
  QTest::addColumn<QString>("goal");
  QTest::addColumn<QStringList>("tasks");
  // Run has tasks from two sessions and one text with brackets in it, listed in store order.
  QTest::newRow("two sessions, store order, bracket in a text") << "Run" << kRunTasks;
  // Running's rows are Stretch, then Buy shoes, as in the store; none of Run's tasks appear.
  QTest::newRow("a goal whose name begins like another")
      << "Running" << QStringList{"Stretch", "Buy shoes"};
  // With no goal clicked, the list is empty and no box is shown.
  QTest::newRow("no active goal: empty, no message") << "" << QStringList{};
}

void TestCritical6::listsTheGoalsTasksInStoreOrder() {
  QFETCH(QString, goal);
  QFETCH(QStringList, tasks);
  WindowHarness h;
  // Walk is a goal with no lines under it, used below as the goal without tasks.
  QStringList profile = kProfile;
  profile << "[G]Walk";
  OpenCritical6(h, profile, goal);
  QCOMPARE(h.Rows("C6CheckListBox"), tasks);
  // Every task starts unticked, and none is selected when the page opens.
  for (int i = 0; i < TasksOf(h)->count(); ++i)
    QCOMPARE(TasksOf(h)->item(i)->checkState(), Qt::Unchecked);
  QCOMPARE(TasksOf(h)->selectedItems().size(), 0);

  // A goal without tasks, after one with tasks whose row was chosen: empty, and "Task
  // Completed" disabled.
  if (!tasks.isEmpty()) {
    // Choosing a row enables Task Completed, so the check after the switch to Walk shows that the
    // empty list disables it again.
    h.ClickRow("C6CheckListBox", 0);
    QVERIFY(Enabled(h, "Button6"));
  }
  h.ChooseTab(kGoals);
  h.ClickRow("ListBox1", h.Rows("ListBox1").indexOf("Walk"));
  h.ChooseTab(kCritical6);
  QCOMPARE(h.Rows("C6CheckListBox"), QStringList{});
  QVERIFY(!Enabled(h, "Button6"));
  AW_VERIFY_DIALOGS(h.Boxes());
}

void TestCritical6::completion_data() {
  // The three ways to complete a task: the Task Completed button on a selected row, a click on the
  // tick box, and Space on a row chosen from the keyboard.
  QTest::addColumn<QString>("way"); // button, tick, space
  QTest::addColumn<QString>("answer");
  // Three ways times four answers makes twelve rows.
  for (const char *way : {"button", "tick", "space"}) {
    for (const char *answer : {"Yes", "No", "Cancel", "unknown code"})
      QTest::addRow("%s, %s", way, answer) << QString(way) << QString(answer);
  }
}

void TestCritical6::completion() {
  QFETCH(QString, way);
  QFETCH(QString, answer);
  WindowHarness h;
  OpenCritical6(h, kProfile, "Run");
  const QStringList storeBefore = h.StoreLines();
  const QStringList fileBefore = h.ProfileLines("Anna");
  if (answer == "unknown code")
    h.Context().language.LanguageCode = "X"; // no box is shown, and nothing counts as Yes
  else if (answer == "Yes")
    h.Boxes().ExpectQuestion(Answer::Yes);
  else {
    // No and Cancel both lead to a second box, the cancellation notice, after the question.
    h.Boxes().ExpectQuestion(answer == "No" ? Answer::No : Answer::Cancel);
    h.Boxes().ExpectNotice();
  }

  // Every way acts on row 0, "Buy shoes" of Run.
  if (way == "button") {
    h.ClickRow("C6CheckListBox", 0);
    h.Click("Button6");
  } else if (way == "tick") {
    ClickTick(h, 0);
  } else {
    SelectByKeyboard(h, 0);
    QTest::keyClick(TasksOf(h), Qt::Key_Space);
  }
  AW_VERIFY_DIALOGS(h.Boxes());

  // shown.at(0) is the question; its text is covered by completionSpeaksTheLanguage.
  if (answer == "Yes") {
    const auto &question = h.Boxes().shown.at(0);
    QCOMPARE(question.caption, QString("Are You Sure?"));
    QCOMPARE(question.buttons, Dialogs::Buttons::YesNoCancel);
    QCOMPARE(question.icon, Dialogs::Icon::None);
    // One completion line per equal idea of the goal, last line first; the task's lines go;
    // the equal idea and task of Running stay.
    QCOMPARE(Tagged(h, {"[K]"}),
             QStringList({"[K][Run][Week two][Buy shoes]", "[K][Run][Week one][Buy shoes]"}));
    // Of the five task lines, only "[C][Run][Week one]Buy shoes" goes; the other four keep their
    // store order.
    QCOMPARE(Tagged(h, {"[C]"}),
             QStringList({"[C][Running][Week one]Stretch", "[C][Running][Week one]Buy shoes",
                          "[C][Run][Week two]Buy [new] shoes", "[C][Run][Week one]Join a club"}));
    // No idea line changes, including the two Run ideas that each got a completion line.
    QCOMPARE(Tagged(h, {"[I]"}), Tagged(storeBefore, {"[I]"}));
    // Only the completed row leaves the list, which keeps "Buy [new] shoes" and "Join a club".
    QCOMPARE(h.Rows("C6CheckListBox"), kRunTasks.mid(1));
    // Not saved by itself.
    QCOMPARE(h.ProfileLines("Anna"), fileBefore);
  } else {
    if (answer != "unknown code") {
      // The notice uses the same words for its text and its caption.
      QCOMPARE(h.Boxes().shown.at(1).text, QString("Operation cancelled"));
      QCOMPARE(h.Boxes().shown.at(1).caption, QString("Operation cancelled"));
    } else {
      QVERIFY(h.Boxes().shown.isEmpty());
    }
    QCOMPARE(h.StoreLines(), storeBefore);
    QCOMPARE(h.Rows("C6CheckListBox"), kRunTasks);
    // A refused tick leaves the box unticked.
    QCOMPARE(TasksOf(h)->item(0)->checkState(), Qt::Unchecked);
  }
  // Shown again, the list is the store's.
  h.ChooseTab(kGoals);
  h.ChooseTab(kCritical6);
  // After the page is shown again, the rows are rebuilt from the store, so they match the rows
  // from just before the switch.
  QCOMPARE(h.Rows("C6CheckListBox"), answer == "Yes" ? kRunTasks.mid(1) : kRunTasks);
  AW_VERIFY_DIALOGS(h.Boxes());
}

void TestCritical6::completionSpeaksTheLanguage_data() {
  // One row per language code, with the question, its caption and the cancellation notice in that
  // language.
  QTest::addColumn<QString>("code");
  QTest::addColumn<QString>("question");
  QTest::addColumn<QString>("caption");
  QTest::addColumn<QString>("cancelled");
  QTest::newRow("E") << "E"
                     << "You are about to remove this item from the Critical 6 list. This cannot "
                        "be undone. You must delete and re-enter the idea. Do you still want to "
                        "check the task completed box?"
                     << "Are You Sure?"
                     << "Operation cancelled";
  QTest::newRow("F") << "F"
                     << QString::fromUtf8(
                            "Vous allez retirer cet item de la liste de 6 critiques, cette "
                            "opération ne peut pas être annulée.  Vous devrez effacer et rentrer à "
                            "nouveau cette idée.  Voulez-vous toujours marquez cette tâche comme "
                            "complète?")
                     << "Confirmation requise" << QString::fromUtf8("Opération annulée");
  QTest::newRow("S") << "S"
                     << QString::fromUtf8(
                            "Usted está a punto de quitar este artículo de la lista crítica 6. "
                            "Esto no puede ser deshecha. Usted debe suprimir y volver a entrar la "
                            "idea. ¿Usted sin embargo desea comprobar la caja terminada tarea?")
                     << QString::fromUtf8("¿Es Usted Seguro?")
                     << QString::fromUtf8("Operación cancelada");
}

void TestCritical6::completionSpeaksTheLanguage() {
  QFETCH(QString, code);
  QFETCH(QString, question);
  QFETCH(QString, caption);
  QFETCH(QString, cancelled);
  WindowHarness h;
  OpenCritical6(h, kProfile, "Run");
  // French is chosen through its menu entry; the other codes are set directly on the language
  // context.
  if (code == "F")
    h.Click("French1");
  else
    h.Context().language.LanguageCode = code;
  h.Boxes().ExpectQuestion(Answer::No);
  h.Boxes().ExpectNotice();
  // Ticks row 1, "Buy [new] shoes", and answers No, so both boxes are shown.
  ClickTick(h, 1);
  AW_VERIFY_DIALOGS(h.Boxes());
  QCOMPARE(h.Boxes().shown.at(0).text, question);
  QCOMPARE(h.Boxes().shown.at(0).caption, caption);
  QCOMPARE(h.Boxes().shown.at(1).text, cancelled);
  QCOMPARE(h.Boxes().shown.at(1).caption, cancelled);
  // The notice shows no icon in any language.
  QCOMPARE(h.Boxes().shown.at(1).icon, Dialogs::Icon::None);
}

void TestCritical6::equalTasksOfTwoSessions() {
  // The same idea sent from two sessions: two tasks. Completing one takes both lines but only
  // the chosen item, until the page is shown again.
  WindowHarness h;
  OpenCritical6(h,
                {"[G]Run", "[I][Run][Week one]Buy shoes", "[C][Run][Week one]Buy shoes",
                 "[I][Run][Week two]Buy shoes", "[C][Run][Week two]Buy shoes",
                 "[I][Run][Week two]Rest"},
                "Run");
  // Both tasks have the same text, one from each session.
  QCOMPARE(h.Rows("C6CheckListBox"), QStringList({"Buy shoes", "Buy shoes"}));
  h.Boxes().ExpectQuestion(Answer::Yes);
  // The second row is ticked, yet both Run completion lines go and both ideas get a [K] line.
  ClickTick(h, 1);
  AW_VERIFY_DIALOGS(h.Boxes());
  // Only the ticked item leaves the list; the other stays until the page is shown again.
  QCOMPARE(h.Rows("C6CheckListBox"), QStringList({"Buy shoes"}));
  QCOMPARE(Tagged(h, {"[C]"}), QStringList());
  QCOMPARE(Tagged(h, {"[K]"}),
           QStringList({"[K][Run][Week two][Buy shoes]", "[K][Run][Week one][Buy shoes]"}));
  h.ChooseTab(kGoals);
  h.ChooseTab(kCritical6);
  // Shown again, the list is empty: the "Rest" idea has no task line, so it is not listed.
  QCOMPARE(h.Rows("C6CheckListBox"), QStringList());
}

// "Gone" has a task line but no idea line. Completing it removes the task and writes no [K] line,
// and the idea with another text stays.
void TestCritical6::completingATaskWithoutItsIdea() {
  WindowHarness h;
  OpenCritical6(h, {"[G]Run", "[C][Run][Week one]Gone", "[I][Run][Week one]Gone too"}, "Run");
  h.Boxes().ExpectQuestion(Answer::Yes);
  h.ClickRow("C6CheckListBox", 0);
  h.Click("Button6");
  AW_VERIFY_DIALOGS(h.Boxes());
  QCOMPARE(Tagged(h, {"[C]", "[K]"}), QStringList());
  QCOMPARE(Tagged(h, {"[I]"}), QStringList({"[I][Run][Week one]Gone too"}));
}

void TestCritical6::editTask_data() {
  // The input answer, the row to edit, the idea and task lines expected afterwards, and whether
  // the new text is refused.
  QTest::addColumn<QString>("answer"); // "<cancel>" cancels the box
  QTest::addColumn<int>("row");
  QTest::addColumn<QStringList>("ideasAndTasks"); // [I] and [C] lines of the store afterwards
  QTest::addColumn<bool>("refused");

  // After "Join a club" was completed.
  const QStringList before = {
      "[I][Run][Week one]Buy shoes",       "[C][Run][Week one]Buy shoes",
      "[I][Run][Week one]Join a club",     "[C][Running][Week one]Stretch",
      "[I][Running][Week one]Buy shoes",   "[C][Running][Week one]Buy shoes",
      "[I][Run][Week two]Buy [new] shoes", "[C][Run][Week two]Buy [new] shoes",
      "[I][Run][Week two]Buy shoes"};
  // Editing row 0 renames every Run idea and task line with the text "Buy shoes" (store indexes 0,
  // 1 and 8). Running's equal lines at 4 and 5 keep the old text.
  QStringList renamed = before;
  renamed[0] = "[I][Run][Week one]Buy trail shoes";
  renamed[1] = "[C][Run][Week one]Buy trail shoes";
  renamed[8] = "[I][Run][Week two]Buy trail shoes";
  QTest::newRow("renamed in place, this goal only") << "Buy trail shoes" << 0 << renamed << false;
  // Row 1 is "Buy [new] shoes"; brackets in both the old and the new text are replaced as plain
  // text, in the lines at indexes 6 and 7.
  QStringList bracket = before;
  bracket[6] = "[I][Run][Week two]Buy [old] shoes";
  bracket[7] = "[C][Run][Week two]Buy [old] shoes";
  QTest::newRow("a text with brackets") << "Buy [old] shoes" << 1 << bracket << false;
  // An empty answer leaves each line with its tags and no text.
  QStringList emptied = before;
  emptied[0] = "[I][Run][Week one]";
  emptied[1] = "[C][Run][Week one]";
  emptied[8] = "[I][Run][Week two]";
  QTest::newRow("an empty answer empties the text") << "" << 0 << emptied << false;
  QTest::newRow("cancel keeps the text") << "<cancel>" << 0 << before << false;
  // The refused text has an arrow character; the expected lines are the unchanged ones, and a
  // notice follows the input box.
  QTest::newRow("a character the file cannot store")
      << QString::fromUtf8("Buy shoes \u2192 now") << 0 << before << true;
}

void TestCritical6::editTask() {
  QFETCH(QString, answer);
  QFETCH(int, row);
  QFETCH(QStringList, ideasAndTasks);
  QFETCH(bool, refused);
  WindowHarness h;
  OpenCritical6(h, kProfile, "Run");
  // A completion not yet saved: the save after the edit must carry it too.
  h.Boxes().ExpectQuestion(Answer::Yes);
  // Row 2 is "Join a club"; completing it first leaves an unsaved change in the store.
  h.ClickRow("C6CheckListBox", 2);
  h.Click("Button6");
  // Taken after the completion, which was not saved, so a refused edit must leave the file as it
  // was before that completion too.
  const QStringList fileBefore = h.ProfileLines("Anna");
  const QString oldText = h.Rows("C6CheckListBox").at(row);
  if (answer == "<cancel>")
    h.Boxes().ExpectInputCancel();
  else
    h.Boxes().ExpectInput(answer);
  if (refused)
    h.Boxes().ExpectNotice();
  h.ClickRow("C6CheckListBox", row);
  h.Click("C6EditBtn");
  AW_VERIFY_DIALOGS(h.Boxes());
  // shown.at(0) was the completion question, so the input box is the second box shown.
  const auto &input = h.Boxes().shown.at(1);
  QCOMPARE(input.caption, QString("Critical 6 Editor"));
  QCOMPARE(input.prompt, QString("Enter new text for this idea"));
  // The box starts with the row's current text.
  QCOMPARE(input.preset, oldText);

  QCOMPARE(Tagged(h, {"[I]", "[C]"}), ideasAndTasks);
  // A vision with the same text is never renamed.
  QCOMPARE(Tagged(h, {"[V]"}), QStringList({"[V][Run]Buy shoes"}));
  // The row shows the new text only when the edit is accepted.
  const QString shown = refused || answer == "<cancel>" ? oldText : answer;
  QCOMPARE(h.Rows("C6CheckListBox").at(row), shown);
  if (refused)
    QCOMPARE(h.ProfileLines("Anna"), fileBefore); // refused: nothing changes, nothing saved
  else
    QCOMPARE(h.ProfileLines("Anna"), h.StoreLines()); // saved, the completion with it
}

void TestCritical6::deleteTask_data() {
  QTest::addColumn<bool>("yes");
  QTest::newRow("Yes") << true;
  QTest::newRow("No") << false;
}

void TestCritical6::deleteTask() {
  QFETCH(bool, yes);
  WindowHarness h;
  OpenCritical6(h, kProfile, "Run");
  // An unsaved completion first: either answer saves, and the save carries it.
  h.Boxes().ExpectQuestion(Answer::Yes);
  // Completing row 2, "Join a club", leaves the rows "Buy shoes" and "Buy [new] shoes".
  ClickTick(h, 2);
  const QStringList storeBefore = h.StoreLines();
  h.Boxes().ExpectQuestion(yes ? Answer::Yes : Answer::No);
  h.ClickRow("C6CheckListBox", 0);
  h.Click("C6DeleteBtn");
  AW_VERIFY_DIALOGS(h.Boxes());
  // shown.at(0) was the completion question.
  const auto &question = h.Boxes().shown.at(1);
  QCOMPARE(question.text, QString("Are you sure you want to delete this item?"));
  QCOMPARE(question.caption, QString("Delete Warning"));
  QCOMPARE(question.buttons, Dialogs::Buttons::YesNo);
  QCOMPARE(question.icon, Dialogs::Icon::Exclamation);
  if (yes) {
    QStringList expected = storeBefore;
    // Only the task line of row 0 goes; that text occurs once under [C][Run][Week one], so
    // removeAll takes one line.
    expected.removeAll("[C][Run][Week one]Buy shoes");
    QCOMPARE(h.StoreLines(), expected);
    QCOMPARE(h.Rows("C6CheckListBox"), QStringList({"Buy [new] shoes"}));
    // The idea stays in its session.
    QVERIFY(h.StoreLines().contains("[I][Run][Week one]Buy shoes"));
  } else {
    QCOMPARE(h.StoreLines(), storeBefore);
    // The two rows left after the completion, unchanged.
    QCOMPARE(h.Rows("C6CheckListBox"), kRunTasks.mid(0, 2));
  }
  // Either answer saves, so the file matches the store, and the completion is in it.
  QCOMPARE(h.ProfileLines("Anna"), h.StoreLines());
}

void TestCritical6::commandsWithoutSelectionDoNothing_data() {
  // Three ways to lose the selection after row 0 was chosen: showing the page again, deleting row
  // 0, or completing row 0.
  QTest::addColumn<QString>("after");
  QTest::newRow("the page shown again") << "show";
  QTest::newRow("a delete") << "delete";
  QTest::newRow("a completion") << "complete";
}

void TestCritical6::commandsWithoutSelectionDoNothing() {
  QFETCH(QString, after);
  WindowHarness h;
  OpenCritical6(h, kProfile, "Run");
  h.ClickRow("C6CheckListBox", 0);
  if (after == "show") {
    h.ChooseTab(kGoals);
    h.ChooseTab(kCritical6);
  } else if (after == "delete") {
    // A Yes to the delete question removes row 0, and no row is selected after it.
    h.Boxes().ExpectQuestion(Answer::Yes);
    h.Click("C6DeleteBtn");
  } else {
    h.Boxes().ExpectQuestion(Answer::Yes);
    h.Click("Button6");
  }
  AW_VERIFY_DIALOGS(h.Boxes());
  // The count after the first command; a further box would raise it.
  const int boxes = h.Boxes().shown.size();
  // The buttons stay enabled, yet with no task selected they do nothing: no box, no change.
  for (const char *name : {"C6UPBtn", "C6DownBtn", "C6EditBtn", "C6DeleteBtn", "Button6"})
    QVERIFY2(Enabled(h, name), name);
  const QStringList store = h.StoreLines();
  const QStringList rows = h.Rows("C6CheckListBox");
  const QStringList file = h.ProfileLines("Anna");
  // Clicks all five buttons with no selected task; none of them may show a box or change the
  // store, the rows or the file.
  for (const char *name : {"C6UPBtn", "C6DownBtn", "C6EditBtn", "C6DeleteBtn", "Button6"})
    h.Click(name);
  QCOMPARE(h.Boxes().shown.size(), boxes);
  QCOMPARE(h.StoreLines(), store);
  QCOMPARE(h.Rows("C6CheckListBox"), rows);
  QCOMPARE(h.ProfileLines("Anna"), file);
  AW_VERIFY_DIALOGS(h.Boxes());
}

void TestCritical6::moveChangesTheListOnly() {
  WindowHarness h;
  OpenCritical6(h, kProfile, "Run");
  const QStringList store = h.StoreLines();
  // Traced from the rows "Buy shoes", "Buy [new] shoes", "Join a club", with row 0 selected.
  h.ClickRow("C6CheckListBox", 0);
  h.Click("C6UPBtn"); // the first does not move up
  QCOMPARE(h.Rows("C6CheckListBox"), kRunTasks);
  // Two moves down carry "Buy shoes" from row 0 to row 2, and the selection follows it.
  h.Click("C6DownBtn");
  h.Click("C6DownBtn");
  QCOMPARE(h.Rows("C6CheckListBox"), QStringList({"Buy [new] shoes", "Join a club", "Buy shoes"}));
  QCOMPARE(h.Window().Critical6()->SelectedRow(), 2);
  h.Click("C6DownBtn"); // the last does not move down
  QCOMPARE(h.Window().Critical6()->SelectedRow(), 2);
  // One move up from row 2 puts "Buy shoes" at row 1 and selects row 1.
  h.Click("C6UPBtn");
  QCOMPARE(h.Rows("C6CheckListBox"), QStringList({"Buy [new] shoes", "Buy shoes", "Join a club"}));
  QCOMPARE(h.Window().Critical6()->SelectedRow(), 1);
  // Moves change only the list; the store keeps its order, and showing the page again restores it.
  QCOMPARE(h.StoreLines(), store);
  h.ChooseTab(kGoals);
  h.ChooseTab(kCritical6);
  QCOMPARE(h.Rows("C6CheckListBox"), kRunTasks);
  AW_VERIFY_DIALOGS(h.Boxes());
}

void TestCritical6::keyboardCommands() {
  WindowHarness h;
  OpenCritical6(h, kProfile, "Run");
  QListWidget *list = TasksOf(h);
  // Row 1, "Buy [new] shoes", is chosen by keyboard only.
  SelectByKeyboard(h, 1);
  QVERIFY(Enabled(h, "C6EditBtn")); // a choice by keyboard is a selection
  // Ctrl+Up moves the selected task to row 0, and the selection follows it, so F2 then edits the
  // moved task.
  QTest::keyClick(list, Qt::Key_Up, Qt::ControlModifier);
  QCOMPARE(h.Rows("C6CheckListBox"), QStringList({"Buy [new] shoes", "Buy shoes", "Join a club"}));
  h.Boxes().ExpectInput("Buy new shoes");
  QTest::keyClick(list, Qt::Key_F2);
  QCOMPARE(h.Rows("C6CheckListBox").at(0), QString("Buy new shoes"));
  h.Boxes().ExpectQuestion(Answer::Yes);
  // Delete asks first; answered Yes, it removes the edited row.
  QTest::keyClick(list, Qt::Key_Delete);
  QCOMPARE(h.Rows("C6CheckListBox"), QStringList({"Buy shoes", "Join a club"}));
  AW_VERIFY_DIALOGS(h.Boxes());
  // The list keeps the focus after the boxes close.
  QVERIFY(list->hasFocus());
}

void TestCritical6::usersEmptyTheList() {
  WindowHarness h;
  // Ben's file has a task under Walk, but no goal of his is clicked, so his list stays empty.
  h.WriteFile("Ben.gol", testing::Crlf({"[G]Walk", "[C][Walk][Day]Shoes"}));
  OpenCritical6(h, kProfile, "Run");
  QCOMPARE(h.Rows("C6CheckListBox"), kRunTasks);
  h.Boxes().ExpectQuestion(Answer::Yes);
  // Completes "Buy shoes" without saving; the switch to Ben is what writes Anna's file.
  ClickTick(h, 0);
  h.ChooseTab(kGoals);
  h.ChooseUser("Ben");
  QCOMPARE(h.Rows("C6CheckListBox"), QStringList());
  // Anna's completion reached her file with the switch.
  QVERIFY(h.ProfileLines("Anna").contains("[K][Run][Week one][Buy shoes]"));
  QVERIFY(!h.ProfileLines("Anna").contains("[C][Run][Week one]Buy shoes"));
  // A new user starts with an empty list.
  h.CreateUser("Cleo");
  QCOMPARE(h.Rows("C6CheckListBox"), QStringList());
  AW_VERIFY_DIALOGS(h.Boxes());
}

void TestCritical6::clearAllDisablesThePage() {
  WindowHarness h;
  OpenCritical6(h, kProfile, "Run");
  // Chooses a task first, so the buttons are enabled before the clear.
  h.ClickRow("C6CheckListBox", 0);
  h.ChooseTab(kGoals);
  h.Boxes().ExpectQuestion(Answer::Yes);
  // Answered Yes, the delete on the Goals page empties the list and disables every button, Print
  // included.
  h.Click("DeleteProfiles");
  AW_VERIFY_DIALOGS(h.Boxes());
  QCOMPARE(h.Rows("C6CheckListBox"), QStringList());
  for (const char *name :
       {"C6UPBtn", "C6DownBtn", "C6EditBtn", "C6DeleteBtn", "Button6", "C6Print"})
    QVERIFY2(!Enabled(h, name), name);
  // Nothing enables Print again, not even a new user with tasks.
  h.WriteFile("Ben.gol", testing::Crlf({"[G]Walk", "[C][Walk][Day]Shoes"}));
  // After the clear, the new user's task is listed, but Print stays disabled.
  h.CreateUser("Ben");
  h.ClickRow("ListBox1", 0);
  h.ChooseTab(kCritical6);
  QCOMPARE(h.Rows("C6CheckListBox"), QStringList({"Shoes"}));
  QVERIFY(!Enabled(h, "C6Print"));
}

void TestCritical6::tasksAreCheckBoxesToAssistiveTechnology() {
  WindowHarness h;
  OpenCritical6(h, kProfile, "Run");
  QListWidget *list = TasksOf(h);
  // The list reports role List, and each task is a checkable child named by its text.
  QAccessibleInterface *iface = QAccessible::queryAccessibleInterface(list);
  QVERIFY(iface);
  QCOMPARE(iface->role(), QAccessible::List);
  QCOMPARE(iface->childCount(), 3);
  for (int i = 0; i < 3; ++i) {
    QAccessibleInterface *cell = iface->child(i);
    QCOMPARE(cell->role(), QAccessible::CheckBox);
    QCOMPARE(cell->text(QAccessible::Name), kRunTasks.at(i));
    QVERIFY(cell->state().checkable);
    QVERIFY(!cell->state().checked);
  }
  // Without the keyboard in the list, nothing in it has the focus.
  h.ClickRow("C6CheckListBox", 1);
  h.Find("C6Print")->setFocus();
  // Selection alone gives the list no focused child while the focus is elsewhere.
  QVERIFY(!iface->focusChild());
  QVERIFY(iface->child(1)->state().selected);
  list->setFocus();
  // Once the list has the focus, the selected row becomes its focused child.
  QCOMPARE(iface->focusChild(), iface->child(1));
  QVERIFY(iface->child(1)->state().focused);
  // The toggle action is the tick: the completion question, answered No here.
  h.Boxes().ExpectQuestion(Answer::No);
  h.Boxes().ExpectNotice();
  QAccessibleInterface *cell = iface->child(2);
  // The toggle action on row 2 asks the completion question, as a tick does, and also selects row
  // 2.
  cell->actionInterface()->doAction(QAccessibleActionInterface::toggleAction());
  AW_VERIFY_DIALOGS(h.Boxes());
  QCOMPARE(h.Window().Critical6()->SelectedRow(), 2);
  // With No, the row stays unticked for assistive technology as well.
  QVERIFY(!iface->child(2)->state().checked);
  // Rows renamed are named anew.
  h.Boxes().ExpectInput("Join the club");
  // The edit acts on row 2, which the toggle selected, and the accessible name follows the new
  // text.
  h.Click("C6EditBtn");
  QCOMPARE(iface->child(2)->text(QAccessible::Name), QString("Join the club"));
  AW_VERIFY_DIALOGS(h.Boxes());
}

// Creates the application and runs each test slot, with its _data rows, in the order declared.
QTEST_MAIN(TestCritical6)
#include "test_critical6.moc"
