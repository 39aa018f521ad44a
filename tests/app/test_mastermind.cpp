/*
 * Tests the Mastermind 20 page through a WindowHarness: each test starts the window with a profile
 * for Anna, clicks a goal on the Goals page, opens the Mastermind tab, then drives the session
 * box, the idea field, the idea list and its buttons. Checks read the list as shown, the harness's
 * store lines and the bytes or lines of the saved profile file. Answers to the dialogs an action
 * will show are queued on h.Boxes() before that action, and VerifyAllConsumed checks that each
 * queued answer was used. As the expected lines show, "[M][goal]session" names a session,
 * "[I][goal][session]idea" holds an idea, "[K][goal][session][idea]" ticks one and
 * "[C][goal][session]idea" marks it.
 */
#include <QApplication>

#include <QAccessible>

#include <QCheckBox>
#include <QComboBox>
#include <QFile>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QTest>
#include <QToolButton>

#include "app/page_control.h"
#include "pages/mastermind/mastermind_page.h"
#include "tests/support/window_harness.h"

using namespace aimwright;
using aimwright::testing::WindowHarness;
using Answer = Dialogs::Answer;

namespace {

// Tab indexes as ChooseTab and ShownIndex count them, Goals first.
constexpr int kGoals = 0, kVisions = 1, kMastermind = 3;

// One goal with one session holding two ideas: the [K] line ticks "Join a club" and the [C] line
// marks "Buy shoes", so the loaded list reads "+Join a club", "[C]Buy shoes".
const QStringList kMarathon = {
    "[G]Run a marathon",
    "[S][Run a marathon]xxxxxx",
    "[M][Run a marathon]Week one",
    "[K][Run a marathon][Week one][Join a club]",
    "[I][Run a marathon][Week one]Join a club",
    "[I][Run a marathon][Week one]Buy shoes",
    "[C][Run a marathon][Week one]Buy shoes",
};

// No null check; each caller reaches it after the Mastermind tab has been chosen.
MastermindPage &Page(WindowHarness &h) {
  return *h.Window().Mastermind();
}

// Anna's profile, `goal` clicked on the Goals page, then the Mastermind 20 tab.
void OpenPage(WindowHarness &h, const QStringList &profile, const QString &goal) {
  h.StartWithUser("Anna", profile);
  // indexOf gives -1 for a goal not in the list, which the next check turns into a failure naming
  // the goal.
  const int row = h.Rows("ListBox1").indexOf(goal);
  // QVERIFY returns from this helper only, so the calling test goes on with the failure already
  // recorded.
  QVERIFY2(row >= 0, qPrintable(goal));
  h.ClickRow("ListBox1", row);
  h.ChooseTab(kMastermind);
  // The page can send the user back to Goals (no active goal), so the tab actually shown is
  // checked.
  QCOMPARE(h.Window().Pages()->ShownIndex(), kMastermind);
}

QComboBox *SessionBox(WindowHarness &h) {
  return h.Find<QComboBox>("MMName");
}

// Picks an entry of the session box as a person does from its list.
void PickSession(WindowHarness &h, const QString &text) {
  QComboBox *box = SessionBox(h);
  // Case-sensitive and exact, so "Week" picks its own entry and never "Week one".
  const int index = box->findText(text, Qt::MatchExactly | Qt::MatchCaseSensitive);
  QVERIFY2(index >= 0, qPrintable(text));
  box->setCurrentIndex(index);
  // setCurrentIndex alone does not emit activated, the signal a person's pick sends and the one
  // the page loads a session on.
  emit box->activated(index);
  // Lets queued reactions to the pick finish before the caller checks the page.
  QApplication::processEvents();
}

void CreateSession(WindowHarness &h, const QString &name) {
  // Queued first, since picking the create entry opens the name prompt at once.
  h.Boxes().ExpectInput(name);
  // The create entry's words come from the current language, so this still finds it after a switch
  // to French.
  PickSession(h, h.Context().language.NewSessionEntry);
}

void InsertIdea(WindowHarness &h, const QString &idea) {
  // A successful insert empties the field again, as the end-to-end test checks.
  h.TypeInto("MMMemo", idea);
  h.Click("Button3");
}

// The idea list as shown, "+" in front of a ticked idea.
QStringList Ideas(WindowHarness &h) {
  QStringList shown;
  // A mark is part of the shown text ("[C]Buy shoes"), so only the tick needs its own sign.
  for (const IdeaItem &item : Page(h).Ideas())
    shown << (item.ticked ? "+" : "") + item.text;
  return shown;
}

// Clicks the idea's row, then its tick box by the keyboard (Space toggles the box of the
// current row, as a click on the box does).
void ToggleTick(WindowHarness &h, int row) {
  h.ClickRow("MMCheckList", row);
  // The row click makes it the current row, which is the one Space acts on.
  QTest::keyClick(h.Find<QListWidget>("MMCheckList"), Qt::Key_Space);
  QApplication::processEvents();
}

QStringList Tagged(const QStringList &lines, const QString &tag) {
  // Keeps the lines' order, so tests can check where page lines land in the store.
  QStringList out;
  for (const QString &line : lines)
    if (line.startsWith(tag))
      out << line;
  return out;
}

// What is kept of a profile whatever the pages hold: the file must hold every line the user
// has, whichever page holds them.
QStringList Sorted(QStringList lines) {
  // Sorting compares the lines as a multiset: order is ignored but duplicates count, so a lost or
  // doubled copy still fails.
  lines.sort();
  return lines;
}

} // namespace

// QtTest runs the private slots in the order declared; each slot ending in _data supplies the rows
// for the slot of the same name.
class TestMastermind : public QObject {
  Q_OBJECT

private slots:
  void exampleEndToEnd();
  void goalsAndSessionsKeptApart();
  void marksAndTicksRestored_data();
  void marksAndTicksRestored();
  void newSession();
  void newSessionCancelledOrRefused_data();
  void newSessionCancelledOrRefused();
  void noSessionKeepsTheTypedIdea();
  void insertRules();
  void commandsWithoutSelectionDoNothing();
  void completion_data();
  void completion();
  void editKeepsTickAndRenamesCriticalLine();
  void editCancelledOrRefused();
  void deleteIdea();
  void moveIdea();
  void addToCritical6();
  void noActiveGoalGoesBack();
  void everySaveWritesThePageLines();
  void closeAndUserSwitchKeepTheIdeas();
  void controlsAndNames();
  void ideasAreCheckBoxesToAScreenReader();
  void languageSwitchOnThePage();
  void clearAllProfilesEmptiesThePage();
};

void TestMastermind::exampleEndToEnd() {
  WindowHarness h;
  OpenPage(h, kMarathon, "Run a marathon");
  // The create entry always comes first, then the sessions of the clicked goal only.
  QCOMPARE(h.Entries("MMName"), QStringList({"New Mastermind Session", "Week one"}));
  // While no session is loaded the box shows this prompt instead of a session.
  QCOMPARE(Page(h).SessionBoxText(), QString("Select a Mastermind Session"));
  QVERIFY(Ideas(h).isEmpty());
  // Opening the page takes the goal's [M] lines out of the store; they come back when the page is
  // left.
  QVERIFY(Tagged(h.StoreLines(), "[M]").isEmpty());

  PickSession(h, "Week one");
  QCOMPARE(Page(h).LoadedSession(), QString("Week one"));
  QCOMPARE(Ideas(h), QStringList({"+Join a club", "[C]Buy shoes"}));
  // Loading a session takes its [I] and [K] lines out of the store as well.
  QVERIFY(Tagged(h.StoreLines(), "[I]").isEmpty());
  QVERIFY(Tagged(h.StoreLines(), "[K]").isEmpty());

  InsertIdea(h, "Rest on Sundays");
  // The field is emptied once the idea is inserted.
  QCOMPARE(h.TextOf("MMMemo"), QString());
  QCOMPARE(Ideas(h), QStringList({"+Join a club", "[C]Buy shoes", "Rest on Sundays"}));

  h.ChooseTab(kGoals);
  const QStringList expected = {
      "[C][Run a marathon][Week one]Buy shoes",     "[M][Run a marathon]Week one",
      "[K][Run a marathon][Week one][Join a club]", "[I][Run a marathon][Week one]Join a club",
      "[I][Run a marathon][Week one]Buy shoes",     "[I][Run a marathon][Week one]Rest on Sundays",
  };
  // Leaving the page puts its lines back at the end of the store: the [C] line, then [M], [K] and
  // the [I] lines in list order, the new idea last.
  QCOMPARE(h.StoreLines().mid(h.StoreLines().size() - 6), expected);
  QCOMPARE(h.Context().rememberedSession, QString("Week one"));
  // The file holds the store plus the goal's [G] and [S] lines, which the store does not hold
  // while the Goals page shows.
  QCOMPARE(Sorted(h.ProfileLines("Anna")),
           Sorted(h.StoreLines() + QStringList{"[S][Run a marathon]xxxxxx", "[G]Run a marathon"}));

  // Back with the same goal: the same session, order and ticks.
  h.ChooseTab(kMastermind);
  // The session last loaded for this goal is reloaded, with the same order and ticks.
  QCOMPARE(Page(h).SessionBoxText(), QString("Week one"));
  QCOMPARE(Ideas(h), QStringList({"+Join a club", "[C]Buy shoes", "Rest on Sundays"}));

  // Another goal clicked: the prompt and an empty list.
  h.ChooseTab(kGoals);
  h.InsertGoal("Learn French");
  h.ClickRow("ListBox1", h.Rows("ListBox1").indexOf("Learn French"));
  h.ChooseTab(kMastermind);
  // A goal without sessions leaves only the create entry and the prompt.
  QCOMPARE(Page(h).SessionBoxText(), QString("Select a Mastermind Session"));
  QCOMPARE(h.Entries("MMName"), QStringList({"New Mastermind Session"}));
  QVERIFY(Ideas(h).isEmpty());
}

void TestMastermind::goalsAndSessionsKeptApart() {
  WindowHarness h;
  // "Run" begins "Running" and "Week" begins "Week one": every line must match its goal and
  // session field whole, not by prefix.
  const QStringList profile = {
      "[G]Run",
      "[S][Run]xxxxxx",
      "[G]Running",
      "[S][Running]xxxxxx",
      "[M][Run]Week",
      "[M][Run]Week one",
      "[M][Running]Week",
      "[I][Run][Week]a",
      "[I][Run][Week one]b",
      "[I][Running][Week]c",
      "[K][Run][Week one][b]",
      "[C][Running][Week]a",
      "[C][Run][Week one]a",
  };
  OpenPage(h, profile, "Run");
  QCOMPARE(h.Entries("MMName"), QStringList({"New Mastermind Session", "Week", "Week one"}));
  PickSession(h, "Week");
  // Neither [C] line marks this "a": one belongs to Running, the other to Week one.
  QCOMPARE(Ideas(h), QStringList({"a"}));
  PickSession(h, "Week one");
  // The [K] line of Run/Week one ticks b; Week's "a" stays plain.
  QCOMPARE(Ideas(h), QStringList({"+b"}));
  PickSession(h, "Week");
  QCOMPARE(Ideas(h), QStringList({"a"}));
  h.ChooseTab(kGoals);
  // Switching sessions back and forth loses or doubles no line of the file.
  QCOMPARE(Sorted(h.ProfileLines("Anna")), Sorted(profile));
}

void TestMastermind::marksAndTicksRestored_data() {
  QTest::addColumn<QStringList>("lines");
  QTest::addColumn<QStringList>("ideas");
  QTest::newRow("equal ideas, one critical line: the upper is marked")
      << QStringList{"[I][G][S]x", "[I][G][S]x", "[C][G][S]x"} << QStringList{"[C]x", "x"};
  QTest::newRow("equal ideas, two critical lines")
      << QStringList{"[I][G][S]x", "[I][G][S]x", "[C][G][S]x", "[C][G][S]x"}
      << QStringList{"[C]x", "[C]x"};
  QTest::newRow("equal ideas, one tick: the lower takes it")
      << QStringList{"[I][G][S]x", "[K][G][S][x]", "[I][G][S]x"} << QStringList{"x", "+x"};
  QTest::newRow("empty idea does not take another's tick")
      << QStringList{"[I][G][S]", "[K][G][S][a]", "[I][G][S]a"} << QStringList{"", "+a"};
  QTest::newRow("ideas with brackets")
      << QStringList{"[K][G][S][Buy [new] shoes]", "[I][G][S]Buy [new] shoes"}
      << QStringList{"+Buy [new] shoes"};
}

void TestMastermind::marksAndTicksRestored() {
  QFETCH(QStringList, lines);
  QFETCH(QStringList, ideas);
  WindowHarness h;
  // Goal G with session S, followed by the row's lines.
  OpenPage(h, QStringList{"[G]G", "[S][G]xxxxxx", "[M][G]S"} + lines, "G");
  PickSession(h, "S");
  QCOMPARE(Ideas(h), ideas);
}

void TestMastermind::newSession() {
  WindowHarness h;
  OpenPage(h, kMarathon, "Run a marathon");
  PickSession(h, "Week one");
  InsertIdea(h, "Stretch");
  // A second session of the same name: an empty list; its ideas go after the stored ones.
  CreateSession(h, "Week one");
  const ScriptedDialogs::Box &input = h.Boxes().shown.last();
  QCOMPARE(input.caption, QString("New Mastermind Session"));
  QCOMPARE(input.prompt, QString("Enter New Mastermind Session Name"));
  // The name prompt opens empty.
  QCOMPARE(input.preset, QString());
  QCOMPARE(h.Entries("MMName"), QStringList({"New Mastermind Session", "Week one", "Week one"}));
  // The new session is placed right after the create entry, before the stored one, and is chosen.
  QCOMPARE(SessionBox(h)->currentIndex(), 1);
  QVERIFY(Ideas(h).isEmpty());
  InsertIdea(h, "Sleep");
  h.ChooseTab(kGoals);
  // Two sessions of the same name are stored as a single [M] line.
  QCOMPARE(Tagged(h.StoreLines(), "[M]"), QStringList({"[M][Run a marathon]Week one"}));
  h.ChooseTab(kMastermind);
  // Back on the page, both are one session: the new idea follows those stored before.
  QCOMPARE(Ideas(h), QStringList({"+Join a club", "[C]Buy shoes", "Stretch", "Sleep"}));
}

void TestMastermind::newSessionCancelledOrRefused_data() {
  // Any other text is typed into the name prompt and confirmed.
  QTest::addColumn<QString>("answer"); // "<cancel>" for Cancel
  QTest::addColumn<int>("notices");
  QTest::newRow("cancel") << "<cancel>" << 0;
  QTest::newRow("empty answer") << "" << 0;
  // "]" would end the bracketed session field of the lines, so it is refused with a notice.
  QTest::newRow("closing bracket in the name") << "Week ]two" << 1;
  QTest::newRow("character the file cannot store") << QString::fromUtf8("Week \u2605") << 1;
  // The create entry's or the prompt's words, in either language, are refused as names.
  QTest::newRow("the create entry's words") << "New Mastermind Session" << 1;
  QTest::newRow("the French prompt's words") << "Choisissez une session de brainstorming" << 1;
}

void TestMastermind::newSessionCancelledOrRefused() {
  QFETCH(QString, answer);
  QFETCH(int, notices);
  WindowHarness h;
  OpenPage(h, kMarathon, "Run a marathon");
  // First with no session loaded, then with Week one loaded, in the same window.
  for (const bool loaded : {false, true}) {
    if (loaded)
      PickSession(h, "Week one");
    // The file bytes and store taken before the attempt must be unchanged after it.
    const QByteArray before = h.FileBytes("Anna.gol");
    const QStringList store = h.StoreLines();
    if (answer == "<cancel>")
      h.Boxes().ExpectInputCancel();
    else
      h.Boxes().ExpectInput(answer);
    for (int i = 0; i < notices; ++i)
      h.Boxes().ExpectNotice();
    PickSession(h, "New Mastermind Session");
    // Each queued answer and notice was used: cancelling or an empty name shows no notice.
    QVERIFY(h.Boxes().VerifyAllConsumed());
    QCOMPARE(h.Entries("MMName"), QStringList({"New Mastermind Session", "Week one"}));
    // A refused name leaves whatever was loaded before, prompt or session.
    QCOMPARE(Page(h).SessionBoxText(),
             loaded ? QString("Week one") : QString("Select a Mastermind Session"));
    QCOMPARE(Ideas(h), loaded ? QStringList({"+Join a club", "[C]Buy shoes"}) : QStringList());
    QCOMPARE(h.StoreLines(), store);
    // A refused name writes nothing to the file.
    QCOMPARE(h.FileBytes("Anna.gol"), before);
  }
  if (notices > 0)
    QVERIFY(QStringList({"Invalid Character", "Unsupported Characters", "Invalid Session Name"})
                .contains(h.Boxes().shown.last().caption));
}

void TestMastermind::noSessionKeepsTheTypedIdea() {
  WindowHarness h;
  OpenPage(h, kMarathon, "Run a marathon");
  auto *memo = h.Find<QLineEdit>("MMMemo");
  // Entering the field without a session tells what is missing, and does not stop the typing.
  h.Boxes().ExpectNotice();
  // The text still lands in the field, as checked further down.
  h.TypeInto("MMMemo", "Buy a watch");
  QCOMPARE(h.Boxes().shown.last().text,
           QString("You must Select a Mastermind Session or Enter a new one"));
  h.Boxes().ExpectNotice();
  // Insert Idea without a session raises a notice of its own.
  h.Click("Button3");
  QCOMPARE(h.Boxes().shown.last().caption, QString("Missing Selection"));
  h.Boxes().ExpectNotice();
  // Add to Critical 6 without a session gives the same message as the field.
  h.Click("Button4");
  QCOMPARE(h.Boxes().shown.last().text,
           QString("You must Select a Mastermind Session or Enter a new one"));
  QCOMPARE(memo->text(), QString("Buy a watch"));
  QVERIFY(Ideas(h).isEmpty());
  // Once a session is chosen, Enter in the field inserts what was kept.
  PickSession(h, "Week one");
  // Return in the field works as Insert Idea.
  QTest::keyClick(memo, Qt::Key_Return);
  QCOMPARE(Ideas(h).last(), QString("Buy a watch"));
  QVERIFY(h.Boxes().VerifyAllConsumed());
}

void TestMastermind::insertRules() {
  WindowHarness h;
  OpenPage(h, kMarathon, "Run a marathon");
  CreateSession(h, "Ideas");
  // With the field empty, Insert adds nothing, as the list checked below shows.
  h.Click("Button3"); // empty field: nothing
  InsertIdea(h, "Same");
  // Equal ideas are both kept.
  InsertIdea(h, "Same");
  InsertIdea(h, "Buy [new] shoes");
  // Typed "[C]" shows in the list like a mark, yet the [I] line stores the text without it.
  InsertIdea(h, "[C]Typed mark");
  QCOMPARE(Ideas(h), QStringList({"Same", "Same", "Buy [new] shoes", "[C]Typed mark"}));
  // A character the file cannot store is refused where it is typed.
  h.Boxes().ExpectNotice();
  // A paste with an unsupported character raises one notice and empties the field.
  h.PasteInto("MMMemo", QString::fromUtf8("Run \u2605"));
  QVERIFY(h.Boxes().VerifyAllConsumed());
  QCOMPARE(h.TextOf("MMMemo"), QString());
  h.ChooseTab(kGoals);
  // Week one's lines stay first, as the store kept them; the new session's ideas follow in list
  // order.
  QCOMPARE(
      Tagged(h.StoreLines(), "[I]"),
      QStringList({"[I][Run a marathon][Week one]Join a club",
                   "[I][Run a marathon][Week one]Buy shoes", "[I][Run a marathon][Ideas]Same",
                   "[I][Run a marathon][Ideas]Same", "[I][Run a marathon][Ideas]Buy [new] shoes",
                   "[I][Run a marathon][Ideas]Typed mark"}));
}

void TestMastermind::commandsWithoutSelectionDoNothing() {
  WindowHarness h;
  OpenPage(h, kMarathon, "Run a marathon");
  PickSession(h, "Week one");
  // A selected idea enables the idea commands.
  h.ClickRow("MMCheckList", 0);
  QVERIFY(h.Find<QToolButton>("MMEditBtn")->isEnabled());
  // A session switch leaves no idea selected: the idea commands wait for one, the completion
  // button stays enabled. Run all the same, none does anything.
  CreateSession(h, "Other");
  InsertIdea(h, "One");
  PickSession(h, "Week one");
  const QStringList store = h.StoreLines();
  const QList<IdeaItem> ideas = Page(h).Ideas();
  const qsizetype boxes = h.Boxes().shown.size();
  for (const char *button : {"MMEditBtn", "MMDeleteBtn", "MMUpBtn", "MMDownBtn"})
    QVERIFY2(!h.Find<QAbstractButton>(button)->isEnabled(), button);
  QVERIFY(h.Find<QAbstractButton>("Button5")->isEnabled());
  MastermindPage &page = Page(h);
  // The slots are called directly, past the disabled buttons, to prove each returns without a
  // selection.
  for (void (MastermindPage::*command)() :
       {&MastermindPage::MMEditBtnClick, &MastermindPage::MMDeleteBtnClick,
        &MastermindPage::MMUpBtnClick, &MastermindPage::MMDownBtnClick,
        &MastermindPage::Button5Click})
    (page.*command)();
  QCOMPARE(Page(h).Ideas(), ideas);
  QCOMPARE(h.StoreLines(), store);
  // No dialog was shown by any of them.
  QCOMPARE(h.Boxes().shown.size(), boxes);
}

void TestMastermind::completion_data() {
  QTest::addColumn<bool>("fromTick");
  QTest::addColumn<int>("row");
  QTest::addColumn<int>("answer");
  QTest::addColumn<QStringList>("ideas");
  QTest::addColumn<bool>("criticalLineKept");
  const QStringList unchanged = {"+Join a club", "[C]Buy shoes"};
  // Each case runs from the button and again from the row's tick box.
  for (const bool tick : {false, true}) {
    const char *how = tick ? "tick box" : "button";
    // Row 1 is the marked idea: completing it ticks it and drops its mark and [C] line.
    QTest::addRow("%s, marked idea, yes", how)
        << tick << 1 << int(Answer::Yes) << QStringList{"+Join a club", "+Buy shoes"} << false;
    // Row 0 is already ticked: Yes changes nothing.
    QTest::addRow("%s, ticked idea, yes", how)
        << tick << 0 << int(Answer::Yes) << unchanged << true;
    QTest::addRow("%s, marked idea, no", how) << tick << 1 << int(Answer::No) << unchanged << true;
    QTest::addRow("%s, marked idea, cancel", how)
        << tick << 1 << int(Answer::Cancel) << unchanged << true;
  }
  // From the tick box a refusal leaves the idea unticked, also when it was ticked.
  QTest::newRow("tick box, ticked idea, no")
      << true << 0 << int(Answer::No) << QStringList{"Join a club", "[C]Buy shoes"} << true;
  QTest::newRow("button, ticked idea, no") << false << 0 << int(Answer::No) << unchanged << true;
}

void TestMastermind::completion() {
  QFETCH(bool, fromTick);
  QFETCH(int, row);
  QFETCH(int, answer);
  QFETCH(QStringList, ideas);
  QFETCH(bool, criticalLineKept);
  WindowHarness h;
  h.StartWithUser("Anna", kMarathon);
  h.ClickRow("ListBox1", 0);
  h.ChooseTab(kMastermind);
  PickSession(h, "Week one");
  h.Boxes().ExpectQuestion(Answer(answer));
  // Any answer but Yes is followed by a "Operation cancelled" notice.
  if (Answer(answer) != Answer::Yes)
    h.Boxes().ExpectNotice();
  if (fromTick) {
    ToggleTick(h, row);
  } else {
    h.ClickRow("MMCheckList", row);
    h.Click("Button5");
  }
  QVERIFY(h.Boxes().VerifyAllConsumed());
  // The first box shown in this test is the completion question.
  const ScriptedDialogs::Box &question = h.Boxes().shown.first();
  QCOMPARE(question.caption, QString("Are You Sure?"));
  QCOMPARE(question.buttons, Dialogs::Buttons::YesNoCancel);
  if (Answer(answer) != Answer::Yes)
    QCOMPARE(h.Boxes().shown.last().text, QString("Operation cancelled"));
  QCOMPARE(Ideas(h), ideas);
  // Only an accepted completion of the marked idea removes its [C] line.
  QCOMPARE(h.StoreLines().contains("[C][Run a marathon][Week one]Buy shoes"), criticalLineKept);
}

void TestMastermind::editKeepsTickAndRenamesCriticalLine() {
  WindowHarness h;
  QStringList profile = kMarathon;
  // A second [C] copy placed ahead of the [K] line.
  profile.insert(3, "[C][Run a marathon][Week one]Buy shoes"); // a second, earlier copy
  // The same idea in another session, and a line of another page after it.
  profile << "[C][Run a marathon][Week two]Buy shoes"
          << "[V][Run a marathon]after";
  OpenPage(h, profile, "Run a marathon");
  PickSession(h, "Week one");
  // Two [C] copies of one idea still show a single marked row.
  QCOMPARE(Ideas(h), QStringList({"+Join a club", "[C]Buy shoes"}));
  h.ClickRow("MMCheckList", 1);
  h.Boxes().ExpectInput("Buy light shoes");
  h.Click("MMEditBtn");
  const ScriptedDialogs::Box &box = h.Boxes().shown.last();
  // The prompt is preset to the text without "[C]".
  QCOMPARE(box.preset, QString("Buy shoes"));
  QCOMPARE(box.caption, QString("Mastermind Editor"));
  QCOMPARE(box.prompt, QString("Enter new text for this idea"));
  QCOMPARE(Ideas(h), QStringList({"+Join a club", "[C]Buy light shoes"}));
  const QStringList store = h.StoreLines();
  // Renamed in place, both copies; the other session's line is left alone.
  QCOMPARE(Tagged(store, "[C]"), QStringList({"[C][Run a marathon][Week one]Buy light shoes",
                                              "[C][Run a marathon][Week one]Buy light shoes",
                                              "[C][Run a marathon][Week two]Buy shoes"}));
  // Renamed where it stands: the copy stays the store's first line.
  QCOMPARE(store.first(), QString("[C][Run a marathon][Week one]Buy light shoes"));
  // Saved, with the page's lines.
  QVERIFY(h.ProfileLines("Anna").contains("[I][Run a marathon][Week one]Buy light shoes"));
  // The tick stays with an edited ticked idea, and an idea may be renamed to "".
  h.ClickRow("MMCheckList", 0);
  // An empty answer is a valid new text.
  h.Boxes().ExpectInput("");
  h.Click("MMEditBtn");
  QCOMPARE(Ideas(h), QStringList({"+", "[C]Buy light shoes"}));
  h.ChooseTab(kGoals);
  // The tick stays, and its [K] line carries the empty text.
  QVERIFY(h.StoreLines().contains("[K][Run a marathon][Week one][]"));
}

void TestMastermind::editCancelledOrRefused() {
  WindowHarness h;
  OpenPage(h, kMarathon, "Run a marathon");
  PickSession(h, "Week one");
  h.ClickRow("MMCheckList", 1);
  // The file is removed so that a save shows up as its return.
  QFile::remove(h.PathOf("Anna.gol"));
  h.Boxes().ExpectInputCancel();
  h.Click("MMEditBtn");
  QCOMPARE(Ideas(h), QStringList({"+Join a club", "[C]Buy shoes"}));
  QVERIFY2(QFile::exists(h.PathOf("Anna.gol")), "a cancelled edit still saves");
  // An unsupported character is refused with a notice and the idea keeps its text.
  h.Boxes().ExpectInput(QString::fromUtf8("Buy \u2605"));
  h.Boxes().ExpectNotice();
  h.Click("MMEditBtn");
  QCOMPARE(Ideas(h), QStringList({"+Join a club", "[C]Buy shoes"}));
  // "]" is welcome inside an idea.
  h.Boxes().ExpectInput("Buy [new] shoes");
  h.Click("MMEditBtn");
  QCOMPARE(Ideas(h), QStringList({"+Join a club", "[C]Buy [new] shoes"}));
  QVERIFY(h.StoreLines().contains("[C][Run a marathon][Week one]Buy [new] shoes"));
}

void TestMastermind::deleteIdea() {
  WindowHarness h;
  QStringList profile = kMarathon;
  profile << "[M][Run a marathon]Week two"
          << "[I][Run a marathon][Week two]Buy shoes"
          << "[C][Run a marathon][Week two]Buy shoes";
  OpenPage(h, profile, "Run a marathon");
  PickSession(h, "Week one");
  h.ClickRow("MMCheckList", 1);
  // Removed so that a save made even on No shows as the file's return.
  QFile::remove(h.PathOf("Anna.gol"));
  h.Boxes().ExpectQuestion(Answer::No);
  h.Click("MMDeleteBtn");
  QCOMPARE(h.Boxes().shown.last().caption, QString("Delete Warning"));
  // The delete question has its own caption and an exclamation icon.
  QCOMPARE(h.Boxes().shown.last().icon, Dialogs::Icon::Exclamation);
  QCOMPARE(Ideas(h).size(), 2);
  QVERIFY2(QFile::exists(h.PathOf("Anna.gol")), "No still saves");
  h.Boxes().ExpectQuestion(Answer::Yes);
  h.Click("MMDeleteBtn");
  // Yes removes the idea and its [C] line of this session only.
  QCOMPARE(Ideas(h), QStringList({"+Join a club"}));
  // No row is selected after a delete, so Delete is disabled while Idea Completed is not.
  QVERIFY(!h.Find<QToolButton>("MMDeleteBtn")->isEnabled());
  QVERIFY(h.Find<QPushButton>("Button5")->isEnabled());
  QCOMPARE(Tagged(h.StoreLines(), "[C]"), QStringList({"[C][Run a marathon][Week two]Buy shoes"}));
  // The file loses the deleted [I] line and keeps the same idea of Week two.
  QVERIFY(!h.ProfileLines("Anna").contains("[I][Run a marathon][Week one]Buy shoes"));
  QVERIFY(h.ProfileLines("Anna").contains("[I][Run a marathon][Week two]Buy shoes"));
}

void TestMastermind::moveIdea() {
  WindowHarness h;
  OpenPage(h, kMarathon, "Run a marathon");
  PickSession(h, "Week one");
  InsertIdea(h, "Rest");
  h.ClickRow("MMCheckList", 0);
  // Up on the first row does nothing.
  h.Click("MMUpBtn"); // the first does not move up
  QCOMPARE(Ideas(h), QStringList({"+Join a club", "[C]Buy shoes", "Rest"}));
  h.Click("MMDownBtn");
  h.Click("MMDownBtn");
  // The selection follows the moved idea; a Down on the last row does nothing.
  h.Click("MMDownBtn"); // the last does not move down
  QCOMPARE(Ideas(h), QStringList({"[C]Buy shoes", "Rest", "+Join a club"}));
  h.Click("MMUpBtn");
  QCOMPARE(Ideas(h), QStringList({"[C]Buy shoes", "+Join a club", "Rest"}));
  h.ChooseTab(kGoals);
  // The store keeps the ideas in list order.
  QCOMPARE(Tagged(h.StoreLines(), "[I]").first(),
           QString("[I][Run a marathon][Week one]Buy shoes"));
  // The tick moved with its idea.
  QCOMPARE(Tagged(h.StoreLines(), "[K]"),
           QStringList({"[K][Run a marathon][Week one][Join a club]"}));
}

void TestMastermind::addToCritical6() {
  WindowHarness h;
  OpenPage(h, kMarathon, "Run a marathon");
  PickSession(h, "Week one");
  // Same text as the marked idea but without a mark.
  InsertIdea(h, "Buy shoes"); // equal to an idea on the list, but unmarked
  // Queues one notice, clicks Add to Critical 6 and returns the caption of the box it showed.
  const auto captionAfterAdd = [&h] {
    h.Boxes().ExpectNotice();
    h.Click("Button4");
    return h.Boxes().shown.last().caption;
  };
  QCOMPARE(captionAfterAdd(), QString("Missing Selection"));
  h.ClickRow("MMCheckList", 0);
  // Row 0 is ticked, so it counts as completed.
  QCOMPARE(captionAfterAdd(), QString("Task Already Completed"));
  h.ClickRow("MMCheckList", 1);
  // Row 1 is marked already.
  QCOMPARE(captionAfterAdd(), QString("Already On List"));
  h.ClickRow("MMCheckList", 2);
  // The unmarked copy gets a mark.
  QCOMPARE(captionAfterAdd(), QString("Idea Added"));
  QCOMPARE(Ideas(h), QStringList({"+Join a club", "[C]Buy shoes", "[C]Buy shoes"}));
  // The new [C] line goes to the end of the store.
  QCOMPARE(h.StoreLines().last(), QString("[C][Run a marathon][Week one]Buy shoes"));
  // The row stays selected and is now marked, so a second add is refused.
  QCOMPARE(captionAfterAdd(), QString("Already On List"));
  // The marks come back from the lines.
  h.ChooseTab(kGoals);
  h.ChooseTab(kMastermind);
  // Two [C] lines now mark both equal ideas when the session is reloaded.
  QCOMPARE(Ideas(h), QStringList({"+Join a club", "[C]Buy shoes", "[C]Buy shoes"}));
}

void TestMastermind::noActiveGoalGoesBack() {
  WindowHarness h;
  h.StartWithUser("Anna", kMarathon);
  // Without a clicked goal the tab raises this notice.
  h.Boxes().ExpectNotice();
  h.ChooseTab(kMastermind);
  QVERIFY(h.Boxes().VerifyAllConsumed());
  QCOMPARE(h.Boxes().shown.last().text,
           QString("You must have an Active Goal. Return to the Goals tab and click on a goal"));
  // and sends the user back to the Goals tab.
  QCOMPARE(h.Window().Pages()->ShownIndex(), kGoals);
  QCOMPARE(h.Rows("ListBox1"), QStringList({"Run a marathon"}));
  // Visiting the page moved no line.
  QCOMPARE(Sorted(h.StoreLines() + QStringList{"[G]Run a marathon", "[S][Run a marathon]xxxxxx"}),
           Sorted(kMarathon));
}

void TestMastermind::everySaveWritesThePageLines() {
  WindowHarness h;
  OpenPage(h, kMarathon, "Run a marathon");
  PickSession(h, "Week one");
  InsertIdea(h, "Rest");
  // The session switch saves without the page's lines in the store; the file has them all.
  CreateSession(h, "Week two");
  QStringList all = kMarathon;
  // The file has the earlier session's new idea and the new [M] line.
  all << "[I][Run a marathon][Week one]Rest"
      << "[M][Run a marathon]Week two";
  QCOMPARE(Sorted(h.ProfileLines("Anna")), Sorted(all));
  InsertIdea(h, "Swim");
  h.ClickRow("MMCheckList", 0);
  // Answered No: the idea stays, but the file is saved again.
  h.Boxes().ExpectQuestion(Answer::No);
  h.Click("MMDeleteBtn");
  all << "[I][Run a marathon][Week two]Swim";
  QCOMPARE(Sorted(h.ProfileLines("Anna")), Sorted(all));
  // A page change saves too.
  h.ChooseTab(kVisions);
  QCOMPARE(Sorted(h.ProfileLines("Anna")), Sorted(all));
  h.ChooseTab(kMastermind);
  // Coming back reloads Week two with its idea.
  QCOMPARE(Page(h).SessionBoxText(), QString("Week two"));
  QCOMPARE(Ideas(h), QStringList({"Swim"}));
}

void TestMastermind::closeAndUserSwitchKeepTheIdeas() {
  WindowHarness h;
  OpenPage(h, kMarathon, "Run a marathon");
  PickSession(h, "Week one");
  InsertIdea(h, "Rest");
  // Closing the window saves the page's ideas.
  QVERIFY(h.Close());
  QStringList all = kMarathon;
  all << "[I][Run a marathon][Week one]Rest";
  QCOMPARE(Sorted(h.ProfileLines("Anna")), Sorted(all));
  // A restart, and a user switch from the Goals page after visiting the page.
  h.Start();
  h.ChooseUser("Anna");
  h.ClickRow("ListBox1", 0);
  h.ChooseTab(kMastermind);
  PickSession(h, "Week one");
  InsertIdea(h, "Swim");
  h.ChooseTab(kGoals);
  // A new user chosen from the Goals page saves Anna's file first.
  h.CreateUser("Bert");
  all << "[I][Run a marathon][Week one]Swim";
  QCOMPARE(Sorted(h.ProfileLines("Anna")), Sorted(all));
}

void TestMastermind::controlsAndNames() {
  WindowHarness h;
  OpenPage(h, kMarathon, "Run a marathon");
  const QList<std::pair<const char *, const char *>> captions = {
      {"Label13", "Come up with ideas to help you reach your goal"},
      {"Label14", "Mastermind Session Name"},
      {"Label15", "New Idea:"},
      {"SrcLabel", "Ideas List:"},
      {"Label16", "Enter a list of at least 20 ways to reach your goal,"},
      {"Label17", "No Idea is a bad idea, 20 ideas minimum, it can be more."},
      {"Button3", "Insert Idea"},
      {"Button4", "Add to Critical 6"},
      {"Button5", "Idea Completed"},
      {"CheckBox2", "Idea Completed"},
  };
  for (const auto &[name, caption] : captions) {
    QWidget *w = h.Find(name);
    QVERIFY2(w, name);
    // Labels, buttons and check boxes all have a "text" property, so one read serves every row.
    const QString text = w->property("text").toString();
    QCOMPARE(text, QString(caption));
  }
  // Not editable: a session is made only through the create entry.
  QVERIFY(!SessionBox(h)->isEditable());
  QVERIFY(h.Find<QCheckBox>("CheckBox2")->isChecked());
  // The check box shows checked and is left out of the Tab order.
  QCOMPARE(h.Find<QCheckBox>("CheckBox2")->focusPolicy(), Qt::NoFocus);
  for (const char *name : {"MMName", "MMMemo", "Button3", "MMCheckList", "Button4", "Button5",
                           "MMUpBtn", "MMDownBtn", "MMEditBtn", "MMDeleteBtn"})
    QVERIFY2(!h.Find(name)->accessibleName().isEmpty() ||
                 !h.Find(name)->property("text").toString().isEmpty(),
             name);
  // With no idea selected the four idea commands are disabled.
  for (const char *name : {"MMUpBtn", "MMDownBtn", "MMEditBtn", "MMDeleteBtn"})
    QVERIFY2(!h.Find(name)->isEnabled(), name);
  // Tab runs as the page reads.
  QStringList order;
  QWidget *w = SessionBox(h);
  // Walks the focus chain from the session box, skipping widgets that take no focus and any
  // outside the box's parent, for ten stops.
  for (int i = 0; i < 10; ++i) {
    order << w->objectName();
    w = w->nextInFocusChain();
    while (w->focusPolicy() == Qt::NoFocus ||
           !h.Find<QWidget>("MMName")->parentWidget()->isAncestorOf(w))
      w = w->nextInFocusChain();
  }
  QCOMPARE(order, QStringList({"MMName", "MMMemo", "Button3", "MMCheckList", "Button4", "Button5",
                               "MMUpBtn", "MMDownBtn", "MMEditBtn", "MMDeleteBtn"}));
}

void TestMastermind::ideasAreCheckBoxesToAScreenReader() {
  WindowHarness h;
  OpenPage(h, kMarathon, "Run a marathon");
  PickSession(h, "Week one");
  QAccessibleInterface *list = QAccessible::queryAccessibleInterface(h.Find("MMCheckList"));
  QVERIFY(list);
  QCOMPARE(list->role(), QAccessible::List);
  QCOMPARE(list->text(QAccessible::Name), QString("Ideas List"));
  // One child per idea.
  QCOMPARE(list->childCount(), 2);
  const QStringList names = {"Join a club", "[C]Buy shoes"};
  for (int row = 0; row < 2; ++row) {
    QAccessibleInterface *cell = list->child(row);
    QCOMPARE(cell->role(), QAccessible::CheckBox);
    // The name is the shown text, mark included.
    QCOMPARE(cell->text(QAccessible::Name), names[row]);
    QVERIFY(cell->state().checkable);
    // Only the ticked row reads as checked.
    QCOMPARE(bool(cell->state().checked), row == 0);
  }
  // Only the list that has the keyboard says which row is focused.
  QVERIFY(!list->child(0)->state().focused);
  // The toggle action is a click on the box: the completion question follows.
  h.Boxes().ExpectQuestion(Answer::Yes);
  // The toggle runs the completion question as a click on the box does; Yes ticks the idea and
  // drops its mark.
  list->child(1)->actionInterface()->doAction(QAccessibleActionInterface::toggleAction());
  QVERIFY(h.Boxes().VerifyAllConsumed());
  QCOMPARE(list->child(1)->text(QAccessible::Name), QString("Buy shoes"));
  QVERIFY(list->child(1)->state().checked);
}

void TestMastermind::languageSwitchOnThePage() {
  WindowHarness h;
  OpenPage(h, kMarathon, "Run a marathon");
  // Without a session: the prompt and the create entry follow the language.
  h.Click("French1");
  QCOMPARE(Page(h).SessionBoxText(), QString("Choisissez une session de brainstorming"));
  // The create entry follows the language; session names do not.
  QCOMPARE(h.Entries("MMName"), QStringList({"Nouvelle session de brainstorming", "Week one"}));
  h.Boxes().ExpectNotice();
  h.TypeInto("MMMemo", "x");
  // The field's notice comes in French too.
  QCOMPARE(h.Boxes().shown.last().caption, QString("S\u00e9lection manquante"));
  h.Find<QLineEdit>("MMMemo")->clear();
  // With a session: it stays chosen, and the old create words never become a session.
  PickSession(h, "Week one");
  // Back to English with Week one loaded; it stays chosen.
  h.Click("English1");
  QCOMPARE(Page(h).SessionBoxText(), QString("Week one"));
  // CreateSession looks up the English entry, so the French words cannot be picked as a session.
  CreateSession(h, "Week two");
  QCOMPARE(h.Boxes().shown.last().prompt, QString("Enter New Mastermind Session Name"));
  h.ChooseTab(kGoals);
  // The new session's [M] line goes before the older one.
  QCOMPARE(Tagged(h.StoreLines(), "[M]"),
           QStringList({"[M][Run a marathon]Week two", "[M][Run a marathon]Week one"}));
}

void TestMastermind::clearAllProfilesEmptiesThePage() {
  WindowHarness h;
  OpenPage(h, kMarathon, "Run a marathon");
  PickSession(h, "Week one");
  h.ClickRow("MMCheckList", 1);
  h.Boxes().ExpectQuestion(Answer::Yes);
  // Answered Yes: every profile is cleared while the page shows.
  h.Click("DeleteProfiles");
  QVERIFY(h.Boxes().VerifyAllConsumed());
  // Not even the create entry is left.
  QVERIFY(h.Entries("MMName").isEmpty());
  QVERIFY(Ideas(h).isEmpty());
  QCOMPARE(Page(h).LoadedSession(), QString());
  for (const char *name :
       {"Button4", "Button5", "MMUpBtn", "MMDownBtn", "MMEditBtn", "MMDeleteBtn"})
    QVERIFY2(!h.Find(name)->isEnabled(), name);
  // The profile file is deleted.
  QVERIFY(!QFile::exists(h.PathOf("Anna.gol")));
}

QTEST_MAIN(TestMastermind)
#include "test_mastermind.moc"
