// The window as a person meets it who cannot use a mouse, or who listens rather than looks: where
// the keyboard is, what each control is called and says, in every language, and that a choice
// made once is made once. What a screen reader hears over the bus, with real keys, is
// tests/a11y/atspi_check.py.

#include <QAbstractItemView>
#include <QAccessible>
#include <QApplication>
#include <QCalendarWidget>
#include <QCheckBox>
#include <QComboBox>
#include <QDateEdit>
#include <QFocusEvent>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QMessageBox>
#include <QPrintDialog>
#include <QPrinter>
#include <QPushButton>
#include <QTabBar>
#include <QTest>
#include <QToolButton>
#include <QUrl>

#include "app/about_box.h"
#include "app/application.h"
#include "app/page_control.h"
#include "i18n/spoken_words.h"
#include "pages/mastermind/mastermind_page.h"
#include "tests/support/window_harness.h"
#include "ui/access_key_label.h"
#include "ui/focus_ring.h"

using namespace aimwright;
using aimwright::testing::WindowHarness;
using Answer = Dialogs::Answer;

namespace {

constexpr int kMastermind = 3;

const QStringList kAnna = {"[G]Run", "[S][Run]xxxxxx", "[M][Run]Week one",
                           "[I][Run][Week one]Buy shoes", "[I][Run][Week one]Join a club",
                           "[M][Run]Week two"};

QString NameOf(QObject *object) {
  QAccessibleInterface *iface = QAccessible::queryAccessibleInterface(object);
  return iface ? iface->text(QAccessible::Name) : QStringLiteral("<none>");
}

QString DescriptionOf(QObject *object) {
  QAccessibleInterface *iface = QAccessible::queryAccessibleInterface(object);
  return iface ? iface->text(QAccessible::Description) : QStringLiteral("<none>");
}

// Anna's goal Run chosen, the Mastermind 20 page shown.
void OpenMastermind(WindowHarness &h) {
  h.StartWithUser("Anna", kAnna);
  h.ClickRow("ListBox1", 0);
  h.ChooseTab(kMastermind);
}

// The language command of a code, as the Language menu runs it (Spanish has no menu entry).
void SwitchTo(WindowHarness &h, const QString &code) {
  if (code == "E")
    h.Click("English1");
  else if (code == "F")
    h.Click("French1");
  else
    h.Window().Spanish1Click();
}

// Every name and description of the window's controls (and of the rows of its mark columns
// and the tabs of its tab bar), by object name.
QMap<QString, QString> EverythingSaid(WindowHarness &h) {
  QMap<QString, QString> said;
  const auto note = [&](const QString &key, QAccessibleInterface *iface) {
    if (!iface)
      return;
    said.insert(key + "/name", iface->text(QAccessible::Name));
    said.insert(key + "/description", iface->text(QAccessible::Description));
  };
  for (QWidget *widget : h.Window().findChildren<QWidget *>()) {
    // The start hint is left out: leaving the user box empties it, and the next switch captions
    // it again from the table.
    if (widget->objectName().isEmpty() || widget->objectName().startsWith("qt_") ||
        widget->window() != &h.Window() || widget->objectName() == "StartHereLbl")
      continue;
    QAccessibleInterface *iface = QAccessible::queryAccessibleInterface(widget);
    note(widget->objectName(), iface);
    if (qobject_cast<QListWidget *>(widget) || qobject_cast<QTabBar *>(widget)) {
      for (int i = 0; iface && i < iface->childCount(); ++i)
        note(widget->objectName() + "/" + QString::number(i), iface->child(i));
    }
  }
  return said;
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
  void namesFollowTheLanguage_data();
  void namesFollowTheLanguage();
  void switchLeavesNoWordOfTheOtherLanguage();
  void boxesAreNamedByTheirLabels();
  void legendsAreNoControls_data();
  void legendsAreNoControls();
  void ideaCommandsWaitForAnIdea();
  void aboutLinkIsALink();
  void qtWordsFollowTheProgramLanguage_data();
  void qtWordsFollowTheProgramLanguage();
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
    QCOMPARE(w.focusWidget(), h.Find<QWidget>("Memo4"));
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

void TestAccess::namesFollowTheLanguage_data() {
  QTest::addColumn<QString>("code");
  QTest::addColumn<QStringList>("names"); // as the list in the test body
  QTest::addColumn<QString>("dateNotSet");
  QTest::newRow("French") << "F"
                          << QStringList{QString::fromUtf8("But sélectionné"),
                                         "Usager",
                                         "Liste de buts",
                                         QString::fromUtf8("Priorité"),
                                         QString::fromUtf8("Spécifique, Run"),
                                         "Tous, Run",
                                         QString::fromUtf8("Aide : Réaliste"),
                                         "Nom de la session de brainstorming",
                                         QString::fromUtf8("Nouvelle idée"),
                                         "Liste d'idées",
                                         QString::fromUtf8("Effacer l'idée"),
                                         "Calendrier de la date limite",
                                         QString::fromUtf8("Votre succès"),
                                         QString::fromUtf8("Écrans")}
                          << QString::fromUtf8("But sélectionné: Run; Date non sélectionnée!");
  QTest::newRow("Spanish") << "S"
                           << QStringList{"Meta Activa",
                                          "Usuario",
                                          "Lista De la Meta",
                                          "Prioridad",
                                          QString::fromUtf8("Específico, Run"),
                                          "Todos, Run",
                                          "Ayuda: Realista",
                                          QString::fromUtf8(
                                              "Nombre de la sesión de reunión de reflexión"),
                                          "Nueva Idea",
                                          "Lista De las Ideas",
                                          "Borrar la idea",
                                          QString::fromUtf8("Calendario de la fecha límite"),
                                          QString::fromUtf8("Historia de éxito"),
                                          QString::fromUtf8("Páginas")}
                           << QString::fromUtf8("Meta Activa: Run; ¡Fecha no fijada!");
  QTest::newRow("English again") << "E"
                                 << QStringList{"Active Goal",
                                                "User",
                                                "Goal List",
                                                "Priority",
                                                "Specific, Run",
                                                "All, Run",
                                                "Realistic help",
                                                "Mastermind Session Name",
                                                "New Idea",
                                                "Ideas List",
                                                "Delete Idea",
                                                "Target date calendar",
                                                "Success Story",
                                                "Pages"}
                                 << "Active Goal: Run; Date not set!";
}

// What a screen reader calls the controls follows a switch, from English and back.
void TestAccess::namesFollowTheLanguage() {
  QFETCH(QString, code);
  QFETCH(QStringList, names);
  QFETCH(QString, dateNotSet);
  WindowHarness h;
  h.StartWithUser("Anna", kAnna);
  h.ClickRow("ListBox1", 0);
  if (code == "E")
    SwitchTo(h, "F");
  SwitchTo(h, code);
  auto *all = QAccessible::queryAccessibleInterface(h.Find("CheckListBox6"));
  auto *specific = QAccessible::queryAccessibleInterface(h.Find("CheckListBox1"));
  const QStringList got{NameOf(h.Find("Edit3")),
                        NameOf(h.Find("UserBox")),
                        NameOf(h.Find("ListBox1")),
                        NameOf(h.Find("ListBox2")),
                        specific->child(0)->text(QAccessible::Name),
                        all->child(0)->text(QAccessible::Name),
                        NameOf(h.Find("Label10")),
                        NameOf(h.Find("MMName")),
                        NameOf(h.Find("MMMemo")),
                        NameOf(h.Find("MMCheckList")),
                        NameOf(h.Find("MMDeleteBtn")),
                        NameOf(h.Find<QDateEdit>("DateTimePicker1")->calendarWidget()),
                        NameOf(h.Find("Memo2")),
                        NameOf(h.Find("PageControl1"))};
  QCOMPARE(got, names);
  // The fields working on the goal say it in the words of the label that shows it, and what
  // the picker says of its date is in the same language.
  h.ChooseTab(1);
  QCOMPARE(DescriptionOf(h.Find("DateTimePicker1")), dateNotSet);
  const QString goal = dateNotSet.left(dateNotSet.indexOf(';'));
  QCOMPARE(DescriptionOf(h.Find("VisMemo")), goal);
  QCOMPARE(DescriptionOf(h.Find("RewMemo")), goal);
}

// A switch to French and back: everything said is as it was, and in French nothing of the
// English is left but the words the two languages share.
void TestAccess::switchLeavesNoWordOfTheOtherLanguage() {
  WindowHarness h;
  h.StartWithUser("Anna", kAnna);
  h.ClickRow("ListBox1", 0);
  h.ChooseTab(kMastermind);
  h.PickSession("Week one");
  const QMap<QString, QString> english = EverythingSaid(h);
  SwitchTo(h, "F");
  const QMap<QString, QString> french = EverythingSaid(h);
  SwitchTo(h, "E");
  QCOMPARE(EverythingSaid(h), english);

  // Said alike in both: nothing, the person's own texts, words the table gives both languages
  // ("Visions", the product), and the help memos, each named in the language it is written in.
  const QStringList shared{"",          "Run",        "Week one",    "Buy shoes", "Join a club",
                           "Visions",   "Languages",  "Aimwright",   "SMART help", "Aide SMART",
                           "Ayuda SMART", "S",        "M",           "A",         "R",
                           "T",         "1"};
  QStringList left;
  for (auto it = english.cbegin(); it != english.cend(); ++it) {
    if (it.value() == french.value(it.key()) && !shared.contains(it.value()))
      left << it.key() + " = " + it.value();
  }
  QVERIFY2(left.isEmpty(), qPrintable(left.join("\n")));
}

// The user box and the session box are named by their labels, whatever they show; what they
// show is their value and the start of what they say.
void TestAccess::boxesAreNamedByTheirLabels() {
  WindowHarness h;
  OpenMastermind(h);
  h.PickSession("Week two");
  for (const auto &[box, label, shown] :
       {std::tuple{"MMName", "Mastermind Session Name", "Week two"},
        std::tuple{"UserBox", "User", "Anna"}}) {
    QAccessibleInterface *iface = QAccessible::queryAccessibleInterface(h.Find(box));
    QCOMPARE(iface->role(), QAccessible::ComboBox);
    QCOMPARE(iface->text(QAccessible::Name), QString(label));
    QCOMPARE(iface->text(QAccessible::Value), QString(shown));
    QVERIFY2(iface->text(QAccessible::Description).startsWith(shown),
             qPrintable(iface->text(QAccessible::Description)));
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
  SwitchTo(h, "F");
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
  QCOMPARE(NameOf(about->findChild<QWidget *>("ProgramIcon")), QString("Logo d'Aimwright"));
  about->hide();
}

void TestAccess::qtWordsFollowTheProgramLanguage_data() {
  QTest::addColumn<QString>("code");
  QTest::addColumn<QString>("switchTo"); // "" for none
  QTest::addColumn<QString>("yes");
  QTest::addColumn<QString>("print");
  QTest::newRow("English") << "E" << "" << "&Yes"
                           << "Print";
  QTest::newRow("French") << "F" << "" << "&Oui"
                          << "Imprimer";
  // No switch runs for "S"; Qt's words follow the code as the program's boxes do.
  QTest::newRow("Spanish") << "S" << "" << QString::fromUtf8("&Sí") << "Imprimir";
  QTest::newRow("to French") << "E"
                             << "F"
                             << "&Oui"
                             << "Imprimer";
  QTest::newRow("back to English") << "F"
                                   << "E"
                                   << "&Yes"
                                   << "Print";
  // A code that names no language leaves them to the system (C here: English).
  QTest::newRow("unknown code") << "Q" << "" << "&Yes"
                                << "Print";
}

// A box's Yes and the print dialog speak the program's language, not the system's: at start and
// after a switch.
void TestAccess::qtWordsFollowTheProgramLanguage() {
  QFETCH(QString, code);
  QFETCH(QString, switchTo);
  QFETCH(QString, yes);
  QFETCH(QString, print);
  LoadQtTranslations(QLocale(QLocale::German, QLocale::Germany)); // the system's, say
  WindowHarness h;
  QVERIFY(h.WriteFile("qor.ini", code.toLatin1()));
  h.Start();
  if (!switchTo.isEmpty())
    SwitchTo(h, switchTo);
  QMessageBox box;
  box.setStandardButtons(QMessageBox::Yes | QMessageBox::No);
  QCOMPARE(box.button(QMessageBox::Yes)->text(), yes);
  QPrinter printer;
  QPrintDialog dialog(&printer);
  QCOMPARE(dialog.windowTitle(), print);
}

QTEST_MAIN(TestAccess)
#include "test_access.moc"
