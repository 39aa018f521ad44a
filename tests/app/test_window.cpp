/*
 * Qt Test cases that drive the main pages window through WindowHarness, which starts the window
 * over a scratch data folder, finds widgets, actions and menus by object name, and scripts every
 * message box through Boxes(). Each slot builds its own harness and writes any profile or settings
 * files before Start. It then clicks, keys or calls into the window and checks the context's
 * state, the bytes on disk and the boxes shown. A box's expectation must be queued before the call
 * that raises it, and AW_VERIFY_DIALOGS then checks that every queued box was shown. Each slot
 * ending in _data supplies the rows that QFETCH reads in the slot of the same name.
 */
#include <QAbstractButton>
#include <QAccessible>
#include <QAction>
#include <QApplication>
#include <QComboBox>
#include <QDir>
#include <QFileInfo>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QMenu>
#include <QMenuBar>
#include <QMessageBox>
#include <QProcess>
#include <QTabBar>
#include <QTest>

#include <memory>

#include "app/application.h"
#include "app/page_control.h"
#include "i18n/messages.h"
#include "profile/file_reading.h"
#include "profile/settings_file.h"
#include "tests/support/file_helpers.h"
#include "tests/support/window_harness.h"

using namespace aimwright;
using aimwright::testing::TmpfsMount;
using aimwright::testing::WindowHarness;

namespace {

// Walks the items by index so the list keeps the box's display order, which the sorting tests
// depend on; an empty box gives an empty list.
QStringList Entries(QComboBox *box) {
  QStringList entries;
  for (int i = 0; i < box->count(); ++i)
    entries << box->itemText(i);
  return entries;
}

// Writes the code as plain Latin-1 bytes, not in the RTF form the program writes, so a start must
// read the plain form too.
bool WriteSettings(const WindowHarness &h, const QString &code) {
  return h.WriteFile("qor.ini", code.toLatin1());
}

// Reads the code back through the program's own reader, which the tests show accepts both plain
// and RTF files. A failed read yields a marker that equals no code, so a comparison fails visibly
// rather than matching an empty string.
QString SettingsCode(const WindowHarness &h) {
  QString code;
  return ReadSettingsFile(h.PathOf("qor.ini"), code) ? code : QStringLiteral("<unreadable>");
}

// Records the page protocol's handler calls, so a test can check their order.
struct ProtocolLog {
  // Entries read "showN" or "hideN", with N one-based so it matches the TabSheetN object names.
  QStringList calls;
  // Replaces every page's show and hide handlers. The index is captured by value, so each lambda
  // names its own page rather than the loop's last value.
  void Attach(PageControl *pages) {
    for (int i = 0; i < pages->Count(); ++i)
      pages->SetHandlers(
          i, [this, i] { calls << QStringLiteral("show%1").arg(i + 1); },
          [this, i] { calls << QStringLiteral("hide%1").arg(i + 1); });
  }
};

} // namespace

// Qt Test runs the private slots in the order they are declared, and each slot ending in _data
// feeds the test slot of the same name.
class TestWindow : public QObject {
  Q_OBJECT

private slots:
  void frameIsFixedWithEveryControlNamed();
  void qtWordsFollowTheSystemLanguage_data();
  void qtWordsFollowTheSystemLanguage();
  void menusHaveTheirCaptionsAndStates();
  void everyControlHasAnAccessibleName();
  void firstRun();
  void laterRunListsUsersSorted();
  void settingsCodes_data();
  void settingsCodes();
  void secondActivationChangesNothing();
  void startupProblemsAreShownAndWindowStillWorks();
  void dataFolderErrorIsReportedOnce_data();
  void dataFolderErrorIsReportedOnce();
  void oversizedSettingsFileIsReportedAndReplaced();
  void closeWithoutUserWritesOnlySettings();
  void languageChosenInMenuIsAppliedNextStart();
  void closeWithUserSavesStoreAndShownPageLines();
  void closeThatCannotSave_data();
  void closeThatCannotSave();
  void exitMenuClosesLikeTheCloseButton();
  void languageMenuByKeyboard();
  void largeTextIsNeverCut_data();
  void largeTextIsNeverCut();
  void fileMenuDisablesPrintingWithoutGoals();
  void editMenuEnablesDeleteUserOnlyForAUser_data();
  void editMenuEnablesDeleteUserOnlyForAUser();
  void tabChangeRunsShowThenHideThenChange();
  void keyboardMovesBetweenPages();
  void requireActiveGoal_data();
  void requireActiveGoal();
  void activeGoalChangeForgetsSession();
  void saveWritesPageLinesWithoutMovingThem();
};

// Each row gives a locale, whether a Qt translation should be found for it, and the captions
// expected on the Yes and No buttons.
void TestWindow::qtWordsFollowTheSystemLanguage_data() {
  QTest::addColumn<QString>("locale");
  QTest::addColumn<bool>("translated");
  QTest::addColumn<QString>("yes");
  QTest::addColumn<QString>("no");
  QTest::newRow("French") << "fr_FR" << true << QString("&Oui") << QString("&Non");
  QTest::newRow("Spanish") << "es_ES" << true << QString::fromUtf8("&Sí") << QString("&No");
  // A language Qt has no words for keeps its English ones, also after another was loaded.
  QTest::newRow("C") << "C" << false << QString("&Yes") << QString("&No");
}

void TestWindow::qtWordsFollowTheSystemLanguage() {
  QFETCH(QString, locale);
  QFETCH(bool, translated);
  QFETCH(QString, yes);
  QFETCH(QString, no);
  // The return value reports whether a translation for the locale was found and installed.
  QCOMPARE(LoadQtTranslations(QLocale(locale)), translated);
  // The box is created after the load, so its standard buttons take their texts from whatever
  // translation is installed now.
  QMessageBox box;
  box.setStandardButtons(QMessageBox::Yes | QMessageBox::No);
  QCOMPARE(box.button(QMessageBox::Yes)->text(), yes);
  QCOMPARE(box.button(QMessageBox::No)->text(), no);
  // Puts Qt back to its English words so later rows and slots do not inherit this row's language.
  LoadQtTranslations(QLocale::c());
}

// Checks the window's fixed frame, the object names other tests rely on, and the tab captions.
void TestWindow::frameIsFixedWithEveryControlNamed() {
  WindowHarness h;
  TPagesDlg &w = h.Start();
  QCOMPARE(w.windowTitle(), QString("Aimwright"));
  // 688 x 446 is the designed client area; equal minimum and maximum sizes below keep it fixed.
  QCOMPARE(w.centralWidget()->size(), QSize(688, 446));
  QCOMPARE(w.minimumSize(), w.maximumSize()); // no resizing
  QVERIFY(!(w.windowFlags() & Qt::WindowMaximizeButtonHint));
  QVERIFY(w.windowFlags() & Qt::WindowMinimizeButtonHint);

  // QVERIFY2 prints the missing name, so a renamed control is reported by name.
  for (const char *name : {"Label20", "UserBox", "StartHereLbl", "Label3", "Edit3", "PageControl1",
                           "TabSheet1", "TabSheet7"})
    QVERIFY2(h.Find(name), name);
  QCOMPARE(h.Find<QLabel>("Label20")->text(), QString("User:"));
  QCOMPARE(h.Find<QLabel>("Label3")->text(), QString("Active Goal:"));
  QVERIFY(h.Find<QLineEdit>("Edit3")->isReadOnly());
  // With click focus only, the read-only goal field stays out of the Tab order.
  QCOMPARE(h.Find<QLineEdit>("Edit3")->focusPolicy(), Qt::ClickFocus);

  QTabBar *tabs = w.Pages()->TabBar();
  const QStringList captions = {"Goals",      "Visions",         "Rewards",        "Mastermind 20",
                                "Critical 6", "Success Stories", "Completed Goals"};
  QCOMPARE(tabs->count(), captions.size());
  for (int i = 0; i < captions.size(); ++i) {
    QCOMPARE(tabs->tabText(i), captions[i]);
    // The pages must be named TabSheet1 to TabSheet7 in the same order as their tabs.
    QCOMPARE(w.Pages()->Page(i)->objectName(), QStringLiteral("TabSheet%1").arg(i + 1));
  }
  // The tab bar never takes focus; keyboard page changes go through Ctrl+Tab and Ctrl+PageUp,
  // which keyboardMovesBetweenPages covers.
  QCOMPARE(tabs->focusPolicy(), Qt::NoFocus);
  // The top bar and the tabs fit in the fixed client area.
  QVERIFY(w.Pages()->geometry().bottom() < 446);
  QVERIFY(h.Find("Edit3")->geometry().right() < 688);
}

void TestWindow::menusHaveTheirCaptionsAndStates() {
  WindowHarness h;
  h.Start();
  struct Item {
    const char *name;
    const char *caption;
    bool enabled;
    bool visible;
  };
  // Each entry gives an object name, the expected caption with its & mnemonic, and the enabled and
  // visible states right after Start.
  const Item items[] = {
      {"Print1", "&Print Goals", true, true},
      {"PrintSelectedGoalandCriticalTasks1", "Print &Selected Goal and Critical Tasks", false,
       true},
      {"PrintGoalsCriticalTasks1", "Print All Goals && &Critical Tasks", true, true},
      {"Export1", "&Export...", false, true}, // no user chosen yet
      {"RestoreBackup1", "&Restore from a Backup...", true, true},
      {"Exit1", "E&xit", true, true},
      {"DeleteUser", "&Delete User", false, true},
      {"DeleteProfiles", "&Clear ALL Profiles", true, true},
      {"Progress1", "&Progress", true, true},
      // The start applied English: these read as the caption table has them.
      {"SelectGoalAchievedTheme1", "Pick your trophy song", false, false},
      {"English1", "English", true, true},
      {"French1", "Fran\u00e7ais", true, true},
      {"Spanish1", "Espa\u00f1ol", false, false},
      {"AboutAimwright1", "&About Aimwright", true, true},
  };
  // A missing action fails with its name before its text or states are compared.
  for (const Item &item : items) {
    QAction *action = h.Action(item.name);
    QVERIFY2(action, item.name);
    QCOMPARE(action->text(), QString(item.caption));
    QCOMPARE(action->isEnabled(), item.enabled);
    QCOMPARE(action->isVisible(), item.visible);
  }
  QStringList menus;
  for (QAction *a : h.Window().menuBar()->actions())
    menus << a->text();
  // The menu bar's captions, in order; a missing & means that menu has no mnemonic.
  QCOMPARE(menus, QStringList({"&File", "&Edit", "&View", "Languages", "&Help"}));
  // actions() counts separators as well, so this is six entries in all.
  QCOMPARE(h.Menu("File1")->actions().size(), 6);
  // The way back comes first, then the three items of the user's files.
  QStringList editItems;
  // Separators are written as "-" so the comparison also checks where the separator sits.
  for (QAction *a : h.Menu("Edit2")->actions())
    editItems << (a->isSeparator() ? QStringLiteral("-") : a->objectName());
  QCOMPARE(editItems, QStringList({"Undo1", "Redo1", "-", "DeleteUser", "DeleteProfiles",
                                   "SelectGoalAchievedTheme1"}));
  QCOMPARE(h.Action("Undo1")->text(), QString("&Undo"));
  QCOMPARE(h.Action("Redo1")->text(), QString("&Redo"));
  // Undo and Redo start disabled, with nothing yet to undo.
  QVERIFY(!h.Action("Undo1")->isEnabled() && !h.Action("Redo1")->isEnabled());
}

// Walks every focusable widget, including those on pages not yet built, and demands an accessible
// name for each.
void TestWindow::everyControlHasAnAccessibleName() {
  WindowHarness h;
  TPagesDlg &w = h.Start();
  // Without this, the widgets of pages not yet built would not exist and would be skipped.
  h.MakeAllPages(); // the pages the program has not needed yet too
  QStringList checked;
  for (QWidget *widget : w.findChildren<QWidget *>()) {
    // Controls a user can reach; containers and labels speak through what they hold.
    if (widget->focusPolicy() == Qt::NoFocus || widget->objectName().startsWith("qt_") ||
        qobject_cast<QLabel *>(widget))
      continue;
    QAccessibleInterface *iface = QAccessible::queryAccessibleInterface(widget);
    QVERIFY(iface);
    // On failure, prints the object name and class so the unnamed widget can be found.
    QVERIFY2(!iface->text(QAccessible::Name).isEmpty(),
             qPrintable(widget->objectName() + " " + widget->metaObject()->className()));
    checked << widget->objectName();
  }
  // Guards against the filter above skipping everything, in which case the loop would pass while
  // checking nothing.
  QVERIFY2(checked.contains("UserBox") && checked.contains("Edit3"), qPrintable(checked.join(',')));
  // The read-only goal field takes its accessible name from its label's text, without the colon.
  QCOMPARE(QAccessible::queryAccessibleInterface(h.Find("Edit3"))->text(QAccessible::Name),
           QString("Active Goal"));
}

// Starts with no data folder, as on a first run: Start must create the folder and write the
// settings file before any user exists.
void TestWindow::firstRun() {
  WindowHarness h(/*dataDirExists=*/false);
  TPagesDlg &w = h.Start();
  QVERIFY(QFileInfo(h.DataDir()).isDir());
  QCOMPARE(SettingsCode(h), QString("E"));
  // The settings file is written in RTF form even when it was never read.
  QVERIFY(h.FileBytes("qor.ini").startsWith("{\\rtf1"));
  auto *hint = h.Find<QLabel>("StartHereLbl");
  QVERIFY(hint->isVisibleTo(&w));
  // The English switch of the start captions it from the table.
  QCOMPARE(hint->text(), QString("<--Start Here"));
  auto *users = h.Find<QComboBox>("UserBox");
  QCOMPARE(Entries(users), QStringList{"New User"});
  // Index -1 means no entry is chosen; the "Select User" prompt is shown through UserBoxText and
  // is not an entry.
  QCOMPARE(users->currentIndex(), -1);
  QCOMPARE(w.UserBoxText(), QString("Select User"));
  QCOMPARE(w.Pages()->ShownIndex(), 0);
  // The pages stay disabled until a user is chosen.
  QVERIFY(!w.Pages()->isEnabled());
  QVERIFY(!h.Context().returnToGoals);
  // A first run raises no box at all.
  QVERIFY(h.Boxes().shown.isEmpty());
}

// Only regular, non-hidden .gol files count as users: the dot file, the .txt file and the folder
// named Folder.gol are all left out.
void TestWindow::laterRunListsUsersSorted() {
  WindowHarness h;
  for (const char *name : {"ben.gol", "Zed.gol", "Anna.gol", ".hidden.gol", "notes.txt"})
    QVERIFY(h.WriteFile(name, ""));
  QVERIFY(QDir(h.DataDir()).mkdir("Folder.gol"));
  TPagesDlg &w = h.Start();
  // The sort ignores case and places the new-user entry among the names: Anna < ben < New User <
  // Zed. A case-sensitive sort would put ben after Zed.
  QCOMPARE(Entries(h.Find<QComboBox>("UserBox")), QStringList({"Anna", "ben", "New User", "Zed"}));
  // The start hint is shown only when no users exist.
  QVERIFY(!h.Find("StartHereLbl")->isVisibleTo(&w));
  QCOMPARE(SettingsCode(h), QString("E")); // no settings file: recovered with English
  QCOMPARE(w.UserBoxText(), QString("Select User"));
}

// Each row gives the raw bytes of the settings file, the code expected in memory, and the prompt
// and new-user texts that code should apply.
void TestWindow::settingsCodes_data() {
  QTest::addColumn<QByteArray>("settings");
  QTest::addColumn<QString>("code");
  QTest::addColumn<QString>("prompt");
  QTest::addColumn<QString>("newUser");
  QTest::newRow("E") << QByteArray("E") << "E"
                     << "Select User"
                     << "New User";
  // A trailing CRLF on a plain-text file is dropped, leaving the bare code F.
  QTest::newRow("F as plain text") << QByteArray("F\r\n") << "F"
                                   << "Choisir un usager"
                                   << "Nouvel usager";
  // The Spanish command is disabled: nothing is applied, the texts stay empty.
  QTest::newRow("S") << QByteArray("S") << "S"
                     << ""
                     << "";
  // An unknown code is kept as it was read, but, as with S, no language texts are applied.
  QTest::newRow("unknown") << QByteArray("Q") << "Q"
                           << ""
                           << "";
}

void TestWindow::settingsCodes() {
  QFETCH(QByteArray, settings);
  QFETCH(QString, code);
  QFETCH(QString, prompt);
  QFETCH(QString, newUser);
  WindowHarness h;
  QVERIFY(h.WriteFile("qor.ini", settings));
  TPagesDlg &w = h.Start();
  const LanguageTexts &language = h.Context().language;
  QCOMPARE(language.LanguageCode, code);
  QCOMPARE(language.UserPrompt, prompt);
  QCOMPARE(language.NewUserEntry, newUser);
  // The user box then holds only the new-user entry, even when that entry's text is empty.
  QCOMPARE(Entries(h.Find<QComboBox>("UserBox")), QStringList{newUser});
  QCOMPARE(w.UserBoxText(), prompt);
  // Neither a disabled nor an unknown code is reported with a box.
  QVERIFY(h.Boxes().shown.isEmpty());

  // The close writes the code back unchanged, as RTF.
  QVERIFY(h.Close());
  QVERIFY(h.FileBytes("qor.ini").startsWith("{\\rtf1"));
  // The code is written back as read, Q included; it is not replaced by E.
  QCOMPARE(SettingsCode(h), code);
}

// Once the list has been filled at the first activation, later activations must not refill it.
void TestWindow::secondActivationChangesNothing() {
  WindowHarness h;
  QVERIFY(h.WriteFile("Anna.gol", ""));
  TPagesDlg &w = h.Start();
  // The first activation runs the handler directly; the second comes as a real event and so takes
  // the window's own event path.
  w.FormActivate();
  // Ben.gol is added between the two activations; the list below without Ben proves the second one
  // did not read the folder again.
  QVERIFY(h.WriteFile("Ben.gol", ""));
  QEvent activate(QEvent::WindowActivate);
  QApplication::sendEvent(&w, &activate);
  QCOMPARE(Entries(h.Find<QComboBox>("UserBox")), QStringList({"Anna", "New User"}));
  QVERIFY(!w.Pages()->isEnabled());
}

// A folder at the settings file's path makes both the start-up read and the close's write fail.
void TestWindow::startupProblemsAreShownAndWindowStillWorks() {
  WindowHarness h;
  // A folder where the settings file belongs: it can be neither read nor written.
  QVERIFY(QDir(h.DataDir()).mkdir("qor.ini"));
  // Queued before Start, because the read happens while the window starts.
  h.Boxes().ExpectError();
  TPagesDlg &w = h.Start();
  AW_VERIFY_DIALOGS(h.Boxes());
  // The error box names the file, so the user knows which path to check.
  QVERIFY(h.Boxes().shown.first().text.contains("qor.ini"));
  // A settings file that cannot be read leaves English in use.
  QCOMPARE(h.Context().language.LanguageCode, QString("E"));
  QCOMPARE(w.UserBoxText(), QString("Select User"));
  // The close cannot write it either: reported, and the window still closes.
  h.Boxes().ExpectError();
  QVERIFY(h.Close());
  AW_VERIFY_DIALOGS(h.Boxes());
}

// Each row gives tmpfs mount options, or "" for a plain file at the folder's path, and the system
// error text the message must end with.
void TestWindow::dataFolderErrorIsReportedOnce_data() {
  QTest::addColumn<QString>("mountOptions"); // a tmpfs over the folder that should hold it
  QTest::addColumn<QString>("reason");
  QTest::newRow("a file in the way") << ""
                                     << "Not a directory";
  // A read-only mount makes creating the folder fail with EROFS.
  QTest::newRow("read-only file system") << "ro,size=64k"
                                         << "Read-only file system";
  // With a single inode, the tmpfs root uses the only one there is, so creating the folder fails
  // with ENOSPC.
  QTest::newRow("no free inodes") << "size=64k,nr_inodes=1"
                                  << "No space left on device";
}

void TestWindow::dataFolderErrorIsReportedOnce() {
  QFETCH(QString, mountOptions);
  QFETCH(QString, reason);
  WindowHarness h(/*dataDirExists=*/false);
  // cleanPath drops any trailing separator, so QFile below opens the folder's own path as a file,
  // and absolutePath() yields its parent.
  const QString folder = QDir::cleanPath(h.DataDir());
  std::unique_ptr<TmpfsMount> mount;
  if (mountOptions.isEmpty()) {
    // Creates an empty regular file where the folder should go; the file stays after blocker
    // closes at the end of this scope.
    QFile blocker(folder);
    QVERIFY(blocker.open(QIODevice::WriteOnly));
  } else {
    // The mount covers the parent folder, so creating the data folder inside it meets the mount's
    // limits.
    mount = std::make_unique<TmpfsMount>(QFileInfo(folder).absolutePath(), mountOptions);
    // Mounting needs privileges that a test host may lack; the row is then skipped rather than
    // failed.
    if (!mount->mounted)
      QSKIP("cannot mount a tmpfs here; the fault shim's mkdir rows cover these reasons");
  }

  h.Boxes().ExpectError();
  TPagesDlg &w = h.Start();
  AW_VERIFY_DIALOGS(h.Boxes());
  // The message shows the path with native separators, followed by the system's reason.
  QCOMPARE(h.Boxes().shown.first().text,
           QString("The data folder %1 could not be created: %2\nProfiles and settings cannot "
                   "be saved until it exists.")
               .arg(QDir::toNativeSeparators(h.DataDir()), reason));
  // Then on as on a first run: English, the start hint, the user box, no pages yet.
  QCOMPARE(h.Context().language.LanguageCode, QString("E"));
  QCOMPARE(Entries(h.Find<QComboBox>("UserBox")), QStringList{"New User"});
  QVERIFY(h.Find("StartHereLbl")->isVisibleTo(&w));
  QCOMPARE(w.UserBoxText(), QString("Select User"));
  QVERIFY(!w.Pages()->isEnabled());
  // The close has nowhere to write the settings and says nothing more.
  QVERIFY(h.Close());
  AW_VERIFY_DIALOGS(h.Boxes());
  // Exactly one box over the whole run: the close gives up on the settings without a second
  // report.
  QCOMPARE(h.Boxes().shown.size(), 1);
}

// A settings file one byte over kMaxReadFileBytes must be refused before it is read, then
// replaced.
void TestWindow::oversizedSettingsFileIsReportedAndReplaced() {
  WindowHarness h;
  QFile big(h.PathOf("qor.ini"));
  // resize extends the empty file to the limit plus one, so there is no need to write that many
  // bytes.
  QVERIFY(big.open(QIODevice::WriteOnly) && big.resize(kMaxReadFileBytes + 1));
  big.close();
  h.Boxes().ExpectError();
  h.Start();
  AW_VERIFY_DIALOGS(h.Boxes());
  QCOMPARE(h.Boxes().shown.first().text,
           QString("The settings file %1 is larger than 64 MiB, far more than the language "
                   "setting it holds, so it was not read. English is used and the file is "
                   "written again.")
               .arg(QDir::toNativeSeparators(h.PathOf("qor.ini"))));
  QCOMPARE(h.Context().language.NewUserEntry, QString("New User"));
  // After the refusal, Start rewrites the file with English, as the message promises.
  QCOMPARE(SettingsCode(h), QString("E"));
}

// With no user chosen, the close must leave the settings file as the only file in the folder.
void TestWindow::closeWithoutUserWritesOnlySettings() {
  WindowHarness h;
  h.Start();
  QVERIFY(h.Close());
  QCOMPARE(QDir(h.DataDir()).entryList(QDir::Files), QStringList{"qor.ini"});
  QCOMPARE(SettingsCode(h), QString("E"));
}

// The menu choice changes the language in memory at once, but it reaches the file only at the
// close.
void TestWindow::languageChosenInMenuIsAppliedNextStart() {
  WindowHarness h;
  h.Start();
  h.Click("French1");
  QCOMPARE(h.Context().language.LanguageCode, QString("F"));
  QCOMPARE(h.Context().language.NewUserEntry, QString("Nouvel usager"));
  QCOMPARE(SettingsCode(h), QString("E")); // the menu changes memory only
  QVERIFY(h.Close());
  QCOMPARE(SettingsCode(h), QString("F"));
  // A second Start on the same harness reads the F that the close wrote.
  h.Start();
  QCOMPARE(h.Context().language.LanguageCode, QString("F"));
  QCOMPARE(h.Context().language.UserPrompt, QString("Choisir un usager"));
}

// At the close, the lines of the page being shown are written after the stored lines, each ending
// in CRLF.
void TestWindow::closeWithUserSavesStoreAndShownPageLines() {
  WindowHarness h;
  QVERIFY(h.WriteFile("Anna.gol", "[V][Run]see it\r\n"));
  h.Start();
  h.ChooseUser("Anna");
  ProfileStore &store = h.Context().Store();
  // OpenPage yields the handle of the page shown now; SetPageLines gives that page two unsaved
  // lines.
  store.SetPageLines(store.OpenPage(), {"[S][Run]SM----", "[G]Run"});
  QVERIFY(h.Close());
  QCOMPARE(h.FileBytes("Anna.gol"), QByteArray("[V][Run]see it\r\n[S][Run]SM----\r\n[G]Run\r\n"));
  // The page's lines joined the others where the file has them.
  QVERIFY(store.PageLines().isEmpty());
  QCOMPARE(store.Lines(), QStringList({"[V][Run]see it", "[S][Run]SM----", "[G]Run"}));
  QCOMPARE(SettingsCode(h), QString("E"));
}

// Each row gives the settings code, so the failure boxes are checked in each language, then the
// scripted answers, whether the window closes, and the profile's bytes afterwards.
void TestWindow::closeThatCannotSave_data() {
  QTest::addColumn<QString>("code");
  // Each answer: "again", "again+mend" (the cause goes away while the box waits), "lose",
  // "stay", or "yes"/"no" for the confirmation.
  QTest::addColumn<QStringList>("answers");
  QTest::addColumn<bool>("closes");
  QTest::addColumn<QByteArray>("fileAfter");
  // old is the profile as written before Start; saved adds the page's unsaved vision line.
  const QByteArray old = "[V][Run]seen\r\n";
  const QByteArray saved = "[V][Run]seen\r\n[V][Run]new vision\r\n";
  QTest::newRow("stay open") << "E" << QStringList{"stay"} << false << old;
  QTest::newRow("try again, still failing, then stay")
      << "E" << QStringList{"again", "stay"} << false << old;
  QTest::newRow("try again once the disk is mended")
      << "E" << QStringList{"again+mend"} << true << saved;
  QTest::newRow("close without saving, confirmed")
      << "F" << QStringList{"lose", "yes"} << true << old;
  QTest::newRow("close without saving, not confirmed, then stay")
      << "S" << QStringList{"lose", "no", "stay"} << false << old;
  // A code that names no language hides the Part's boxes, never this way out.
  QTest::newRow("unknown code still offers the way out")
      << "X" << QStringList{"lose", "yes"} << true << old;
}

// Sets up a user with one unsaved page line, sends the profile's path into a regular file so every
// save fails, then scripts the close's boxes.
void TestWindow::closeThatCannotSave() {
  QFETCH(QString, code);
  QFETCH(QStringList, answers);
  QFETCH(bool, closes);
  QFETCH(QByteArray, fileAfter);
  WindowHarness h;
  QVERIFY(WriteSettings(h, code));
  QVERIFY(h.WriteFile("Anna.gol", "[V][Run]seen\r\n"));
  h.Start();
  // Checks that the entry exists before choosing it, so a listing fault fails here rather than
  // inside PickUserBoxEntry.
  const int anna = Entries(h.Find<QComboBox>("UserBox")).indexOf("Anna");
  QVERIFY(anna >= 0);
  h.PickUserBoxEntry("Anna");
  QCOMPARE(h.Context().session.Path(), h.PathOf("Anna.gol"));
  // StartPage returns the handle of the page now shown, the one that takes the unsaved vision
  // line.
  const quint64 visions = h.Context().Store().StartPage();
  h.Context().Store().SetPageLines(visions, {"[V][Run]new vision"});
  // The profile's place is taken by a regular file posing as a folder: the save must fail.
  QVERIFY(h.WriteFile("blocker", "x"));
  const QString blocked = h.PathOf("blocker/Anna.gol");
  h.Context().session.SetPathForTesting(blocked);
  // Restoring the real path lets the next save succeed; "again+mend" runs it while the choice box
  // is still open.
  const auto mend = [&] { h.Context().session.SetPathForTesting(h.PathOf("Anna.gol")); };

  // All answers are queued before Close, because every box appears inside it. Choice 0 is try
  // again, 1 is close without saving and 2 is stay.
  for (const QString &answer : answers) {
    if (answer == "again")
      h.Boxes().ExpectChoice(0);
    else if (answer == "again+mend")
      h.Boxes().ExpectChoice(0, mend);
    else if (answer == "lose")
      h.Boxes().ExpectChoice(1);
    else if (answer == "stay")
      h.Boxes().ExpectChoice(2);
    else
      h.Boxes().ExpectQuestion(answer == "yes" ? Dialogs::Answer::Yes : Dialogs::Answer::No);
  }
  QCOMPARE(h.Close(), closes);
  AW_VERIFY_DIALOGS(h.Boxes());
  // An unknown code falls back to English for these boxes.
  const QString language = code == "X" ? "E" : code;
  const ScriptedDialogs::Box &failed = h.Boxes().shown.first();
  QCOMPARE(failed.kind, ScriptedDialogs::Kind::Choice);
  // The buttons come from the message table for that language; the three checked next match the
  // choice indexes 0 to 2.
  QCOMPARE(failed.choices, TextIn(Msg::CloseSaveFailed, *LanguageOfCode(language), {}).buttons);
  QCOMPARE(failed.choices.size(), 3);
  QVERIFY2(failed.text.contains("Anna") && failed.text.contains(blocked) &&
               failed.text.contains("Not a directory"),
           qPrintable(failed.text));
  // Only the confirmation boxes are checked here; their text is built from the line count, the
  // user's name and the failing path.
  for (const ScriptedDialogs::Box &box : h.Boxes().shown) {
    if (box.kind != ScriptedDialogs::Kind::Question)
      continue;
    // The confirmation names what is lost: both lines of Anna's, since the file the profile
    // should be in does not exist.
    QCOMPARE(
        box.text,
        TextIn(Msg::CloseWithoutSaving, *LanguageOfCode(language), {"2", "Anna", blocked}).text);
  }
  // The window stays visible exactly when the close was refused.
  QCOMPARE(h.Window().isVisible(), !closes);
  if (!closes) {
    // Nothing moved: the page still holds its line and the store is as it was.
    QCOMPARE(h.Context().Store().PageLines(), QStringList{"[V][Run]new vision"});
    QCOMPARE(h.StoreLines(), QStringList{"[V][Run]seen"});
    mend();
    QVERIFY(h.Close()); // the next close saves everything
    // A refused close is followed by a mended close, so every staying row must end with both lines
    // saved.
    fileAfter = "[V][Run]seen\r\n[V][Run]new vision\r\n";
  }
  QCOMPARE(h.FileBytes("Anna.gol"), fileAfter);
}

// Opens the Languages menu with Alt+L, picks an entry by its letter, and checks that the language
// changes and the menu closes.
void TestWindow::languageMenuByKeyboard() {
  WindowHarness h;
  h.Start();
  QMenu *languages = h.Menu("Language1");
  const auto choose = [&](Qt::Key letter) {
    QTest::keyClick(&h.Window(), Qt::Key_L, Qt::AltModifier);
    // Lets the popup show, or close, before its visibility is checked.
    QApplication::processEvents();
    QVERIFY(languages->isVisible());
    QTest::keyClick(languages, letter);
    QApplication::processEvents();
    QVERIFY(!languages->isVisible());
  };
  choose(Qt::Key_F);
  QCOMPARE(h.Context().language.LanguageCode, QString("F"));
  QCOMPARE(h.Context().language.UserPrompt, QString("Choisir un usager"));
  choose(Qt::Key_E);
  QCOMPARE(h.Context().language.LanguageCode, QString("E"));
  // The hidden Spanish entry is never chosen, by its letter either.
  QTest::keyClick(&h.Window(), Qt::Key_L, Qt::AltModifier);
  QApplication::processEvents();
  // S would pick the hidden Spanish entry if hidden entries took letters.
  QTest::keyClick(languages, Qt::Key_S);
  QCOMPARE(h.Context().language.LanguageCode, QString("E"));
  // The S key leaves the menu open, so it is hidden here to keep the popup from reaching later
  // slots.
  languages->hide();
}

// Desktop font sizes from the usual 9 pt up to 18 pt.
void TestWindow::largeTextIsNeverCut_data() {
  QTest::addColumn<double>("points");
  QTest::newRow("the usual 9 pt") << 9.0;
  QTest::newRow("14 pt") << 14.0;
  QTest::newRow("18 pt") << 18.0;
}

// Under the given application font, no visible text may need more room than its widget has, and
// each list must show twenty rows at once.
void TestWindow::largeTextIsNeverCut() {
  QFETCH(double, points);
  const QFont saved = QApplication::font();
  QFont desktop = saved;
  desktop.setPointSizeF(points);
  QApplication::setFont(desktop);
  struct Restore {
    QFont font;
    // The destructor restores the font even when a failed check returns from the slot early.
    ~Restore() { QApplication::setFont(font); }
  } restore{saved};

  WindowHarness h;
  QStringList profile;
  // Twenty goals fill rows 0 to 19, the rows that the list check below must see.
  for (int i = 1; i <= 20; ++i)
    profile << QStringLiteral("[G]Goal number %1").arg(i);
  h.StartWithUser("Anna", profile);
  // Selecting the first goal enables every command, so every button shows its text.
  h.ClickRow("ListBox1", 0); // every command enabled
  TPagesDlg &w = h.Window();
  QStringList cut;
  // Records each widget that is too small instead of failing at once, so one run reports them all.
  const auto fits = [&](QWidget *widget, QSize needed) {
    if (needed.width() > widget->width() || needed.height() > widget->height())
      cut << QStringLiteral("%1 needs %2x%3, has %4x%5")
                 .arg(widget->objectName())
                 .arg(needed.width())
                 .arg(needed.height())
                 .arg(widget->width())
                 .arg(widget->height());
  };
  for (int page = 0; page < w.Pages()->Count(); ++page) {
    // Indexes 3, 4 and 6 are the Mastermind 20, Critical 6 and Completed Goals tabs.
    if (page == 3 || page == 4 || page == 6)
      continue; // pages still to be built
    h.ChooseTab(page);
    // findChildren searches every page; isVisible() keeps only the widgets on the page shown now.
    for (auto *button : w.findChildren<QAbstractButton *>()) {
      if (button->isVisible() && !button->text().isEmpty())
        fits(button, button->sizeHint());
    }
    for (auto *label : w.findChildren<QLabel *>()) {
      if (!label->isVisible() || label->text().isEmpty())
        continue;
      // A wrapped label's size hint ignores its current width, so its needed height is taken from
      // heightForWidth at that width.
      fits(label, label->wordWrap() ? QSize(label->width(), label->heightForWidth(label->width()))
                                    : label->sizeHint());
    }
    for (auto *field : w.findChildren<QLineEdit *>()) {
      // Only height is checked for fields, since text in a field scrolls sideways; the goal field
      // is left out.
      if (field->isVisible() && field->objectName() != "Edit3")
        fits(field, QSize(field->width(), field->sizeHint().height()));
    }
  }
  h.ChooseTab(0);
  QTabBar *tabs = w.Pages()->TabBar();
  // The tab bar must fit all seven tabs in their full width.
  fits(tabs, QSize(tabs->sizeHint().width(), tabs->height()));
  // Twenty rows show at once in every list, each as tall as its text.
  for (const char *name : {"ListBox1", "ListBox2", "CheckListBox1", "CheckListBox6"}) {
    auto *list = h.Find<QListWidget>(name);
    // Row height is read from the first item; for example, 20-pixel rows need a viewport of at
    // least 400 pixels.
    const int row = list->visualItemRect(list->item(0)).height();
    QVERIFY2(row >= QFontMetrics(list->font()).height(), name);
    QVERIFY2(20 * row <= list->viewport()->height(), name);
    QVERIFY2(list->item(19) &&
                 list->viewport()->rect().contains(list->visualItemRect(list->item(19))),
             name);
  }
  QVERIFY2(cut.isEmpty(), qPrintable(cut.join("\n")));
  // At the usual size the window is the designed 688 x 446 client area.
  if (points == 9.0)
    QCOMPARE(w.centralWidget()->size(), QSize(688, 446));
  // When AIMWRIGHT_SHOTS names a folder, a picture of each size is saved there for inspection.
  if (const QByteArray dir = qgetenv("AIMWRIGHT_SHOTS"); !dir.isEmpty())
    w.grab().save(QStringLiteral("%1/goals-%2pt.png").arg(QString::fromLocal8Bit(dir)).arg(points));
}

// The Exit item must close and save like the window's close button, so French reaches the file.
void TestWindow::exitMenuClosesLikeTheCloseButton() {
  WindowHarness h;
  h.Start();
  h.Click("French1");
  h.Click("Exit1");
  QVERIFY(!h.Window().isVisible());
  QCOMPARE(SettingsCode(h), QString("F"));
}

// Opening the File menu recomputes the three print items from the goal list shown on the page now.
void TestWindow::fileMenuDisablesPrintingWithoutGoals() {
  WindowHarness h;
  h.Start();
  // Forced on before opening, so the check below proves that opening turns it off.
  h.Action("PrintSelectedGoalandCriticalTasks1")->setEnabled(true);
  h.OpenMenu("File1");
  for (const char *name :
       {"Print1", "PrintSelectedGoalandCriticalTasks1", "PrintGoalsCriticalTasks1"})
    QVERIFY2(!h.Action(name)->isEnabled(), name);
  QVERIFY(h.Action("Exit1")->isEnabled());

  // A user with goals, on the Goals page: the two list reports can be printed.
  QVERIFY(h.WriteFile("Anna.gol", "[S][Run]xxxxxx\r\n[G]Run\r\n"));
  h.Close();
  h.Start();
  h.ChooseUser("Anna");
  // Forced off before opening: with goals shown, opening turns the other two on but leaves this
  // one as it was.
  h.Action("PrintSelectedGoalandCriticalTasks1")->setEnabled(false);
  h.OpenMenu("File1");
  QVERIFY(h.Action("Print1")->isEnabled());
  QVERIFY(h.Action("PrintGoalsCriticalTasks1")->isEnabled());
  QVERIFY(!h.Action("PrintSelectedGoalandCriticalTasks1")->isEnabled()); // left as it was

  // On any other page the goal list is empty: all three are off.
  h.ChooseTab(4);
  h.Action("PrintSelectedGoalandCriticalTasks1")->setEnabled(true);
  h.OpenMenu("File1");
  for (const char *name :
       {"Print1", "PrintSelectedGoalandCriticalTasks1", "PrintGoalsCriticalTasks1"})
    QVERIFY2(!h.Action(name)->isEnabled(), name);
}

// Each row gives the entry to choose in the user box and whether Delete User should then be
// enabled.
void TestWindow::editMenuEnablesDeleteUserOnlyForAUser_data() {
  QTest::addColumn<QString>("entry"); // "" for no entry chosen
  QTest::addColumn<bool>("enabled");
  QTest::newRow("prompt") << "" << false;
  QTest::newRow("new user entry") << "New User" << false;
  QTest::newRow("a user") << "Anna" << true;
}

void TestWindow::editMenuEnablesDeleteUserOnlyForAUser() {
  QFETCH(QString, entry);
  QFETCH(bool, enabled);
  WindowHarness h;
  QVERIFY(h.WriteFile("Anna.gol", ""));
  h.Start();
  auto *box = h.Find<QComboBox>("UserBox");
  // Sets the index directly, as a selection with no page change would; with no entry set, the box
  // stays at its prompt.
  if (!entry.isEmpty())
    box->setCurrentIndex(box->findText(entry));
  // Opening the Edit menu recomputes Delete User from the current entry.
  h.OpenMenu("Edit2");
  QCOMPARE(h.Action("DeleteUser")->isEnabled(), enabled);
}

// Records the order of the handler calls when the user changes tabs, and checks the returnToGoals
// flag that a page's Show may set.
void TestWindow::tabChangeRunsShowThenHideThenChange() {
  WindowHarness h;
  TPagesDlg &w = h.Start();
  ProtocolLog log;
  log.Attach(w.Pages());
  // Enabled by hand, as choosing a user would do, so tab clicks are accepted.
  w.Pages()->setEnabled(true);

  h.ChooseTab(1);
  // The new page's Show runs before the old page's Hide.
  QCOMPARE(log.calls, QStringList({"show2", "hide1"}));
  QCOMPARE(w.Pages()->ShownIndex(), 1);

  // A page that finds no active goal sets the flag in its Show: the change that follows the
  // user's click brings the Goals page back.
  log.calls.clear();
  w.Pages()->SetHandlers(
      3,
      [&] {
        log.calls << "show4";
        h.Context().returnToGoals = true;
      },
      [&] { log.calls << "hide4"; });
  h.ChooseTab(3);
  // After show4 sets the flag, the change handler switches back to Goals, running that switch's
  // own Show and Hide pair, and then clears the flag.
  QCOMPARE(log.calls, QStringList({"show4", "hide2", "show1", "hide4"}));
  QCOMPARE(w.Pages()->ShownIndex(), 0);
  QCOMPARE(w.Pages()->TabBar()->currentIndex(), 0);
  QVERIFY(!h.Context().returnToGoals);

  // A change made by the program runs Show and Hide but no change handler.
  log.calls.clear();
  h.Context().returnToGoals = true;
  w.Pages()->ShowPage(4);
  QCOMPARE(log.calls, QStringList({"show5", "hide1"}));
  // A change made by the program leaves the flag set, because only the user's change handler reads
  // it.
  QVERIFY(h.Context().returnToGoals);
}

// Ctrl+Tab moves forward and Ctrl+PageUp moves back, but only while the pages are enabled.
void TestWindow::keyboardMovesBetweenPages() {
  WindowHarness h;
  TPagesDlg &w = h.Start();
  ProtocolLog log;
  log.Attach(w.Pages());
  QTest::keyClick(&w, Qt::Key_Tab, Qt::ControlModifier);
  QCOMPARE(w.Pages()->ShownIndex(), 0); // disabled until a user is chosen
  w.Pages()->setEnabled(true);
  // Activates the window so the following key clicks reach it.
  w.activateWindow();
  QTest::keyClick(&w, Qt::Key_Tab, Qt::ControlModifier);
  QCOMPARE(w.Pages()->ShownIndex(), 1);
  QTest::keyClick(&w, Qt::Key_PageUp, Qt::ControlModifier);
  QCOMPARE(w.Pages()->ShownIndex(), 0);
  // Each keyboard move runs Show and Hide in the same order as a click.
  QCOMPARE(log.calls, QStringList({"show2", "hide1", "show1", "hide2"}));
}

// Each row gives the settings code, the active goal, whether the check lets the page go on, and
// the caption of the box expected, or "" for none.
void TestWindow::requireActiveGoal_data() {
  QTest::addColumn<QString>("code");
  QTest::addColumn<QString>("goal");
  QTest::addColumn<bool>("goOn");
  QTest::addColumn<QString>("caption"); // "" for no box
  QTest::newRow("goal set") << "E"
                            << "Run" << true << "";
  QTest::newRow("English") << "E"
                           << "" << false << "Missing Selection";
  QTest::newRow("French") << "F"
                          << "" << false << QString::fromUtf8("Sélection manquante");
  QTest::newRow("Spanish") << "S"
                           << "" << false << QString::fromUtf8("Selección Que falta");
  // An unknown code stops the page without a box, just as its language texts stay empty.
  QTest::newRow("unknown code") << "Q"
                                << "" << false << "";
}

// Shows the Visions page, sets the active goal and checks what RequireActiveGoal decides and
// shows.
void TestWindow::requireActiveGoal() {
  QFETCH(QString, code);
  QFETCH(QString, goal);
  QFETCH(bool, goOn);
  QFETCH(QString, caption);
  WindowHarness h;
  QVERIFY(h.WriteFile("qor.ini", code.toLatin1()));
  TPagesDlg &w = h.Start();
  w.Pages()->setEnabled(true);
  h.ChooseTab(1);
  h.Context().SetActiveGoal(goal);
  if (!caption.isEmpty())
    h.Boxes().ExpectNotice();
  QCOMPARE(w.RequireActiveGoal(), goOn);
  AW_VERIFY_DIALOGS(h.Boxes());
  // A refusal returns to the Goals page at once and, as the next line checks, does not leave
  // returnToGoals set.
  QCOMPARE(w.Pages()->ShownIndex(), goOn ? 1 : 0);
  QVERIFY(!h.Context().returnToGoals);
  if (!caption.isEmpty())
    QCOMPARE(h.Boxes().shown.first().caption, caption);
}

// Setting a new active goal clears any remembered session.
void TestWindow::activeGoalChangeForgetsSession() {
  WindowHarness h;
  h.Start();
  h.Context().rememberedSession = "Week one";
  h.Context().SetActiveGoal("Run");
  QVERIFY(h.Context().rememberedSession.isEmpty());
}

// A save writes the shown page's lines after the stored lines, but leaves them on the page.
void TestWindow::saveWritesPageLinesWithoutMovingThem() {
  WindowHarness h;
  h.Start();
  h.CreateUser("Anna");
  ProfileStore &store = h.Context().Store();
  // The handle is kept to check below that it stops working once another page is shown.
  const quint64 goals = store.OpenPage(); // the Goals page holds the goal list
  QVERIFY(store.SetPageLines(goals, {"[S][Run]SM----", "[G]Run"}));
  // A line added while the page is shown goes before the page's lines, as the file shows them.
  store.AppendLine("[D][Run]3/1/2008 7:54:20 PM");
  QVERIFY(h.Context().SaveProfile());
  QCOMPARE(h.FileBytes("Anna.gol"), QByteArray("[D][Run]3/1/2008 7:54:20 PM\r\n[S][Run]SM----\r\n"
                                               "[G]Run\r\n"));
  // Only the appended line is in the store; the page's two lines were written without being moved.
  QCOMPARE(h.StoreLines(), QStringList{"[D][Run]3/1/2008 7:54:20 PM"});
  // Another page shown: the goals join the others first, and a page no longer shown cannot set
  // its lines again.
  const quint64 visions = store.StartPage();
  QVERIFY(store.SetPageLines(visions, {"[V][Run]line"}));
  // The old handle is refused, so a page that is no longer shown cannot overwrite its lines.
  QVERIFY(!store.SetPageLines(goals, {"[G]Gone"}));
  QVERIFY(h.Context().SaveProfile());
  QCOMPARE(h.FileBytes("Anna.gol"), QByteArray("[D][Run]3/1/2008 7:54:20 PM\r\n[S][Run]SM----\r\n"
                                               "[G]Run\r\n[V][Run]line\r\n"));
}

QTEST_MAIN(TestWindow)
#include "test_window.moc"
