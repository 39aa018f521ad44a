// What a screen reader hears of the window's controls, in each language and after a switch, and
// Qt's own words (a box's Yes, the print dialog) in the program's language, not the system's.

#include <QAccessible>
#include <QCalendarWidget>
#include <QDateEdit>
#include <QListWidget>
#include <QMessageBox>
#include <QPrintDialog>
#include <QPrinter>
#include <QPushButton>
#include <QTabBar>
#include <QTest>

#include "app/application.h"
#include "tests/support/window_harness.h"

using namespace aimwright;
using aimwright::testing::SpokenDescription;
using aimwright::testing::SpokenName;
using aimwright::testing::WindowHarness;

namespace {

constexpr int kMastermind = 3;

const QStringList kAnna = {"[G]Run", "[S][Run]xxxxxx", "[M][Run]Week one",
                           "[I][Run][Week one]Buy shoes", "[I][Run][Week one]Join a club"};

// Every name and description of the window's controls (and of the rows of its mark columns
// and the tabs of its tab bar), by object name.
QMap<QString, QString> EverythingSaid(WindowHarness &h) {
  // Every page, those the program has not needed yet too.
  h.MakeAllPages();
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

class TestSpokenWords : public QObject {
  Q_OBJECT

private slots:
  void cleanup();
  void namesFollowTheLanguage_data();
  void namesFollowTheLanguage();
  void switchLeavesNoWordOfTheOtherLanguage();
  void qtWordsFollowTheProgramLanguage_data();
  void qtWordsFollowTheProgramLanguage();
};

void TestSpokenWords::cleanup() {
  // Qt's words are the application's: the next test starts from the system's.
  LoadQtTranslations(QLocale::c());
}

void TestSpokenWords::namesFollowTheLanguage_data() {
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
void TestSpokenWords::namesFollowTheLanguage() {
  QFETCH(QString, code);
  QFETCH(QStringList, names);
  QFETCH(QString, dateNotSet);
  WindowHarness h;
  h.StartWithUser("Anna", kAnna);
  h.ClickRow("ListBox1", 0);
  if (code == "E")
    h.SwitchLanguage("F");
  h.SwitchLanguage(code);
  auto *all = QAccessible::queryAccessibleInterface(h.Find("CheckListBox6"));
  auto *specific = QAccessible::queryAccessibleInterface(h.Find("CheckListBox1"));
  const QStringList got{SpokenName(h.Find("Edit3")),
                        SpokenName(h.Find("UserBox")),
                        SpokenName(h.Find("ListBox1")),
                        SpokenName(h.Find("ListBox2")),
                        specific->child(0)->text(QAccessible::Name),
                        all->child(0)->text(QAccessible::Name),
                        SpokenName(h.Find("Label10")),
                        SpokenName(h.Find("MMName")),
                        SpokenName(h.Find("MMMemo")),
                        SpokenName(h.Find("MMCheckList")),
                        SpokenName(h.Find("MMDeleteBtn")),
                        SpokenName(h.Find<QDateEdit>("DateTimePicker1")->calendarWidget()),
                        SpokenName(h.Find("Memo2")),
                        SpokenName(h.Find("PageControl1"))};
  QCOMPARE(got, names);
  // The fields working on the goal say it in the words of the label that shows it, and what
  // the picker says of its date is in the same language.
  h.ChooseTab(1);
  QCOMPARE(SpokenDescription(h.Find("DateTimePicker1")), dateNotSet);
  const QString goal = dateNotSet.left(dateNotSet.indexOf(';'));
  QCOMPARE(SpokenDescription(h.Find("VisMemo")), goal);
  QCOMPARE(SpokenDescription(h.Find("RewMemo")), goal);
}

// A switch to French and back: everything said is as it was, and in French nothing of the
// English is left but the words the two languages share.
void TestSpokenWords::switchLeavesNoWordOfTheOtherLanguage() {
  WindowHarness h;
  h.StartWithUser("Anna", kAnna);
  h.ClickRow("ListBox1", 0);
  h.ChooseTab(kMastermind);
  h.PickSession("Week one");
  const QMap<QString, QString> english = EverythingSaid(h);
  h.SwitchLanguage("F");
  const QMap<QString, QString> french = EverythingSaid(h);
  h.SwitchLanguage("E");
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

void TestSpokenWords::qtWordsFollowTheProgramLanguage_data() {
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
void TestSpokenWords::qtWordsFollowTheProgramLanguage() {
  QFETCH(QString, code);
  QFETCH(QString, switchTo);
  QFETCH(QString, yes);
  QFETCH(QString, print);
  LoadQtTranslations(QLocale(QLocale::German, QLocale::Germany)); // the system's, say
  WindowHarness h;
  QVERIFY(h.WriteFile("qor.ini", code.toLatin1()));
  h.Start();
  if (!switchTo.isEmpty())
    h.SwitchLanguage(switchTo);
  QMessageBox box;
  box.setStandardButtons(QMessageBox::Yes | QMessageBox::No);
  QCOMPARE(box.button(QMessageBox::Yes)->text(), yes);
  QPrinter printer;
  QPrintDialog dialog(&printer);
  QCOMPARE(dialog.windowTitle(), print);
}

QTEST_MAIN(TestSpokenWords)
#include "test_spoken_words.moc"
