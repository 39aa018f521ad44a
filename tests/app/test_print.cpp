#include <QApplication>

#include <QAction>
#include <QFile>
#include <QListWidget>
#include <QPrinter>
#include <QProcess>
#include <QRegularExpression>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QTest>

#include "app/page_control.h"
#include "pages/critical6/critical6_page.h"
#include "tests/support/window_harness.h"

using namespace aimwright;
using aimwright::testing::WindowHarness;

namespace {

constexpr int kCritical6 = 4;
const QString kWeb = QStringLiteral("https://aimwright.example/");
const QString kLongWord = QStringLiteral("Long").repeated(60);

// Goals Run and Running; Run's tasks stored B, A, then one with brackets of its own.
const QStringList kProfile = {
    "[G]Run",
    "[G]Running",
    "[M][Run]Week 1",
    "[I][Run][Week 1]B task",
    "[C][Run][Week 1]B task",
    "[C][Running][Week 1]Stretch",
    "[I][Run][Week 1]A task",
    "[C][Run][Week 1]A task",
    "[I][Run][Week 1]Buy [new] shoes",
    "[C][Run][Week 1]Buy [new] shoes",
};

// What a poppler tool says of `pdf`, or a failed test.
QString RunPoppler(const QString &tool, const QStringList &args) {
  const QString program = QStandardPaths::findExecutable(tool);
  if (program.isEmpty()) {
    QTest::qFail(qPrintable(tool + " is missing (poppler-utils)"), __FILE__, __LINE__);
    return {};
  }
  QProcess process;
  process.start(program, args);
  if (!process.waitForFinished(30000) || process.exitCode() != 0) {
    QTest::qFail(qPrintable(tool + " failed: " + process.readAllStandardError()), __FILE__,
                 __LINE__);
    return {};
  }
  return QString::fromUtf8(process.readAllStandardOutput());
}

// The text lines of a printed PDF, as pdftotext reads them, without the empty ones (it does not
// keep blank lines faithfully); pages are separated by form feeds.
QStringList PrintedLines(const QString &pdf) {
  QStringList lines;
  const QString text = RunPoppler("pdftotext", {pdf, "-"});
  for (QString line : text.split(u'\n')) {
    line.remove(u'\f');
    if (!line.trimmed().isEmpty())
      lines << line;
  }
  return lines;
}

int PageCount(const QString &pdf) {
  const QString info = RunPoppler("pdfinfo", {pdf});
  for (const QString &line : info.split(u'\n'))
    if (line.startsWith("Pages:"))
      return line.mid(6).trimmed().toInt();
  return -1;
}

QString Title(const QString &pdf) {
  const QString info = RunPoppler("pdfinfo", {pdf});
  for (const QString &line : info.split(u'\n'))
    if (line.startsWith("Title:"))
      return line.mid(6).trimmed();
  return {};
}

// Where the first word of the PDF stands, in points from the page's top left corner.
QPointF FirstWordAt(const QString &pdf) {
  static const QRegularExpression word(R"re(<word xMin="([0-9.]+)" yMin="([0-9.]+)")re");
  const QRegularExpressionMatch m = word.match(RunPoppler("pdftotext", {"-bbox", pdf, "-"}));
  return m.hasMatch() ? QPointF(m.captured(1).toDouble(), m.captured(2).toDouble()) : QPointF();
}

// Runs a print command as the user does: the File menu opened first, or the Critical 6 button.
void RunCommand(WindowHarness &h, const QString &command) {
  if (command == "C6Print") {
    h.Click("C6Print");
    return;
  }
  h.OpenMenu("File1");
  QAction *action = h.Action(command);
  QVERIFY(action);
  QVERIFY2(action->isEnabled(), qPrintable(command));
  action->trigger();
}

} // namespace

class TestPrint : public QObject {
  Q_OBJECT

private slots:
  // Each command prints its report through the real print path into a PDF file, one job titled
  // with the window's caption, in English whatever the language.
  void EachCommandPrintsItsReport_data() {
    QTest::addColumn<QString>("command");
    QTest::addColumn<QString>("code");
    QTest::addColumn<QStringList>("expected");
    QTest::newRow("Print Goals") << "Print1"
                                 << "E" << QStringList{kWeb, "List of Goals", "Run", "Running"};
    QTest::newRow("Selected Goal")
        << "PrintSelectedGoalandCriticalTasks1"
        << "E" << QStringList{kWeb, "Goal: Run", "B task", "A task", "Buy [new] shoes"};
    QTest::newRow("All Goals") << "PrintGoalsCriticalTasks1"
                               << "E" << QStringList{kWeb,     "1) Run",          "B task",
                                                     "A task", "Buy [new] shoes", "2) Running",
                                                     "Stretch"};
    // The page's order: "A task" was moved up to the top before printing.
    QTest::newRow("Critical 6") << "C6Print"
                                << "E"
                                << QStringList{kWeb,     "My Goal is: Run", "My Tasks List:",
                                               "A task", "B task",          "Buy [new] shoes"};
    QTest::newRow("All Goals, French")
        << "PrintGoalsCriticalTasks1"
        << "F" << QStringList{kWeb,         "1) Run", "B task", "A task", "Buy [new] shoes",
                              "2) Running", "Stretch"};
    QTest::newRow("Critical 6, French")
        << "C6Print"
        << "F"
        << QStringList{
               kWeb, "My Goal is: Run", "My Tasks List:", "A task", "B task", "Buy [new] shoes"};
  }
  void EachCommandPrintsItsReport() {
    QFETCH(QString, command);
    QFETCH(QString, code);
    QFETCH(QStringList, expected);
    QTemporaryDir out;
    const QString pdf = out.filePath("report.pdf");
    WindowHarness h;
    h.StartWithUser("Anna", kProfile);
    if (code == "F")
      h.Window().French1Click();
    h.ClickRow("ListBox1", 0);
    if (command == "C6Print") {
      h.ChooseTab(kCritical6);
      auto *tasks = h.Find<QListWidget>("C6CheckListBox");
      tasks->setCurrentRow(1);
      h.Window().Critical6()->C6CheckListBoxClick();
      h.Window().Critical6()->C6UPBtnClick();
    }
    const QStringList storeBefore = h.StoreLines();
    h.Boxes().ExpectPrintToPdf(pdf);
    RunCommand(h, command);
    AW_VERIFY_DIALOGS(h.Boxes());
    QCOMPARE(PrintedLines(pdf), expected);
    QCOMPARE(Title(pdf), h.Window().windowTitle());
    // A margin of 15 mm (42.5 points) keeps the text off the edges of the sheet.
    const QPointF at = FirstWordAt(pdf);
    QVERIFY2(at.x() >= 42 && at.x() < 50 && at.y() >= 42 && at.y() < 50,
             qPrintable(QStringLiteral("%1, %2").arg(at.x()).arg(at.y())));
    // Printing changes no data and shows nothing but the print dialog.
    QCOMPARE(h.StoreLines(), storeBefore);
    QCOMPARE(h.Boxes().shown.size(), 1);
  }

  // Cancel prints nothing; the next command prints its own report only.
  void CancelPrintsNothing() {
    QTemporaryDir out;
    const QString first = out.filePath("first.pdf");
    const QString second = out.filePath("second.pdf");
    WindowHarness h;
    h.StartWithUser("Anna", kProfile);
    h.ClickRow("ListBox1", 1);
    h.Boxes().ExpectPrint(false, [&](QPrinter &printer) {
      printer.setOutputFormat(QPrinter::PdfFormat);
      printer.setOutputFileName(first);
    });
    RunCommand(h, "PrintGoalsCriticalTasks1");
    h.Boxes().ExpectPrintToPdf(second);
    RunCommand(h, "PrintSelectedGoalandCriticalTasks1");
    AW_VERIFY_DIALOGS(h.Boxes());
    QVERIFY(!QFile::exists(first));
    QCOMPARE(PrintedLines(second), QStringList({kWeb, "Goal: Running", "Stretch"}));
  }

  // A print system that fails (here: an output file in a folder that does not exist) shows the
  // error box naming where it printed; the next report prints normally.
  void FailureShowsTheErrorBox() {
    QTemporaryDir out;
    const QString missing = out.filePath("no such folder/report.pdf");
    const QString pdf = out.filePath("report.pdf");
    WindowHarness h;
    h.StartWithUser("Anna", kProfile);
    h.Boxes().ExpectPrintToPdf(missing);
    h.Boxes().ExpectError();
    RunCommand(h, "Print1");
    AW_VERIFY_DIALOGS(h.Boxes());
    QVERIFY2(h.Boxes().shown.last().text.contains("report.pdf"),
             qPrintable(h.Boxes().shown.last().text));
    h.Boxes().ExpectPrintToPdf(pdf);
    RunCommand(h, "Print1");
    AW_VERIFY_DIALOGS(h.Boxes());
    QCOMPARE(PrintedLines(pdf), QStringList({kWeb, "List of Goals", "Run", "Running"}));
  }

  // 20 goals with 30 tasks each run over several pages, every line in its order; a goal longer
  // than the page is wide wraps at a blank and loses no word.
  void LongReportRunsOverPagesAndWraps() {
    QStringList profile;
    QStringList expected = {kWeb};
    QString longGoal;
    for (int w = 1; w <= 60; ++w)
      longGoal += QStringLiteral("word%1 ").arg(w);
    longGoal = longGoal.trimmed();
    for (int g = 1; g <= 20; ++g) {
      const QString goal = g == 7 ? longGoal : QStringLiteral("Goal %1").arg(g);
      profile << "[G]" + goal;
      expected << QStringLiteral("%1) %2").arg(g).arg(goal);
      for (int t = 1; t <= 30; ++t) {
        // One task is a single word far wider than the page: it breaks inside the word.
        const QString task =
            g == 12 && t == 1 ? kLongWord : QStringLiteral("Task %1 of goal %2").arg(t).arg(g);
        profile << "[C][" + goal + "][Week 1]" + task;
        expected << task;
      }
    }
    QTemporaryDir out;
    const QString pdf = out.filePath("all.pdf");
    WindowHarness h;
    h.StartWithUser("Anna", profile);
    h.Boxes().ExpectPrintToPdf(pdf);
    RunCommand(h, "PrintGoalsCriticalTasks1");
    AW_VERIFY_DIALOGS(h.Boxes());
    QStringList printed = PrintedLines(pdf);
    // The long goal comes out on several lines: put it together again.
    qsizetype at = 0;
    while (at < printed.size() && !printed[at].startsWith("7) "))
      ++at;
    QVERIFY2(at < printed.size(), "the long goal's first line");
    qsizetype end = at + 1;
    QString joined = printed[at];
    while (end < printed.size() && printed[end].startsWith("word")) {
      joined += u' ' + printed[end];
      ++end;
    }
    QVERIFY2(end - at > 1, "the long goal was not wrapped");
    printed.replace(at, joined);
    printed.remove(at + 1, end - at - 1);
    at = printed.indexOf("12) Goal 12") + 1;
    QVERIFY(at > 0);
    joined.clear();
    static const QRegularExpression pieceOfTheWord("^[Long]+$");
    for (end = at; end < printed.size() && pieceOfTheWord.match(printed[end]).hasMatch(); ++end)
      joined += printed[end];
    QVERIFY2(end - at > 1, "the long word was not broken");
    QCOMPARE(joined, kLongWord);
    printed.replace(at, joined);
    printed.remove(at + 1, end - at - 1);
    QCOMPARE(printed, expected);
    QVERIFY2(PageCount(pdf) >= 10, qPrintable(QString::number(PageCount(pdf))));
  }
};

QTEST_MAIN(TestPrint)
#include "test_print.moc"
