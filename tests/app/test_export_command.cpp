// File > Export... in the window: offered only with a user chosen, in the user's language; it
// writes what the window holds at that moment and changes nothing of the profile.

#include <QAction>
#include <QDir>
#include <QMenu>
#include <QFile>
#include <QTemporaryDir>
#include <QTest>

#include "tests/support/window_harness.h"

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

QTEST_MAIN(TestExportCommand)
#include "test_export_command.moc"
