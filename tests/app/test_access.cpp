// The window as a person meets it who cannot use a mouse, or who listens rather than looks: where
// the keyboard is, what the boxes and legends are to a screen reader, and that a choice made
// once is made once. What the controls are called in each language is test_spoken_words.cpp;
// what a screen reader hears over the bus, with real keys, is tests/a11y/atspi_check.py.

#include <QAbstractItemView>
#include <QAccessible>
#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QFocusEvent>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QTabBar>
#include <QTest>
#include <QToolButton>
#include <QUrl>
#include <QWheelEvent>

#include "app/about_box.h"
#include "app/application.h"
#include "app/page_control.h"
#include "i18n/spoken_words.h"
#include "pages/mastermind/mastermind_page.h"
#include "tests/support/window_harness.h"
#include "ui/access_key_label.h"
#include "ui/focus_ring.h"

using namespace aimwright;
using aimwright::testing::SpokenDescription;
using aimwright::testing::SpokenName;
using aimwright::testing::WindowHarness;
using Answer = Dialogs::Answer;

namespace {

constexpr int kMastermind = 3;

const QStringList kAnna = {"[G]Run", "[S][Run]xxxxxx", "[M][Run]Week one",
                           "[I][Run][Week one]Buy shoes", "[I][Run][Week one]Join a club",
                           "[M][Run]Week two"};

// Anna's goal Run chosen, the Mastermind 20 page shown.
void OpenMastermind(WindowHarness &h) {
  h.StartWithUser("Anna", kAnna);
  h.ClickRow("ListBox1", 0);
  h.ChooseTab(kMastermind);
}

// The entry `row` chosen from the box's open list with Enter, the keyboard on the box as a
// person has it.
void ChooseFromOpenList(QComboBox *combo, int row) {
  combo->setFocus(Qt::ShortcutFocusReason);
  combo->showPopup();
  QApplication::processEvents();
  combo->view()->setCurrentIndex(combo->model()->index(row, 0));
  QTest::keyClick(combo->view(), Qt::Key_Return);
  QApplication::processEvents();
  QApplication::processEvents();
}

// The entries selected in the box's list (what a screen reader is told is selected there).
QStringList SelectedInList(QComboBox *combo) {
  QStringList selected;
  for (const QModelIndex &entry : combo->view()->selectionModel()->selectedIndexes())
    selected << entry.data().toString();
  return selected;
}

// The box's read-only text, as Orca reads a combo box's value.
QString TextOfBox(QComboBox *combo) {
  QAccessibleTextInterface *text = QAccessible::queryAccessibleInterface(combo)->textInterface();
  return text ? text->text(0, text->characterCount()) : QStringLiteral("<no text>");
}

} // namespace

class TestAccess : public QObject {
  Q_OBJECT

private slots:
  void cleanup();
  void oneChoiceOneBox_data();
  void oneChoiceOneBox();
  void keyboardWaitsOnTheUserBox_data();
  void keyboardWaitsOnTheUserBox();
  void accessKeyIsShown_data();
  void accessKeyIsShown();
  void pageTabsNameTheirKeys_data();
  void pageTabsNameTheirKeys();
  void newIdeaHintOncePerEntry();
  void boxesAreNamedByTheirLabels();
  void boxSaysWhatItShows_data();
  void boxSaysWhatItShows();
  void userBoxIsInTheTabOrder();
  void closedBoxChoosesNothing_data();
  void closedBoxChoosesNothing();
  void legendsAreNoControls_data();
  void legendsAreNoControls();
  void ideaCommandsWaitForAnIdea();
  void aboutLinkIsALink();
};

void TestAccess::cleanup() {
  // Qt's words are the application's: the next test starts from the system's.
  LoadQtTranslations(QLocale::c());
}

void TestAccess::oneChoiceOneBox_data() {
  QTest::addColumn<QString>("box");
  QTest::addColumn<QString>("answer"); // "" as Escape gives it
  QTest::newRow("user box, OK") << "UserBox"
                                << "Dora";
  QTest::newRow("user box, Escape") << "UserBox"
                                    << "";
  QTest::newRow("session box, OK") << "MMName"
                                   << "Week three";
  QTest::newRow("session box, Escape") << "MMName"
                                       << "";
}

// The create entry chosen from the open list with Enter: one input box, however often the list
// reports the choice, before the choice ran or while its box is open (as it does with a screen
// reader listening), and whatever the box is answered.
void TestAccess::oneChoiceOneBox() {
  QFETCH(QString, box);
  QFETCH(QString, answer);
  WindowHarness h;
  OpenMastermind(h);
  if (box == "UserBox")
    h.ChooseTab(0);
  auto *combo = h.Find<QComboBox>(box);
  const QString entry = box == "UserBox" ? h.Context().language.NewUserEntry
                                         : h.Context().language.NewSessionEntry;
  const int create = combo->findText(entry);
  QVERIFY(create >= 0);
  h.Boxes().ExpectInput(answer, [&] {
    emit combo->activated(create);
    QApplication::processEvents();
  });
  combo->showPopup();
  QApplication::processEvents();
  combo->view()->setCurrentIndex(combo->model()->index(create, 0));
  QTest::keyClick(combo->view(), Qt::Key_Return);
  emit combo->activated(create); // an echo before the choice ran
  QApplication::processEvents();
  QApplication::processEvents();
  AW_VERIFY_DIALOGS(h.Boxes());
  QCOMPARE(h.Boxes().shown.size(), 1);
  if (box == "UserBox") {
    QCOMPARE(h.Context().CurrentUser(), answer.isEmpty() ? QString("Anna") : answer);
  } else {
    QCOMPARE(h.Window().Mastermind()->LoadedSession(), answer);
    QCOMPARE(h.Window().Mastermind()->SessionBoxText(),
             answer.isEmpty() ? h.Context().language.SessionPrompt : answer);
  }
  // The next choice is one choice again.
  h.Boxes().ExpectInput(QString());
  combo->setCurrentIndex(combo->findText(entry));
  emit combo->activated(combo->currentIndex());
  QApplication::processEvents();
  AW_VERIFY_DIALOGS(h.Boxes());
  QCOMPARE(h.Boxes().shown.size(), 2);
}

void TestAccess::keyboardWaitsOnTheUserBox_data() {
  QTest::addColumn<QString>("when");
  QTest::addColumn<bool>("tabStays"); // nothing else can be used yet
  QTest::newRow("first run") << "first run" << true;
  QTest::newRow("later run") << "later run" << true;
  QTest::newRow("new user cancelled") << "cancelled" << true;
  // The pages stay enabled: Tab goes on to the help letters.
  QTest::newRow("after Delete User") << "delete" << false;
  QTest::newRow("after Clear ALL Profiles") << "clear" << false;
}

// With no user chosen the keyboard is on the user box, whose list opens with a key, and the
// start hint stays until the person leaves the box.
void TestAccess::keyboardWaitsOnTheUserBox() {
  QFETCH(QString, when);
  QFETCH(bool, tabStays);
  WindowHarness h(/*dataDirExists=*/when != "first run");
  if (when != "first run")
    QVERIFY(h.WriteFile("Anna.gol", "[G]Run\r\n"));
  TPagesDlg &w = h.Start();
  auto *users = h.Find<QComboBox>("UserBox");
  if (when == "cancelled") {
    h.Boxes().ExpectInputCancel();
    h.PickUserBoxEntry("New User");
  } else if (when == "delete" || when == "clear") {
    h.ChooseUser("Anna");
    QCOMPARE(w.focusWidget(), users);
    h.Boxes().ExpectQuestion(Answer::Yes);
    h.Click(when == "delete" ? "DeleteUser" : "DeleteProfiles");
    QVERIFY(!h.Context().ProfileLoaded());
  }
  AW_VERIFY_DIALOGS(h.Boxes());
  QCOMPARE(w.focusWidget(), users);
  if (when == "first run")
    QVERIFY(h.Find("StartHereLbl")->isVisibleTo(&w));

  QTest::keyClick(users, Qt::Key_Tab);
  if (tabStays)
    QCOMPARE(w.focusWidget(), users);
  else
    QCOMPARE(w.focusWidget(), h.Find<QWidget>("Label7"));
  users->setFocus();
  for (const auto &key : {QKeyCombination(Qt::Key_Space), QKeyCombination(Qt::Key_F4),
                          QKeyCombination(Qt::ALT, Qt::Key_Down)}) {
    QTest::keyClick(users, key.key(), key.keyboardModifiers());
    QVERIFY2(users->view()->isVisible(), qPrintable(QKeySequence(key).toString()));
    users->hidePopup();
    QApplication::processEvents();
  }
  AW_VERIFY_DIALOGS(h.Boxes());
}

void TestAccess::accessKeyIsShown_data() {
  QTest::addColumn<QString>("caption");
  QTest::addColumn<QChar>("key");
  QTest::addColumn<QString>("marked");
  QTest::newRow("English") << "User:" << QChar('U') << "&User:";
  QTest::newRow("French") << "Usager:" << QChar('U') << "&Usager:";
  QTest::newRow("first of two, either case") << "ausUlu" << QChar('U') << "a&usUlu";
  QTest::newRow("the caption's own ampersand") << "R&D Users" << QChar('U') << "R&&D &Users";
  QTest::newRow("no such letter") << "Name & Co" << QChar('U') << "Name && Co";
  QTest::newRow("empty") << "" << QChar('U') << "";
}

// The user box's label shows the letter of Alt+U underlined, its caption as the table gives it.
void TestAccess::accessKeyIsShown() {
  QFETCH(QString, caption);
  QFETCH(QChar, key);
  QFETCH(QString, marked);
  QCOMPARE(AccessKeyLabel::MarkedText(caption, key), marked);

  AccessKeyLabel withKey(caption, key);
  QLabel plain(caption);
  for (QLabel *label : {static_cast<QLabel *>(&withKey), &plain})
    label->resize(160, 24);
  QCOMPARE(withKey.text(), caption);
  // Drawn with its letter underlined: not as the same words without a key are drawn.
  const bool underlined = caption.contains(key, Qt::CaseInsensitive);
  QCOMPARE(withKey.grab().toImage() != plain.grab().toImage(), underlined);

  WindowHarness h;
  h.Start();
  auto *label = h.Find<AccessKeyLabel>("Label20");
  QVERIFY(label);
  QCOMPARE(label->text(), QString("User:"));
  QCOMPARE(label->toolTip(), SpokenWordsFor("E").userKeys);
}

void TestAccess::pageTabsNameTheirKeys_data() {
  QTest::addColumn<QString>("code");
  QTest::addColumn<QString>("hint");
  QTest::newRow("English") << "E" << "Ctrl+Tab: next page. Ctrl+Shift+Tab: previous page";
  QTest::newRow("French") << "F"
                          << QString::fromUtf8("Ctrl+Tab : écran suivant. Ctrl+Maj+Tab : écran "
                                               "précédent");
  // No switch runs for "S", but the keys are said in Spanish, as its boxes are.
  QTest::newRow("Spanish") << "S"
                           << QString::fromUtf8("Ctrl+Tab: página siguiente. Ctrl+Mayús+Tab: "
                                                "página anterior");
}

// The tab bar is no tab stop; the keys that change pages are in every tab's tooltip and in what
// a screen reader says of each tab (the tab with the keyboard is told it has it), and they work.
void TestAccess::pageTabsNameTheirKeys() {
  QFETCH(QString, code);
  QFETCH(QString, hint);
  WindowHarness h;
  QVERIFY(h.WriteFile("qor.ini", code.toLatin1()));
  QVERIFY(h.WriteFile("Anna.gol", "[G]Run\r\n"));
  TPagesDlg &w = h.Start();
  h.ChooseUser("Anna");
  QTabBar *tabs = w.Pages()->TabBar();
  QCOMPARE(tabs->focusPolicy(), Qt::NoFocus);
  QAccessibleInterface *bar = QAccessible::queryAccessibleInterface(tabs);
  for (int i = 0; i < tabs->count(); ++i) {
    QCOMPARE(tabs->tabToolTip(i), hint);
    QCOMPARE(bar->child(i)->text(QAccessible::Description), hint);
  }
  QTest::keyClick(&w, Qt::Key_Tab, Qt::ControlModifier);
  QCOMPARE(w.Pages()->ShownIndex(), 1);
  QTest::keyClick(&w, Qt::Key_Backtab, Qt::ControlModifier | Qt::ShiftModifier);
  QCOMPARE(w.Pages()->ShownIndex(), 0);
}

// Entering the new-idea field without a session says so once. Coming back to it without having
// left it for another control (a box closed, the window came back: Qt may then give it the
// focus as Tab would) is no new entry; leaving it and coming back is.
void TestAccess::newIdeaHintOncePerEntry() {
  WindowHarness h;
  OpenMastermind(h);
  auto *memo = h.Find<QLineEdit>("MMMemo");
  auto *sessions = h.Find<QWidget>("MMName");
  sessions->setFocus(Qt::TabFocusReason);
  h.Boxes().ExpectNotice();
  memo->setFocus(Qt::TabFocusReason);
  AW_VERIFY_DIALOGS(h.Boxes());
  QCOMPARE(h.Boxes().shown.size(), 1);
  QCOMPARE(h.Boxes().shown.first().caption, QString("Missing Selection"));

  const auto send = [&](QEvent::Type type, Qt::FocusReason reason) {
    QFocusEvent event(type, reason);
    QApplication::sendEvent(memo, &event);
  };
  send(QEvent::FocusOut, Qt::ActiveWindowFocusReason);
  send(QEvent::FocusIn, Qt::ActiveWindowFocusReason);
  send(QEvent::FocusIn, Qt::TabFocusReason);
  send(QEvent::FocusOut, Qt::PopupFocusReason);
  send(QEvent::FocusIn, Qt::OtherFocusReason);
  AW_VERIFY_DIALOGS(h.Boxes());
  QCOMPARE(h.Boxes().shown.size(), 1);

  sessions->setFocus(Qt::BacktabFocusReason);
  h.Boxes().ExpectNotice();
  memo->setFocus(Qt::TabFocusReason);
  AW_VERIFY_DIALOGS(h.Boxes());
  QCOMPARE(h.Boxes().shown.size(), 2);

  // With a session there is nothing to say.
  h.PickSession("Week one");
  sessions->setFocus(Qt::BacktabFocusReason);
  memo->setFocus(Qt::TabFocusReason);
  AW_VERIFY_DIALOGS(h.Boxes());
  QCOMPARE(h.Boxes().shown.size(), 2);
}

// The user box and the session box are named by their labels, whatever they show; what they
// show is their value and their text; what they say is how their list opens.
void TestAccess::boxesAreNamedByTheirLabels() {
  WindowHarness h;
  OpenMastermind(h);
  h.PickSession("Week two");
  const SpokenWords &words = SpokenWordsFor("E");
  for (const auto &[box, label, shown, keys] :
       {std::tuple{"MMName", "Mastermind Session Name", "Week two", words.sessionKeys},
        std::tuple{"UserBox", "User", "Anna", words.userKeys}}) {
    QAccessibleInterface *iface = QAccessible::queryAccessibleInterface(h.Find(box));
    QCOMPARE(iface->role(), QAccessible::ComboBox);
    QCOMPARE(iface->text(QAccessible::Name), QString(label));
    QCOMPARE(iface->text(QAccessible::Value), QString(shown));
    QCOMPARE(TextOfBox(h.Find<QComboBox>(box)), QString(shown));
    QCOMPARE(iface->text(QAccessible::Description), keys);
    // Its one child is its list, which says the same name; its action opens the list.
    auto *combo = h.Find<QComboBox>(box);
    QCOMPARE(iface->childCount(), 1);
    QCOMPARE(iface->child(0)->object(), combo->view());
    QCOMPARE(combo->view()->accessibleName(), QString(label));
    QVERIFY(!iface->state().expanded);
    if (!combo->isEnabled())
      continue;
    iface->actionInterface()->doAction(QAccessibleActionInterface::showMenuAction());
    QVERIFY(combo->view()->isVisible());
    QVERIFY(iface->state().expanded);
    combo->hidePopup();
  }
}

void TestAccess::boxSaysWhatItShows_data() {
  QTest::addColumn<QString>("box");
  QTest::addColumn<QString>("entry");  // "" for the create entry
  QTest::addColumn<QString>("answer"); // to the create entry's input box; "" as Escape gives it
  QTest::addColumn<QString>("shown");  // "" for the prompt
  QTest::newRow("user box, a user chosen") << "UserBox"
                                           << "Ben"
                                           << ""
                                           << "Ben";
  QTest::newRow("user box, a user created") << "UserBox"
                                            << ""
                                            << "Dora"
                                            << "Dora";
  QTest::newRow("user box, creation cancelled") << "UserBox"
                                                << ""
                                                << ""
                                                << "Anna";
  QTest::newRow("session box, a session chosen") << "MMName"
                                                 << "Week two"
                                                 << ""
                                                 << "Week two";
  QTest::newRow("session box, a session created") << "MMName"
                                                  << ""
                                                  << "Week three"
                                                  << "Week three";
  QTest::newRow("session box, creation cancelled") << "MMName"
                                                   << ""
                                                   << ""
                                                   << "";
}

// After a choice from the open list, the keyboard stays on the box, whose value and text say
// what it shows now, and its closed list reports that entry as its one selected entry (a screen
// reader asks the list), not the entry last taken in the list.
void TestAccess::boxSaysWhatItShows() {
  QFETCH(QString, box);
  QFETCH(QString, entry);
  QFETCH(QString, answer);
  QFETCH(QString, shown);
  WindowHarness h;
  QVERIFY(h.WriteFile("Ben.gol", "[G]Swim\r\n"));
  OpenMastermind(h);
  if (box == "UserBox")
    h.ChooseTab(0);
  auto *combo = h.Find<QComboBox>(box);
  const QString create =
      box == "UserBox" ? h.Context().language.NewUserEntry : h.Context().language.NewSessionEntry;
  if (entry.isEmpty())
    h.Boxes().ExpectInput(answer);
  ChooseFromOpenList(combo, combo->findText(entry.isEmpty() ? create : entry));
  AW_VERIFY_DIALOGS(h.Boxes());
  if (shown.isEmpty())
    shown = h.Context().language.SessionPrompt;
  QCOMPARE(h.Window().focusWidget(), combo);
  QVERIFY(!combo->view()->isVisible());
  QAccessibleInterface *iface = QAccessible::queryAccessibleInterface(combo);
  QCOMPARE(iface->text(QAccessible::Value), shown);
  QCOMPARE(TextOfBox(combo), shown);
  const QStringList selected = combo->currentIndex() >= 0 ? QStringList{shown} : QStringList();
  QCOMPARE(SelectedInList(combo), selected);

  // The session page shown again fills its box anew, with the session it had: so does the list.
  if (box == "MMName") {
    h.ChooseTab(0);
    h.ChooseTab(kMastermind);
    QCOMPARE(TextOfBox(combo), shown);
    QCOMPARE(SelectedInList(combo), selected);
  }
}

// Shift+Tab from the goal field reaches the user box, and Tab goes back; the box is no stop on
// the pages where it is off.
void TestAccess::userBoxIsInTheTabOrder() {
  WindowHarness h;
  OpenMastermind(h);
  h.ChooseTab(0);
  auto *users = h.Find<QWidget>("UserBox");
  auto *entry = h.Find<QWidget>("Memo4");
  entry->setFocus(Qt::OtherFocusReason);
  QTest::keyClick(entry, Qt::Key_Backtab, Qt::ShiftModifier);
  QCOMPARE(h.Window().focusWidget(), users);
  QTest::keyClick(users, Qt::Key_Tab);
  QCOMPARE(h.Window().focusWidget(), entry);
  AW_VERIFY_DIALOGS(h.Boxes());

  h.ChooseTab(kMastermind);
  auto *sessions = h.Find<QWidget>("MMName");
  sessions->setFocus(Qt::OtherFocusReason);
  QTest::keyClick(sessions, Qt::Key_Backtab, Qt::ShiftModifier);
  QVERIFY(h.Window().focusWidget() != users);
}

void TestAccess::closedBoxChoosesNothing_data() {
  QTest::addColumn<QString>("box");
  QTest::newRow("user box") << "UserBox";
  QTest::newRow("session box") << "MMName";
}

// On the closed box, arrows, paging, letters and the wheel choose nothing: each step would load
// another user or session, and the create entry would open its box on the way. F4, Alt+Down and
// Space open the list.
void TestAccess::closedBoxChoosesNothing() {
  QFETCH(QString, box);
  WindowHarness h;
  QVERIFY(h.WriteFile("Ben.gol", "[G]Swim\r\n"));
  OpenMastermind(h);
  if (box == "UserBox")
    h.ChooseTab(0);
  else
    h.PickSession("Week one");
  auto *combo = h.Find<QComboBox>(box);
  const QString shown = combo->currentText();
  combo->setFocus(Qt::OtherFocusReason);
  for (int key : {Qt::Key_Down, Qt::Key_Up, Qt::Key_PageDown, Qt::Key_PageUp, Qt::Key_End,
                  Qt::Key_Home, Qt::Key_N, Qt::Key_W, Qt::Key_B})
    QTest::keyClick(combo, Qt::Key(key));
  QWheelEvent wheel(QPointF(5, 5), combo->mapToGlobal(QPointF(5, 5)), QPoint(), QPoint(0, -120),
                    Qt::NoButton, Qt::NoModifier, Qt::NoScrollPhase, false);
  QApplication::sendEvent(combo, &wheel);
  QApplication::processEvents();
  QCOMPARE(combo->currentText(), shown);
  QCOMPARE(h.Context().CurrentUser(), QString("Anna"));
  if (box == "MMName")
    QCOMPARE(h.Window().Mastermind()->LoadedSession(), QString("Week one"));
  AW_VERIFY_DIALOGS(h.Boxes());
  QVERIFY(h.Boxes().shown.isEmpty());
  for (const auto &key : {QKeyCombination(Qt::Key_Space), QKeyCombination(Qt::Key_F4),
                          QKeyCombination(Qt::ALT, Qt::Key_Down)}) {
    QTest::keyClick(combo, key.key(), key.keyboardModifiers());
    QVERIFY2(combo->view()->isVisible(), qPrintable(QKeySequence(key).toString()));
    combo->hidePopup();
    QApplication::processEvents();
  }
}

void TestAccess::legendsAreNoControls_data() {
  QTest::addColumn<QString>("name");
  QTest::addColumn<int>("page");
  QTest::newRow("All, over the marks") << "CheckBox1" << 0;
  QTest::newRow("Idea Completed, over the ideas") << "CheckBox2" << kMastermind;
  QTest::newRow("Task Completed, over the tasks") << "CheckBox3" << 4;
}

// The ticked boxes over the tick columns say what a tick means: clicks, keys and screen readers
// pass them by, and a screen reader reads them as text.
void TestAccess::legendsAreNoControls() {
  QFETCH(QString, name);
  QFETCH(int, page);
  WindowHarness h;
  OpenMastermind(h);
  h.ChooseTab(page);
  auto *legend = h.Find<QCheckBox>(name);
  QVERIFY(legend->isChecked());
  QCOMPARE(legend->focusPolicy(), Qt::NoFocus);
  QTest::mouseClick(legend, Qt::LeftButton);
  QTest::mouseClick(legend, Qt::LeftButton, Qt::NoModifier, QPoint(6, legend->height() / 2));
  QVERIFY(legend->isChecked());
  QAccessibleInterface *iface = QAccessible::queryAccessibleInterface(legend);
  QCOMPARE(iface->role(), QAccessible::StaticText);
  QVERIFY(!iface->state().focusable);
  QVERIFY(!iface->state().checkable);
  QVERIFY(iface->actionInterface() == nullptr || iface->actionInterface()->actionNames().isEmpty());
  QCOMPARE(iface->text(QAccessible::Name), legend->text());
  QVERIFY(h.Boxes().shown.isEmpty());
}

// The idea list's move, edit and delete buttons wait for an idea: an empty list, a new session,
// a session switch and a new show of the page leave none chosen.
void TestAccess::ideaCommandsWaitForAnIdea() {
  WindowHarness h;
  OpenMastermind(h);
  const auto commandsEnabled = [&] {
    QList<bool> enabled;
    for (const char *button : {"MMUpBtn", "MMDownBtn", "MMEditBtn", "MMDeleteBtn"})
      enabled << h.Find<QToolButton>(button)->isEnabled();
    return enabled;
  };
  const QList<bool> disabled(4, false), all(4, true);
  QCOMPARE(commandsEnabled(), disabled);
  h.PickSession("Week one");
  QCOMPARE(commandsEnabled(), disabled);
  h.ClickRow("MMCheckList", 0);
  QCOMPARE(commandsEnabled(), all);
  h.PickSession("Week two"); // no ideas
  QCOMPARE(commandsEnabled(), disabled);
  h.PickSession("Week one");
  h.ClickRow("MMCheckList", 1);
  QCOMPARE(commandsEnabled(), all);
  h.Boxes().ExpectInput("Week three");
  h.PickSession(h.Context().language.NewSessionEntry);
  QCOMPARE(commandsEnabled(), disabled);
  h.PickSession("Week one");
  h.ClickRow("MMCheckList", 0);
  h.ChooseTab(0);
  h.ChooseTab(kMastermind); // the session comes back, no idea chosen
  QCOMPARE(commandsEnabled(), disabled);
  // The last idea deleted: nothing left to move, edit or delete.
  for (int i = 0; i < 2; ++i) {
    h.ClickRow("MMCheckList", 0);
    h.Boxes().ExpectQuestion(Answer::Yes);
    h.Click("MMDeleteBtn");
  }
  QCOMPARE(h.Find<QListWidget>("MMCheckList")->count(), 0);
  QCOMPARE(commandsEnabled(), disabled);
  AW_VERIFY_DIALOGS(h.Boxes());
}

// The About box's link is a link to a screen reader, Tab reaches it, a frame shows it has the
// keyboard, and Enter or a screen reader's press opens the address; the logo is named in the
// language.
void TestAccess::aboutLinkIsALink() {
  WindowHarness h;
  h.Start();
  h.SwitchLanguage("F");
  TAboutBox *about = h.Window().AboutBox();
  QList<QUrl> opened;
  about->SetUrlOpener([&](const QUrl &url) {
    opened << url;
    return true;
  });
  about->show();
  QApplication::processEvents();
  auto *ok = about->findChild<QWidget *>("OKButton");
  auto *link = about->findChild<QLabel *>("URLLabel1");
  ok->setFocus();
  QTest::keyClick(ok, Qt::Key_Tab);
  QCOMPARE(about->focusWidget(), link);
  auto *ring = about->findChild<FocusRing *>();
  QVERIFY(ring);
  QCOMPARE(ring->Target(), link);
  QAccessibleInterface *iface = QAccessible::queryAccessibleInterface(link);
  QCOMPARE(iface->role(), QAccessible::Link);
  QCOMPARE(iface->text(QAccessible::Name), QString("https://aimwright.example/"));
  QCOMPARE(iface->text(QAccessible::Description), QString("Lien"));
  QVERIFY(iface->state().focusable);
  QTest::keyClick(link, Qt::Key_Return);
  iface->actionInterface()->doAction(QAccessibleActionInterface::pressAction());
  QCOMPARE(opened, QList<QUrl>(2, QUrl("https://aimwright.example/")));
  QCOMPARE(SpokenName(about->findChild<QWidget *>("ProgramIcon")), QString("Logo d'Aimwright"));
  about->hide();
}

QTEST_MAIN(TestAccess)
#include "test_access.moc"
