/*
 * Qt Test suite that checks how the main window switches between English, French and Spanish
 * against the built-in caption table, whose lines come in triples of one component in the three
 * languages. Helpers read the table resource, split its lines into name and caption, and look up
 * what the window shows for each name, so a whole language can be compared line by line. Each test
 * builds its own WindowHarness and writes any settings code ("qor.ini") or ".gol" profiles before
 * Start. Expected dialogs are scripted on Boxes() before the action that opens them and verified
 * after it. The modal About box is checked from a zero-delay timer queued before the click that
 * opens it.
 */
#include <QAbstractButton>
#include <QAbstractItemView>
#include <QAction>
#include <QApplication>
#include <QComboBox>
#include <QFile>
#include <QLabel>
#include <QMenu>
#include <QPlainTextEdit>
#include <QTabBar>
#include <QTest>
#include <QTimer>
#include <QUrl>

#include "app/about_box.h"
#include "app/page_control.h"
#include "i18n/caption_table.h"
#include "pages/goals/goals_page.h"
#include "pages/mastermind/mastermind_page.h"
#include "tests/support/window_harness.h"

using namespace aimwright;
using aimwright::testing::Crlf;
using aimwright::testing::WindowHarness;
using Answer = Dialogs::Answer;

namespace {

// Tab index of the Mastermind page, passed to ChooseTab and compared with the shown page index.
constexpr int kMastermind = 3;

// The caption table as the program carries it, read here on its own.
QStringList TableLines() {
  // An unreadable resource yields an empty list, so CompareWithTable's fixed size check fails
  // instead of comparing nothing.
  QFile file(":/i18n/caption_table.txt");
  if (!file.open(QIODevice::ReadOnly))
    return {};
  QStringList lines = QString::fromUtf8(file.readAll()).split(u'\n');
  // Text ending in a newline splits into one extra empty element: "a\nb\n" gives "a", "b", "", and
  // dropping the last one leaves the two real lines.
  if (!lines.isEmpty() && lines.last().isEmpty())
    lines.removeLast();
  return lines;
}

// One table line without its language tag: the component name and the caption shown in that
// language.
struct TableLine {
  QString name;
  QString caption;
};

// "[L][Name]caption" taken apart.
TableLine Split(const QString &line) {
  // The search for the closing bracket starts at 4, past the three-character tag and the name's
  // opening bracket. For "[F][File1]&Fichiers " close is 9, so name is mid(4, 5) = "File1" and
  // caption is mid(10) = "&Fichiers ", trailing blank included.
  const qsizetype close = line.indexOf(u']', 4);
  return {line.mid(4, close - 4), line.mid(close + 1)};
}

// What the component `name` of the window shows as its caption; nothing when it has none.
std::optional<QString> CaptionOf(WindowHarness &h, const QString &name) {
  // The window title stands for "PagesDlg". Pages are matched by objectName and give their tab
  // text. After that, menus, actions, labels and buttons are tried in that order, and the first
  // kind that has a child with the name supplies the caption.
  TPagesDlg &w = h.Window();
  if (name == "PagesDlg")
    return w.windowTitle();
  for (int i = 0; i < w.Pages()->Count(); ++i) {
    if (w.Pages()->Page(i)->objectName() == name)
      return w.Pages()->TabBar()->tabText(i);
  }
  if (auto *menu = w.findChild<QMenu *>(name))
    return menu->title();
  if (auto *action = w.findChild<QAction *>(name))
    return action->text();
  if (auto *label = w.findChild<QLabel *>(name))
    return label->text();
  if (auto *button = w.findChild<QAbstractButton *>(name))
    return button->text();
  return std::nullopt;
}

// Every line of language `offset` (0 English, 1 French, 2 Spanish) against the window.
void CompareWithTable(WindowHarness &h, int offset, const QStringList &absent = {}) {
  const QStringList table = TableLines();
  // The count is fixed here, apart from kCaptionKeyCount, so a table that grows or shrinks is
  // noticed: 174 lines are 58 components in three languages.
  QCOMPARE(table.size(), 174);
  for (qsizetype i = offset; i < table.size(); i += 3) {
    const TableLine line = Split(table.at(i));
    const std::optional<QString> shown = CaptionOf(h, line.name);
    // A name listed as absent must resolve to no component at all; its caption is not compared.
    if (absent.contains(line.name)) {
      QVERIFY2(!shown, qPrintable(line.name));
      continue;
    }
    QVERIFY2(shown, qPrintable("no component " + line.name));
    QVERIFY2(*shown == line.caption,
             qPrintable(QString("%1: \"%2\", the table has \"%3\"")
                            .arg(line.name, *shown, line.caption)));
  }
}

// All item texts of the box in order, the create entry included.
QStringList Entries(QComboBox *box) {
  QStringList entries;
  for (int i = 0; i < box->count(); ++i)
    entries << box->itemText(i);
  return entries;
}

QString SessionBoxText(WindowHarness &h) {
  return h.Window().Mastermind()->SessionBoxText();
}

// Anna with a goal that has one session, the goal chosen, the Mastermind 20 page shown.
void OpenMastermind(WindowHarness &h) {
  // The profile holds one goal, its task line and one Mastermind session, "Week one", under that
  // goal.
  h.StartWithUser("Anna", {"[G]Run a marathon", "[S][Run a marathon]xxxxxx",
                           "[M][Run a marathon]Week one"});
  // The goal row is chosen before the tab so the page has a goal whose sessions it can list.
  h.ClickRow("ListBox1", 0);
  h.ChooseTab(kMastermind);
  QCOMPARE(h.Window().Pages()->ShownIndex(), kMastermind);
}

void PickSession(WindowHarness &h, int index) {
  auto *box = h.Find<QComboBox>("MMName");
  // setCurrentIndex alone does not emit activated, which Qt sends only for user choices. It is
  // emitted by hand so the window reacts as to a pick, and processEvents lets the resulting work
  // finish.
  box->setCurrentIndex(index);
  emit box->activated(index);
  QApplication::processEvents();
}

// Runs `check` while the About box is open, then closes it with `close`.
void WithAboutBoxOpen(WindowHarness &h, const std::function<void(TAboutBox &)> &check,
                      const std::function<void(TAboutBox &)> &close) {
  // The timer is queued before the click, so it fires from the event loop that runs while the
  // modal box is up. After the click, ran shows the checks really ran and the visibility test
  // shows that close hid the box.
  TAboutBox &box = *h.Window().AboutBox();
  bool ran = false;
  QTimer::singleShot(0, &box, [&] {
    ran = true;
    check(box);
    close(box);
  });
  h.Click("AboutAimwright1");
  QVERIFY(ran);
  QVERIFY(!box.isVisible());
}

} // namespace

// Test slots run in declaration order. Each _data slot feeds rows to the slot of the same name
// without the suffix.
class TestLanguage : public QObject {
  Q_OBJECT

private slots:
  void tableIsBuiltInWithItsExactLines();
  void captionLookupIsPositional_data();
  void captionLookupIsPositional();
  void everyCaptionFollowsTheTable();
  void componentsNotBuiltAreLeftAlone();
  void userBoxEntriesAreRepairedInPlace_data();
  void userBoxEntriesAreRepairedInPlace();
  void userBoxPrompt_data();
  void userBoxPrompt();
  void sessionBoxFollowsTheSwitch();
  void switchToTheSameLanguage();
  void helpOfOtherLanguagesIsHidden();
  void sessionLabelMoves();
  void savedCodeAppliedAtStart_data();
  void savedCodeAppliedAtStart();
  void chosenLanguageComesBackAtTheNextStart();
  void spanishCodeCreatesUsersAndSessionsFromEmptyEntries();
  void aboutBoxCommentFollowsTheCode_data();
  void aboutBoxCommentFollowsTheCode();
  void aboutBoxClosesAndLinks();
};

// The table compiled into the program must equal the resource line for line and hold exactly three
// lines per caption key.
void TestLanguage::tableIsBuiltInWithItsExactLines() {
  const QStringList table = CaptionTable();
  QCOMPARE(table, TableLines());
  QCOMPARE(table.size(), 3 * kCaptionKeyCount);
  // Each triple is one component in English, French and Spanish, in the walk's order, so every
  // component is found at its line.
  for (int i = 0; i < kCaptionKeyCount; ++i) {
    for (int o = 0; o < 3; ++o) {
      const QString &line = table.at(3 * i + o);
      // Within a triple, offset o carries the tag of the o-th language code, for example "[F]" at
      // offset 1.
      QCOMPARE(line.left(3), QString("[%1]").arg(LanguageCodes().at(o)));
      QCOMPARE(Split(line).name, CaptionKeys().at(i));
    }
  }
  // Kept exactly: a trailing blank, a doubled "&", letters beyond ASCII.
  QVERIFY(table.contains("[F][TabSheet7]Buts atteints "));
  QVERIFY(table.contains("[E][PrintGoalsCriticalTasks1]Print All Goals && &Critical Tasks"));
  QVERIFY(table.contains(QString::fromUtf8("[S][Label21]¡Fecha no fijada!")));
}

// Rows for CaptionAt(table, index, code), which reads only the line at 3 * index plus the code's
// offset and yields a caption only when that line carries the exact key expected at that index.
void TestLanguage::captionLookupIsPositional_data() {
  QTest::addColumn<QStringList>("table");
  QTest::addColumn<int>("index");
  QTest::addColumn<QString>("code");
  QTest::addColumn<bool>("found");
  QTest::addColumn<QString>("caption");
  const QStringList top = {"[E][PagesDlg]Aimwright", "[F][PagesDlg]Aimwright F",
                           "[S][PagesDlg]Aimwright S", "[E][File1]&File",
                           "[F][File1]&Fichiers ",    "[S][File1]"};
  QTest::newRow("French at 3i + 1, trailing blank kept") << top << 1 << "F" << true << "&Fichiers ";
  QTest::newRow("an empty caption is a caption") << top << 1 << "S" << true << "";
  QTest::newRow("the language tag is not looked at")
      << QStringList{"[X][PagesDlg]Title"} << 0 << "E" << true << "Title";
  QTest::newRow("key at another line: no caption")
      << QStringList{"[E][File1]&File", "", "", "[E][PagesDlg]Aimwright"} << 0 << "E" << false
      << "";
  // Label1 must not be taken from Label10's line, nor a key with more after its name.
  QStringList labels(3 * kCaptionKeyCount);
  const int label1 = int(CaptionKeys().indexOf("Label1"));
  labels[3 * label1] = "[E][Label10]T";
  labels[3 * label1 + 1] = "[F][Label1 ]x";
  labels[3 * label1 + 2] = "[S]Label1]x";
  QTest::newRow("a longer name") << labels << label1 << "E" << false << "";
  QTest::newRow("a blank in the key") << labels << label1 << "F" << false << "";
  QTest::newRow("no bracket") << labels << label1 << "S" << false << "";
  // "[E" is shorter than a three-character tag plus a bracket.
  QTest::newRow("a line too short for its tag") << QStringList{"[E"} << 0 << "E" << false << "";
  QTest::newRow("table too short") << top << 2 << "E" << false << "";
  // Codes are matched case-sensitively, so lowercase "e" names no language.
  QTest::newRow("a code that names no language") << top << 0 << "e" << false << "";
}

void TestLanguage::captionLookupIsPositional() {
  QFETCH(QStringList, table);
  QFETCH(int, index);
  QFETCH(QString, code);
  QFETCH(bool, found);
  QFETCH(QString, caption);
  const std::optional<QString> got = CaptionAt(table, index, code);
  QCOMPARE(got.has_value(), found);
  if (found)
    QCOMPARE(*got, caption);
}

// Switches English, French, English, then Spanish, comparing every caption and the accessible
// names derived from labels after each step.
void TestLanguage::everyCaptionFollowsTheTable() {
  WindowHarness h;
  h.Start(); // no settings file: English
  CompareWithTable(h, 0);
  h.Click("French1");
  CompareWithTable(h, 1);
  // Fields named by their labels are named in the new words to a screen reader as well.
  const auto nameOf = [&](const char *name) { return h.Find(name)->accessibleName(); };
  QCOMPARE(nameOf("RewMemo"), *CaptionOf(h, "Label6"));
  QCOMPARE(nameOf("MMName"), QString("Nom de la session de brainstorming"));
  QCOMPARE(h.Find<QComboBox>("MMName")->view()->accessibleName(), nameOf("MMName"));
  QCOMPARE(nameOf("TabSheet3"), QString::fromUtf8("Récompenses"));
  QCOMPARE(nameOf("DoneListBox"), QString("Buts atteints"));
  h.Click("English1");
  QCOMPARE(nameOf("DoneListBox"), QString("Completed Goals"));
  CompareWithTable(h, 0);
  QCOMPARE(nameOf("RewMemo"), QString("How will you reward yourself after you reached this goal?"));
  QCOMPARE(nameOf("Memo2"), QString("Success Story"));
  // The Spanish command is never reachable from the menu, but complete.
  QAction *spanish = h.Action("Spanish1");
  // The Spanish action is disabled and hidden, so its slot is called directly.
  QVERIFY(!spanish->isEnabled() && !spanish->isVisible());
  h.Window().Spanish1Click();
  CompareWithTable(h, 2);
  QVERIFY(!spanish->isEnabled() && !spanish->isVisible());
  // After the switches, none of the three language actions is left checked.
  for (const char *item : {"English1", "French1", "Spanish1"})
    QVERIFY(!h.Action(item)->isChecked());
  // Outside the table: the letters' hints stay English.
  QVERIFY(h.Find("Label7")->toolTip().startsWith("S : Specific."));
}

// Renamed controls cannot be found by their table names, so the switch must skip them without
// stopping and leave their English text unchanged.
void TestLanguage::componentsNotBuiltAreLeftAlone() {
  WindowHarness h;
  h.Start();
  // Components the window does not have (yet) under these names: the walk goes on with the
  // others, and the controls that lost their names keep their captions.
  auto *button = h.Find<QAbstractButton>("GABtn");
  auto *label = h.Find<QLabel>("Label23");
  auto *tab = h.Find("TabSheet7");
  button->setObjectName("NotYetGABtn");
  label->setObjectName("NotYetLabel23");
  tab->setObjectName("NotYetTabSheet7");
  h.Click("French1");
  CompareWithTable(h, 1, {"GABtn", "Label23", "TabSheet7"});
  // The renamed controls keep their English captions after the switch to French.
  QCOMPARE(button->text(), QString("Goal Achieved"));
  QCOMPARE(label->text(), QString("How did you feel when it happened?."));
  QCOMPARE(h.Window().Pages()->TabBar()->tabText(6), QString("Completed Goals"));
}

// Each row gives the starting code, the entry selected, the switch command, the expected entries,
// and the text shown afterwards.
void TestLanguage::userBoxEntriesAreRepairedInPlace_data() {
  QTest::addColumn<QString>("startCode");
  QTest::addColumn<QString>("selected");
  QTest::addColumn<QString>("command");
  QTest::addColumn<QStringList>("after");
  QTest::addColumn<QString>("shown");
  // Files: Amy, Nuevo Usuario, Zed. The box is not sorted again. The user named like the
  // Spanish create entry stays a user: the create entry is known by its flag.
  QTest::newRow("Nouvel usager selected, to English")
      << "F"
      << "Nouvel usager"
      << "English1" << QStringList({"Amy", "New User", "Nuevo Usuario", "Zed"}) << "New User";
  QTest::newRow("a user selected keeps the selection")
      << "F"
      << "Zed"
      << "English1" << QStringList({"Amy", "New User", "Nuevo Usuario", "Zed"}) << "Zed";
  QTest::newRow("a user named as another language's entry, to French")
      << "E"
      << "Nuevo Usuario"
      << "French1" << QStringList({"Amy", "Nouvel usager", "Nuevo Usuario", "Zed"})
      << "Nuevo Usuario";
}

// The settings code and profiles are written before Start so the box is filled in the starting
// language.
void TestLanguage::userBoxEntriesAreRepairedInPlace() {
  QFETCH(QString, startCode);
  QFETCH(QString, selected);
  QFETCH(QString, command);
  QFETCH(QStringList, after);
  QFETCH(QString, shown);
  WindowHarness h;
  QVERIFY(h.WriteFile("qor.ini", startCode.toLatin1()));
  for (const char *user : {"Amy", "Nuevo Usuario", "Zed"})
    QVERIFY(h.WriteFile(QString(user) + ".gol", QByteArray()));
  h.Start();
  auto *box = h.Find<QComboBox>("UserBox");
  const int index = box->findText(selected);
  QVERIFY(index >= 0);
  box->setCurrentIndex(index);
  h.Click(command);
  QCOMPARE(Entries(box), after);
  // Replacing the create entry's text in place keeps the selected index, whether it points at the
  // create entry or at a user.
  QCOMPARE(box->currentIndex(), index);
  QCOMPARE(h.Window().UserBoxText(), shown);
  // The repaired entry creates a user in the new language.
  const int create = after.indexOf(h.Context().language.NewUserEntry);
  h.Boxes().ExpectInputCancel();
  box->setCurrentIndex(create);
  emit box->activated(create);
  QApplication::processEvents();
  AW_VERIFY_DIALOGS(h.Boxes());
  QCOMPARE(h.Boxes().shown.last().caption, h.Context().language.NewUserEntry);
}

// Rows give the starting code, the switch commands in order, and the prompt expected afterwards.
void TestLanguage::userBoxPrompt_data() {
  QTest::addColumn<QString>("startCode");
  QTest::addColumn<QStringList>("commands");
  QTest::addColumn<QString>("shown");
  QTest::newRow("Choisir un usager, to English") << "F" << QStringList{"English1"} << "Select User";
  QTest::newRow("Seleccione A Usuario, to English")
      << "E" << QStringList{"Spanish1", "English1"} << "Select User";
  QTest::newRow("Select User, to French") << "E" << QStringList{"French1"} << "Choisir un usager";
  QTest::newRow("Seleccione A Usuario, to French")
      << "E" << QStringList{"Spanish1", "French1"} << "Choisir un usager";
  QTest::newRow("Select User, to Spanish")
      << "E" << QStringList{"Spanish1"} << "Seleccione A Usuario";
  // Started with "S": the prompt and the create entry are empty until a switch names them.
  QTest::newRow("empty, to English") << "S" << QStringList{"English1"} << "Select User";
}

void TestLanguage::userBoxPrompt() {
  QFETCH(QString, startCode);
  QFETCH(QStringList, commands);
  QFETCH(QString, shown);
  WindowHarness h;
  QVERIFY(h.WriteFile("qor.ini", startCode.toLatin1()));
  QVERIFY(h.WriteFile("Ben.gol", QByteArray()));
  h.Start();
  for (const QString &command : commands) {
    // The disabled Spanish action is reached through its slot, as in the other tests.
    if (command == "Spanish1")
      h.Window().Spanish1Click();
    else
      h.Click(command);
  }
  auto *box = h.Find<QComboBox>("UserBox");
  // With no entry selected, the box line shows the prompt: the two entries are Ben and the create
  // entry.
  QCOMPARE(box->currentIndex(), -1);
  QCOMPARE(h.Window().UserBoxText(), shown);
  QCOMPARE(Entries(box).size(), 2);
  QVERIFY(Entries(box).contains(h.Context().language.NewUserEntry));
}

// The session prompt and create entry follow each switch, while session names and the chosen
// session stay.
void TestLanguage::sessionBoxFollowsTheSwitch() {
  WindowHarness h;
  OpenMastermind(h);
  auto *box = h.Find<QComboBox>("MMName");
  QCOMPARE(SessionBoxText(h), QString("Select a Mastermind Session"));
  h.Click("French1");
  QCOMPARE(SessionBoxText(h), QString("Choisissez une session de brainstorming"));
  QCOMPARE(Entries(box), QStringList({"Nouvelle session de brainstorming", "Week one"}));
  h.Window().Spanish1Click();
  QCOMPARE(SessionBoxText(h), QString::fromUtf8("Elija una sesión de reunión de reflexión"));
  QCOMPARE(Entries(box),
           QStringList({QString::fromUtf8("Nueva sesión de reunión de reflexión"), "Week one"}));
  // A session's name stays, and so does its choice.
  PickSession(h, 1);
  h.Click("English1");
  QCOMPARE(SessionBoxText(h), QString("Week one"));
  QCOMPARE(box->currentIndex(), 1);
  QCOMPARE(Entries(box), QStringList({"New Mastermind Session", "Week one"}));
  // The repaired entry creates a session; the old words are never stored as one.
  h.Boxes().ExpectInput("Week two");
  PickSession(h, 0);
  AW_VERIFY_DIALOGS(h.Boxes());
  QCOMPARE(h.Boxes().shown.last().prompt, QString("Enter New Mastermind Session Name"));
  h.ChooseTab(0);
  QStringList sessions;
  for (const QString &line : h.StoreLines())
    if (line.startsWith("[M]"))
      sessions << line;
  // The new session is stored before the old one, and no stored line carries the create entry's
  // text.
  QCOMPARE(sessions, QStringList({"[M][Run a marathon]Week two", "[M][Run a marathon]Week one"}));
}

// Switching to the language already in use leaves entries, user, goals and title as they were and
// opens no dialog.
void TestLanguage::switchToTheSameLanguage() {
  WindowHarness h;
  QVERIFY(h.WriteFile("Ben.gol", Crlf({"[G]Swim"})));
  h.Start();
  auto *box = h.Find<QComboBox>("UserBox");
  h.ChooseUser("Ben");
  const QStringList entries = Entries(box);
  const QString title = h.Window().windowTitle();
  h.Click("English1");
  QCOMPARE(Entries(box), entries);
  QCOMPARE(h.Window().UserBoxText(), QString("Ben"));
  QCOMPARE(h.Context().CurrentUser(), QString("Ben"));
  QCOMPARE(h.GoalRows(), QStringList{"Swim:xxxxxx"});
  QCOMPARE(h.Window().windowTitle(), title);
  QVERIFY(h.Boxes().shown.isEmpty());
  // The page hidden has an empty session box: it shows the prompt after any switch.
  auto *sessions = h.Find<QComboBox>("MMName");
  // Clearing the placeholder empties the session box's line; the next switch must set the prompt
  // again.
  sessions->setPlaceholderText(QString());
  h.Click("English1");
  QCOMPARE(SessionBoxText(h), QString("Select a Mastermind Session"));
}

void TestLanguage::helpOfOtherLanguagesIsHidden() {
  WindowHarness h;
  h.StartWithUser("Anna", {"[G]Swim", "[S][Swim]xxxxxx"});
  GoalsPage &goals = *h.Window().Goals();
  auto *english = h.Find<QPlainTextEdit>("SmartMemo");
  auto *french = h.Find<QPlainTextEdit>("FRSmartMemo");
  // Clicking Label8 opens the English SMART help and sets the help state to 2.
  h.Click("Label8");
  QCOMPARE(goals.ShownHelp(), english);
  QCOMPARE(h.Context().smartHelpState, 2);
  // The active language's help stays open through a switch to that language.
  h.Click("English1");
  QCOMPARE(goals.ShownHelp(), english);
  // Another language: the English help closes and the French one is not opened for it.
  h.Click("French1");
  // Switching to another language closes the open help but keeps the state at 2. The French help
  // appears only on the next click.
  QCOMPARE(goals.ShownHelp(), nullptr);
  QCOMPARE(h.Context().smartHelpState, 2);
  h.Click("Label8");
  QCOMPARE(goals.ShownHelp(), french);
  h.Window().Spanish1Click();
  QCOMPARE(goals.ShownHelp(), nullptr);
}

void TestLanguage::sessionLabelMoves() {
  WindowHarness h;
  h.Start();
  auto *label = h.Find<QLabel>("Label14");
  auto *box = h.Find<QWidget>("MMName");
  // Label positions are design values times textScale. With a scale of 1.5, 296 becomes 444 and
  // 250 becomes 375.
  const double s = h.Context().textScale;
  QCOMPARE(label->x(), qRound(296 * s));
  h.Click("French1");
  // French moves the label left, so its longer caption ends before the session box.
  QCOMPARE(label->x(), qRound(250 * s));
  QCOMPARE(label->text(), QString("Nom de la session de brainstorming"));
  QVERIFY(label->geometry().right() < box->x());
  h.Window().Spanish1Click();
  QCOMPARE(label->x(), qRound(296 * s));
  h.Click("English1");
  QCOMPARE(label->x(), qRound(296 * s));
  QCOMPARE(label->text(), QString("Mastermind Session Name"));
}

// Rows give the settings bytes and what the window must show right after Start.
void TestLanguage::savedCodeAppliedAtStart_data() {
  QTest::addColumn<QByteArray>("settings");
  QTest::addColumn<QString>("tab");
  QTest::addColumn<QString>("languageMenu");
  QTest::addColumn<QString>("userPrompt");
  QTest::addColumn<QString>("sessionPrompt");
  QTest::newRow("E") << QByteArray("E") << "Goals"
                     << "Languages"
                     << "Select User"
                     << "Select a Mastermind Session";
  // The French code is still found inside RTF markup around it.
  QTest::newRow("F") << QByteArray("{\\rtf1\\ansi F\\par }") << "Buts"
                     << "Languages"
                     << "Choisir un usager"
                     << "Choisissez une session de brainstorming";
  // The Spanish command is disabled: the window keeps the captions it was built with.
  QTest::newRow("S") << QByteArray("S") << "Goals"
                     << "Language"
                     << ""
                     << "";
  QTest::newRow("unknown") << QByteArray("X") << "Goals"
                           << "Language"
                           << ""
                           << "";
}

// The settings file is written before Start, so the code is applied while the window is built, and
// no dialog may appear.
void TestLanguage::savedCodeAppliedAtStart() {
  QFETCH(QByteArray, settings);
  QFETCH(QString, tab);
  QFETCH(QString, languageMenu);
  QFETCH(QString, userPrompt);
  QFETCH(QString, sessionPrompt);
  WindowHarness h;
  QVERIFY(h.WriteFile("qor.ini", settings));
  h.Start();
  QCOMPARE(h.Window().Pages()->TabBar()->tabText(0), tab);
  QCOMPARE(h.Menu("Language1")->title(), languageMenu);
  QCOMPARE(h.Window().UserBoxText(), userPrompt);
  QCOMPARE(h.Context().language.SessionPrompt, sessionPrompt);
  QVERIFY(h.Boxes().shown.isEmpty());
  // Only rows whose code set no language keep the design captions.
  if (languageMenu == "Language") {
    // As built: the design captions that the table words differently.
    QCOMPARE(h.Action("French1")->text(), QString("French"));
    QCOMPARE(h.Find<QLabel>("Label21")->text(), QString("Not Set!!!"));
  }
}

// The chosen code is saved when the window closes and applied at the next start: captions, user
// prompt, a create entry alone because there are no profiles, and the French label position.
void TestLanguage::chosenLanguageComesBackAtTheNextStart() {
  WindowHarness h;
  h.Start();
  h.Click("French1");
  QVERIFY(h.Close());
  h.Start();
  QCOMPARE(h.Context().language.LanguageCode, QString("F"));
  CompareWithTable(h, 1);
  QCOMPARE(h.Window().UserBoxText(), QString("Choisir un usager"));
  QCOMPARE(Entries(h.Find<QComboBox>("UserBox")), QStringList{"Nouvel usager"});
  QCOMPARE(h.Find("Label14")->x(), qRound(250 * h.Context().textScale));
  h.Click("English1");
  QVERIFY(h.Close());
  h.Start();
  CompareWithTable(h, 0);
}

// With code "S", the create entries have empty text but still open their input boxes, and the code
// survives the close.
void TestLanguage::spanishCodeCreatesUsersAndSessionsFromEmptyEntries() {
  WindowHarness h;
  QVERIFY(h.WriteFile("qor.ini", "S"));
  QVERIFY(h.WriteFile("Ben.gol", Crlf({"[G]Nadar", "[S][Nadar]xxxxxx"})));
  h.Start();
  auto *users = h.Find<QComboBox>("UserBox");
  QCOMPARE(Entries(users), QStringList({"", "Ben"}));
  // The empty create entry opens the Spanish new-user box.
  h.Boxes().ExpectInput("Ana");
  h.PickUserBoxEntry("");
  AW_VERIFY_DIALOGS(h.Boxes());
  QCOMPARE(h.Boxes().shown.last().caption, QString("Nuevo Usuario"));
  QCOMPARE(h.Context().CurrentUser(), QString("Ana"));
  h.ChooseUser("Ben");
  h.ClickRow("ListBox1", 0);
  h.ChooseTab(kMastermind);
  auto *sessions = h.Find<QComboBox>("MMName");
  QCOMPARE(Entries(sessions), QStringList{""});
  QCOMPARE(SessionBoxText(h), QString());
  // The empty create entry of the session box asks for the name as well.
  h.Boxes().ExpectInput("Semana uno");
  PickSession(h, 0);
  AW_VERIFY_DIALOGS(h.Boxes());
  // The prompt is "Enter " plus the create entry plus " Name". "New Mastermind Session" gives
  // "Enter New Mastermind Session Name", so an empty entry leaves the double blank.
  QCOMPARE(h.Boxes().shown.last().prompt, QString("Enter  Name"));
  QCOMPARE(SessionBoxText(h), QString("Semana uno"));
  QCOMPARE(h.Window().Mastermind()->LoadedSession(), QString("Semana uno"));
  QVERIFY(h.Close());
  // Closing writes the new session into Ben's profile.
  QVERIFY(h.ProfileLines("Ben").contains("[M][Nadar]Semana uno"));
  QCOMPARE(h.FileBytes("qor.ini").contains("S"), true);
}

// Rows give the settings bytes and the About box comment expected for them.
void TestLanguage::aboutBoxCommentFollowsTheCode_data() {
  QTest::addColumn<QByteArray>("settings");
  QTest::addColumn<QString>("comment");
  QTest::newRow("E") << QByteArray("E") << "Set your goals. Then reach them.";
  QTest::newRow("F") << QByteArray("F") << "Fixez vos buts. Puis atteignez-les.";
  QTest::newRow("S") << QByteArray("S") << QString::fromUtf8("Fije sus metas. Luego alcáncelas.");
  // No language: the line keeps the text the box is built with.
  QTest::newRow("unknown") << QByteArray("Q") << "Set your goals. Then reach them.";
}

void TestLanguage::aboutBoxCommentFollowsTheCode() {
  QFETCH(QByteArray, settings);
  QFETCH(QString, comment);
  WindowHarness h;
  QVERIFY(h.WriteFile("qor.ini", settings));
  h.Start();
  WithAboutBoxOpen(
      h,
      [&](TAboutBox &box) {
        // The box must be the active modal widget while the checks run.
        QVERIFY(box.isModal());
        QCOMPARE(QApplication::activeModalWidget(), &box);
        QCOMPARE(box.findChild<QLabel *>("Comments")->text(), comment);
        // Not translated in any language.
        QCOMPARE(box.windowTitle(), QString("About Aimwright"));
        QCOMPARE(box.findChild<QLabel *>("ProductName")->text(), QString("Aimwright"));
        QCOMPARE(box.findChild<QLabel *>("Version")->text(), QString("Version 1.0"));
      },
      [](TAboutBox &box) { QTest::keyClick(&box, Qt::Key_Return); });

  // Each opening reads the code again; a code that names no language keeps the last line.
  if (settings == "Q")
    return;
  h.Click("French1");
  const QString french = "Fixez vos buts. Puis atteignez-les.";
  WithAboutBoxOpen(
      h, [&](TAboutBox &box) { QCOMPARE(box.findChild<QLabel *>("Comments")->text(), french); },
      [](TAboutBox &box) { box.findChild<QAbstractButton *>("OKButton")->click(); });
  // Setting an unknown code directly shows that the box keeps its last comment instead of clearing
  // it.
  h.Context().language.LanguageCode = "Q";
  WithAboutBoxOpen(
      h, [&](TAboutBox &box) { QCOMPARE(box.findChild<QLabel *>("Comments")->text(), french); },
      [](TAboutBox &box) { box.close(); });
  h.Click("English1");
  WithAboutBoxOpen(
      h,
      [&](TAboutBox &box) {
        QCOMPARE(box.findChild<QLabel *>("Comments")->text(),
                 QString("Set your goals. Then reach them."));
      },
      [](TAboutBox &box) { box.close(); });
}

// The URL opener is replaced by a recorder, so the clicks open nothing outside the test.
void TestLanguage::aboutBoxClosesAndLinks() {
  WindowHarness h;
  h.Start();
  TAboutBox &box = *h.Window().AboutBox();
  QVERIFY(!box.isVisible());
  QList<QUrl> opened;
  // Returning true reports each opening as successful.
  box.SetUrlOpener([&](const QUrl &url) {
    opened << url;
    return true;
  });
  WithAboutBoxOpen(
      h,
      [&](TAboutBox &shown) {
        QCOMPARE(shown.findChild<QLabel *>("URLLabel1")->text(), QString(kProductWebAddress));
        QTest::mouseClick(shown.findChild<QWidget *>("URLLabel1"), Qt::LeftButton);
        QTest::mouseClick(shown.findChild<QWidget *>("ProgramIcon"), Qt::LeftButton);
        // From the keyboard: the link takes the focus and Space opens it.
        auto *link = shown.findChild<QWidget *>("URLLabel1");
        link->setFocus();
        QTest::keyClick(link, Qt::Key_Space);
        QVERIFY(shown.isVisible());
      },
      [](TAboutBox &shown) { QTest::keyClick(&shown, Qt::Key_Escape); });
  const QUrl address(QString::fromLatin1(kProductWebAddress));
  // One opening each comes from the link click, the icon click and Space on the focused link.
  QCOMPARE(opened, QList<QUrl>({address, address, address}));
  QCOMPARE(h.Context().productWebAddress, address.toString());
  // The logo is a picture decoded from the built-in JPEG.
  QVERIFY(!box.findChild<QLabel *>("ProgramIcon")->pixmap().isNull());
  // The box size is the 296 by 264 design scaled by textScale.
  QCOMPARE(box.size(), QSize(qRound(296 * h.Context().textScale),
                             qRound(264 * h.Context().textScale)));
}

QTEST_MAIN(TestLanguage)
#include "test_language.moc"
