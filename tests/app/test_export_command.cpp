// File > Export... in the window: offered only with a user chosen, in the user's language; it
// writes what the window holds at that moment and changes nothing of the profile.

#include <QAbstractButton>
#include <QAction>
#include <QApplication>
#include <QDir>
#include <QFile>
#include <QFileDialog>
#include <QLineEdit>
#include <QMenu>
#include <QMessageBox>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>

#include "tests/support/window_harness.h"
#include "ui/qt_dialogs.h"

using namespace aimwright;
using namespace aimwright::testing;

namespace {

QByteArray ReadAll(const QString &path) {
  QFile file(path);
  return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

} // namespace

class TestExportCommand : public QObject {
  Q_OBJECT

private slots:
  void offeredOnlyWithAUser_data();
  void offeredOnlyWithAUser();
  void writesWhatTheWindowHolds_data();
  void writesWhatTheWindowHolds();
  void cancelWritesNothing();
  void failuresAreSaidInTheUsersLanguage_data();
  void failuresAreSaidInTheUsersLanguage();
  void theNameTypedChoosesTheFormat_data();
  void theNameTypedChoosesTheFormat();
  void theSystemDialogGivesTheNameItsFinalForm_data();
  void theSystemDialogGivesTheNameItsFinalForm();
};

void TestExportCommand::offeredOnlyWithAUser_data() {
  QTest::addColumn<QString>("code");
  QTest::addColumn<QString>("caption");
  QTest::addColumn<QString>("waitTip");
  QTest::newRow("English") << "E" << "&Export..."
                           << "Choose a user first: their profile is what is exported.";
  QTest::newRow("French") << "F" << "&Exporter..."
                          << "Choisissez d'abord un usager : c'est son profil qui est exporté.";
  QTest::newRow("Spanish") << "S" << "&Exportar..."
                           << "Elija primero un usuario: se exporta su perfil.";
}

void TestExportCommand::offeredOnlyWithAUser() {
  QFETCH(QString, code);
  QFETCH(QString, caption);
  QFETCH(QString, waitTip);
  WindowHarness h;
  h.Start();
  QAction *exportItem = h.Action("Export1");
  QVERIFY(exportItem);
  // Before any user: disabled, and its tip says why.
  h.SwitchLanguage(code);
  QCOMPARE(exportItem->text(), caption); // the switch itself renames it
  h.OpenMenu("File1");
  QVERIFY(!exportItem->isEnabled());
  QCOMPARE(exportItem->toolTip(), waitTip);
  // Its place: after the reports, before the restore command and Exit.
  const QList<QAction *> items = h.Menu("File1")->actions();
  QCOMPARE(items.indexOf(exportItem), 3);
  QCOMPARE(items.size(), 6);
  h.Click("Export1"); // nothing opens
  AW_VERIFY_DIALOGS(h.Boxes());

  h.Close();
  h.StartWithUser("Anna", {"[G]Run"});
  h.SwitchLanguage(code);
  h.OpenMenu("File1");
  QVERIFY(h.Action("Export1")->isEnabled());
  QCOMPARE(h.Action("Export1")->text(), caption);
  QVERIFY(h.Action("Export1")->toolTip() != waitTip);
}

void TestExportCommand::writesWhatTheWindowHolds_data() {
  QTest::addColumn<int>("type");
  QTest::addColumn<QString>("suffix");
  QTest::addColumn<QByteArray>("expected");
  QTest::newRow("Markdown") << 0 << ".md" << QByteArray("### Vision\n\nCross the line smiling\n");
  QTest::newRow("CSV") << 1 << ".csv" << QByteArray("Run,vision,,Cross the line smiling,,\r\n");
  QTest::newRow("iCalendar") << 2 << ".ics"
                             << QByteArray("DESCRIPTION:Cross the line smiling\r\n");
}

void TestExportCommand::writesWhatTheWindowHolds() {
  QFETCH(int, type);
  QFETCH(QString, suffix);
  QFETCH(QByteArray, expected);
  QTemporaryDir out;
  QVERIFY(out.isValid());
  WindowHarness h;
  // A vision typed on the Visions page, not saved yet: the page holds it, the file lacks it.
  h.WorkOnAPage("text");
  // A target date set in the store, for the calendar.
  h.Context().Store().AppendLine("[D][Run]2027-06-30");
  const QByteArray fileBefore = h.FileBytes("Anna.gol");
  QVERIFY(!fileBefore.contains("Cross the line smiling"));
  const QStringList storeBefore = h.StoreLines();
  const quint64 revisionBefore = h.Context().Store().Revision();

  const QString path = out.path() + "/plan" + suffix;
  h.Boxes().ExpectSaveFile(path, type);
  h.OpenMenu("File1");
  h.Click("Export1");
  QCOMPARE(h.Boxes().shown.last().caption, QString("Export the profile of Anna"));
  QCOMPARE(h.Boxes().shown.last().choices,
           QStringList({"Markdown document (*.md)", "CSV table (*.csv)",
                        "iCalendar, target dates (*.ics)"}));
  QVERIFY(h.Boxes().shown.last().preset.endsWith("/Anna.md"));
  const QByteArray written = ReadAll(path);
  QVERIFY2(written.contains(expected), written.constData());
  // Nothing of the profile changed: not the file, not the store, not what the page holds.
  QCOMPARE(h.FileBytes("Anna.gol"), fileBefore);
  QCOMPARE(h.StoreLines(), storeBefore);
  QCOMPARE(h.Context().Store().Revision(), revisionBefore);
  QCOMPARE(h.TextOf("VisMemo"), QString("Cross the line smiling"));

  // The next export starts where this one went, in its format.
  h.Boxes().ExpectSaveFileCancel();
  h.Click("Export1");
  QCOMPARE(h.Boxes().shown.last().preset, out.path() + "/Anna" + suffix);
  QCOMPARE(h.Boxes().shown.last().type, type);
  AW_VERIFY_DIALOGS(h.Boxes());
}

void TestExportCommand::cancelWritesNothing() {
  QTemporaryDir out;
  WindowHarness h;
  h.StartWithUser("Anna", {"[G]Run"});
  h.Boxes().ExpectSaveFileCancel();
  h.OpenMenu("File1");
  h.Click("Export1");
  AW_VERIFY_DIALOGS(h.Boxes());
  QCOMPARE(QDir(out.path()).entryList(QDir::Files | QDir::Hidden), QStringList());
}

void TestExportCommand::failuresAreSaidInTheUsersLanguage_data() {
  QTest::addColumn<QString>("code");
  QTest::addColumn<QString>("target"); // "%" is the data directory, "@" a folder elsewhere
  QTest::addColumn<QString>("words");
  QTest::newRow("a missing folder, English")
      << "E" << "@/missing/plan.md" << "could not be saved.\nNo such file or directory";
  QTest::newRow("a missing folder, French")
      << "F" << "@/missing/plan.md" << "n'a pas pu être enregistré.";
  // A name typed in the dialog gets a format's suffix ("Anna.gol" is written as "Anna.gol.md"),
  // so the program's files are met through links named like exports.
  QTest::newRow("the profile through a link, Spanish")
      << "S" << "@/profile.md" << "No se pudo guardar el archivo";
  QTest::newRow("the profile through a link, French")
      << "F" << "@/profile.md"
      << "C'est un fichier d'un dossier de données d'Aimwright (un profil, une copie de "
         "sauvegarde, un verrou ou les réglages) : choisissez un autre nom.";
  QTest::newRow("the settings through a link, English")
      << "E" << "@/settings.csv" << "This is one of Aimwright's own files";
  QTest::newRow("a backup copy through a link, English")
      << "E" << "@/copy.ics"
      << "This is one of Aimwright's own files in a data folder (a profile, a backup copy, a "
         "lock or the settings): choose another name.";
  QTest::newRow("a profile file elsewhere through a link, Spanish")
      << "S" << "@/old.md"
      << "Es un archivo de perfil existente (*.gol): una exportación nunca lo reemplaza.";
}

void TestExportCommand::failuresAreSaidInTheUsersLanguage() {
  QFETCH(QString, code);
  QFETCH(QString, target);
  QFETCH(QString, words);
  QTemporaryDir out;
  WindowHarness h;
  h.StartWithUser("Anna", {"[G]Run", "[V][Run]seen"});
  h.SwitchLanguage(code);
  QVERIFY(QDir().mkpath(h.DataDir() + "Backups/Anna"));
  QVERIFY(h.WriteFile("Backups/Anna/Anna 2026-01-01 10-00-00.gol", "[G]Old\r\n"));
  {
    QFile old(out.path() + "/old.gol");
    QVERIFY(old.open(QIODevice::WriteOnly) && old.write("[G]Mine\r\n") > 0);
  }
  for (const auto &[link, file] :
       {std::pair{"profile.md", h.PathOf("Anna.gol")}, {"settings.csv", h.PathOf("qor.ini")},
        {"copy.ics", h.PathOf("Backups/Anna/Anna 2026-01-01 10-00-00.gol")},
        {"old.md", out.path() + "/old.gol"}})
    QVERIFY(QFile::link(file, out.path() + "/" + link));
  const QByteArray profile = h.FileBytes("Anna.gol");
  const QByteArray settings = h.FileBytes("qor.ini");
  target.replace("%", h.DataDir()).replace("@", out.path());
  QFile file(target);
  const QByteArray targetBefore = file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
  file.close();
  h.Boxes().ExpectSaveFile(target, 0);
  h.Boxes().ExpectError();
  h.OpenMenu("File1");
  h.Click("Export1");
  AW_VERIFY_DIALOGS(h.Boxes());
  const QString text = h.Boxes().shown.last().text;
  QVERIFY2(text.contains(words), qPrintable(text));
  QVERIFY2(text.contains(target), qPrintable(text));
  QCOMPARE(h.FileBytes("Anna.gol"), profile);
  QCOMPARE(h.FileBytes("qor.ini"), settings);
  QCOMPARE(ReadAll(target), targetBefore);
}

void TestExportCommand::theNameTypedChoosesTheFormat_data() {
  // What the save dialog gives (in a folder of its own) with the type shown in it, and the file
  // then written, in the format its name says.
  QTest::addColumn<QString>("given");
  QTest::addColumn<int>("type");
  QTest::addColumn<QString>("file");
  QTest::addColumn<int>("format");
  const int md = 0, csv = 1, ics = 2;
  QTest::newRow("a table named while Markdown is shown") << "plan.csv" << md << "plan.csv" << csv;
  QTest::newRow("a calendar in capitals") << "plan.ICS" << csv << "plan.ICS" << ics;
  QTest::newRow("Markdown in mixed letters") << "plan.Md" << ics << "plan.Md" << md;
  QTest::newRow("no suffix") << "plan" << csv << "plan.csv" << csv;
  QTest::newRow("a suffix of no format") << "plan.txt" << md << "plan.txt.md" << md;
  QTest::newRow("a dot at the end") << "plan." << ics << "plan.ics" << ics;
  QTest::newRow("a dot inside the name") << "v1.2 plan" << md << "v1.2 plan.md" << md;
  QTest::newRow("the last suffix counts") << "plan.csv.md" << csv << "plan.csv.md" << md;
}

void TestExportCommand::theNameTypedChoosesTheFormat() {
  QFETCH(QString, given);
  QFETCH(int, type);
  QFETCH(QString, file);
  QFETCH(int, format);
  QTemporaryDir out;
  QVERIFY(out.isValid());
  const QStringList types = {"Markdown document (*.md)", "CSV table (*.csv)",
                             "iCalendar, target dates (*.ics)"};
  // The rule alone, as every dialog's answer is read.
  const Dialogs::SaveChoice rule = SaveChoiceForName(out.path() + "/" + given, types, type);
  QCOMPARE(rule.path, out.path() + "/" + file);
  QCOMPARE(rule.type, format);

  // The window's road: the file has the format its name says, and nothing else is written.
  WindowHarness h;
  h.StartWithUser("Anna", {"[D][Run]2027-06-30", "[G]Run"});
  h.Boxes().ExpectSaveFile(out.path() + "/" + given, type);
  h.OpenMenu("File1");
  h.Click("Export1");
  AW_VERIFY_DIALOGS(h.Boxes());
  QCOMPARE(QDir(out.path()).entryList(QDir::Files | QDir::Hidden), QStringList({file}));
  const QByteArray written = ReadAll(out.path() + "/" + file);
  const QByteArray starts[] = {"# Anna\n", "\xEF\xBB\xBFGoal,Record,", "BEGIN:VCALENDAR\r\n"};
  QVERIFY2(written.startsWith(starts[format]), written.constData());
  // The next export is offered in that format.
  h.Boxes().ExpectSaveFileCancel();
  h.Click("Export1");
  QCOMPARE(h.Boxes().shown.last().type, format);
  AW_VERIFY_DIALOGS(h.Boxes());
}

void TestExportCommand::theSystemDialogGivesTheNameItsFinalForm_data() {
  // The name typed into Qt's own save dialog with a type shown; whether a file of the final
  // name is there already; the name the dialog shows when it closes; the final name, which the
  // dialog's overwrite question names, and its format. A name without a suffix is completed by
  // the dialog itself (its default suffix, or its completer when a file matches): what it shows
  // then is Qt's own and not looked at ("").
  QTest::addColumn<QString>("typed");
  QTest::addColumn<int>("type");
  QTest::addColumn<bool>("exists");
  QTest::addColumn<QString>("shown");
  QTest::addColumn<QString>("file");
  QTest::addColumn<int>("format");
  QTest::newRow("no suffix") << "plan" << 1 << false << "" << "plan.csv" << 1;
  QTest::newRow("no suffix, the file there") << "plan" << 1 << true << "" << "plan.csv" << 1;
  QTest::newRow("a suffix of no format")
      << "plan.txt" << 0 << false << "plan.txt.md" << "plan.txt.md" << 0;
  QTest::newRow("a suffix of no format, the file there")
      << "plan.txt" << 0 << true << "plan.txt.md" << "plan.txt.md" << 0;
  QTest::newRow("a suffix of another format")
      << "plan.csv" << 0 << false << "plan.csv" << "plan.csv" << 1;
}

void TestExportCommand::theSystemDialogGivesTheNameItsFinalForm() {
  QFETCH(QString, typed);
  QFETCH(int, type);
  QFETCH(bool, exists);
  QFETCH(QString, shown);
  QFETCH(QString, file);
  QFETCH(int, format);
  QTemporaryDir out;
  QVERIFY(out.isValid());
  if (exists) {
    QFile there(out.path() + "/" + file);
    QVERIFY(there.open(QIODevice::WriteOnly) && there.write("mine") == 4);
  }
  const QStringList types = {"Markdown document (*.md)", "CSV table (*.csv)",
                             "iCalendar, target dates (*.ics)"};
  bool typedIt = false;
  QString nameShown;
  QString question;
  // Types the name and presses Enter in the dialog once it is up; the overwrite question opens
  // inside that key press, so a timer of its own answers it.
  QTimer typer;
  typer.setInterval(20);
  QObject::connect(&typer, &QTimer::timeout, [&] {
    auto *dialog = qobject_cast<QFileDialog *>(QApplication::activeModalWidget());
    if (!dialog || typedIt)
      return;
    typedIt = true;
    auto *edit = dialog->findChild<QLineEdit *>("fileNameEdit");
    QVERIFY(edit);
    edit->setText(typed);
    QTest::keyClick(edit, Qt::Key_Return);
    nameShown = edit->text();
  });
  QTimer answerer;
  answerer.setInterval(20);
  QObject::connect(&answerer, &QTimer::timeout, [&] {
    if (auto *box = qobject_cast<QMessageBox *>(QApplication::activeModalWidget())) {
      question = box->text();
      box->button(QMessageBox::Yes)->click();
    }
  });
  typer.start();
  answerer.start();
  QtDialogs dialogs(nullptr);
  const Dialogs::SaveChoice choice =
      dialogs.SaveFile("Export", out.path() + "/Anna." + (type == 0 ? "md" : "csv"), types, type);
  typer.stop();
  answerer.stop();
  QCOMPARE(choice.path, out.path() + "/" + file);
  QCOMPARE(choice.type, format);
  if (!shown.isEmpty())
    QCOMPARE(nameShown, shown);
  QCOMPARE(question.contains(file), exists);
  QCOMPARE(question.isEmpty(), !exists);
}

QTEST_MAIN(TestExportCommand)
#include "test_export_command.moc"
