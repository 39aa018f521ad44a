// View > Progress in the window: the menu in three languages, the window beside the main one
// that follows the work as it is done, says its chart in words, and closes with Escape; the
// days-left words.

#include <QAction>
#include <QApplication>
#include <QChartView>
#include <QHeaderView>
#include <QLabel>
#include <QLibrary>
#include <QMenu>
#include <QMenuBar>
#include <QScreen>
#include <QTableWidget>
#include <QTest>

#include <memory>

#include "app/progress_loader.h"
#include "app/progress_window.h"
#include "i18n/progress_texts.h"
#include "profile/date_text.h"
#include "tests/support/window_harness.h"

using namespace aimwright;
using namespace aimwright::testing;

namespace {

QStringList Row(QTableWidget *table, int row) {
  QStringList cells;
  for (int col = 0; col < table->columnCount(); ++col)
    cells.append(table->item(row, col) ? table->item(row, col)->text() : QStringLiteral("<none>"));
  return cells;
}

} // namespace

class TestProgress : public QObject {
  Q_OBJECT

private slots:
  void initTestCase();
  void theModuleMakesTheWindow();
  void menuInEachLanguage_data();
  void menuInEachLanguage();
  void daysLeftInWords_data();
  void daysLeftInWords();
  void windowFollowsTheWork();
  void chartSaidInWords();
  void keyboard();
  void largeTextIsNeverCut_data();
  void largeTextIsNeverCut();
};

// The window linked in here stands for the module the program loads (whose classes this test
// could not cast to).
void TestProgress::initTestCase() {
  SetProgressWindowMaker([](AppContext &ctx, QWidget *parent) -> QWidget * {
    return new ProgressWindow(ctx, parent);
  });
}

// What the program loads at the first opening: the module's maker makes the window, drawn with
// its chart, for the user loaded.
void TestProgress::theModuleMakesTheWindow() {
  QLibrary module(QStringLiteral(AIMWRIGHT_PROGRESS_MODULE));
  QVERIFY2(module.load(), qPrintable(module.errorString()));
  const auto maker = reinterpret_cast<ProgressWindowMaker>(module.resolve(kProgressMakerSymbol));
  QVERIFY(maker);
  WindowHarness h;
  h.StartWithUser("Anna", {"[G]Run", "[D][Run]12/31/2099"});
  std::unique_ptr<QWidget> window(maker(h.Context(), nullptr));
  QCOMPARE(window->metaObject()->className(), "aimwright::ProgressWindow");
  QVERIFY(QMetaObject::invokeMethod(window.get(), "Refresh"));
  QCOMPARE(window->windowTitle(), ProgressTextsFor("E").title.arg("Anna"));
  QCOMPARE(window->findChildren<QChartView *>().size(), 1);
}

void TestProgress::menuInEachLanguage_data() {
  QTest::addColumn<QString>("code");
  QTest::addColumn<QString>("menu");
  QTest::addColumn<QString>("item");
  QTest::addColumn<QString>("header");
  QTest::newRow("English") << "E"
                           << "&View"
                           << "&Progress"
                           << "Goal";
  QTest::newRow("French") << "F"
                          << "&Affichage"
                          << "&Progression"
                          << "Objectif";
  QTest::newRow("Spanish") << "S"
                           << "&Ver"
                           << "&Progreso"
                           << "Meta";
}

void TestProgress::menuInEachLanguage() {
  QFETCH(QString, code);
  QFETCH(QString, menu);
  QFETCH(QString, item);
  QFETCH(QString, header);
  WindowHarness h;
  h.StartWithUser("Anna", {"[G]Run"});
  h.Click("Progress1"); // open before the switch: the open window follows it too
  h.SwitchLanguage(code);
  QCOMPARE(h.Menu("View1")->title(), menu);
  QCOMPARE(h.Action("Progress1")->text(), item);
  // Between Edit and Language on the menu bar.
  const QList<QAction *> bar = h.Window().menuBar()->actions();
  QCOMPARE(bar.indexOf(h.Menu("View1")->menuAction()),
           bar.indexOf(h.Menu("Edit2")->menuAction()) + 1);
  auto *table = h.Find<QTableWidget>("ProgressGoals");
  QVERIFY(table);
  QCOMPARE(table->horizontalHeaderItem(0)->text(), header);
  QCOMPARE(table->accessibleName(), ProgressTextsFor(code).goalsTable);
  QCOMPARE(h.Find("ProgressWindow")->windowTitle(), ProgressTextsFor(code).title.arg("Anna"));
  // Back to English: nothing stays in the other language.
  h.SwitchLanguage("E");
  QCOMPARE(h.Menu("View1")->title(), QStringLiteral("&View"));
  QCOMPARE(table->horizontalHeaderItem(0)->text(), QStringLiteral("Goal"));
}

void TestProgress::daysLeftInWords_data() {
  QTest::addColumn<QString>("code");
  QTest::addColumn<qint64>("days");
  QTest::addColumn<bool>("dated");
  QTest::addColumn<QString>("words");
  QTest::newRow("overdue") << "E" << qint64(-3) << true << "3 days overdue";
  QTest::newRow("one day overdue") << "E" << qint64(-1) << true << "1 day overdue";
  QTest::newRow("today") << "E" << qint64(0) << true << "today";
  QTest::newRow("tomorrow") << "E" << qint64(1) << true << "1 day left";
  QTest::newRow("a year") << "E" << qint64(367) << true << "367 days left";
  QTest::newRow("no date") << "E" << qint64(0) << false << "no date";
  QTest::newRow("French overdue") << "F" << qint64(-12) << true << "12 jours de retard";
  QTest::newRow("French today") << "F" << qint64(0) << true << "aujourd'hui";
  QTest::newRow("Spanish left") << "S" << qint64(5) << true << "quedan 5 días";
  QTest::newRow("Spanish overdue") << "S" << qint64(-1) << true << "1 día de retraso";
}

void TestProgress::daysLeftInWords() {
  QFETCH(QString, code);
  QFETCH(qint64, days);
  QFETCH(bool, dated);
  QFETCH(QString, words);
  QCOMPARE(DaysLeftText(ProgressTextsFor(code), dated ? std::optional<qint64>(days) : std::nullopt),
           words);
}

void TestProgress::windowFollowsTheWork() {
  WindowHarness h; // today is 2026-12-12
  h.StartWithUser("Anna", {"[S][Run]smxrtl", "[D][Run]2026-12-09", "[G]Run", "[M][Run]W",
                           "[I][Run][W]shoes", "[I][Run][W]club", "[K][Run][W][club]",
                           "[C][Run][W]shoes", "[O][G]Swim - Completed 2026-11-03"});
  h.Click("Progress1");
  auto *window = h.Find<ProgressWindow>("ProgressWindow");
  QVERIFY(window);
  QVERIFY(window->isVisible());
  QVERIFY(window->isWindow());
  QVERIFY(!window->isModal());
  QVERIFY(h.Window().isVisible());
  // On the screen, and beside the main window rather than over it when the screen has room.
  const QRect screen = window->screen()->availableGeometry();
  const QRect main = h.Window().frameGeometry();
  const QRect placed = window->frameGeometry();
  QVERIFY2(screen.contains(placed.topLeft()) || placed.left() == screen.left(),
           qPrintable(QStringLiteral("%1,%2").arg(placed.left()).arg(placed.top())));
  QVERIFY2(placed.right() <= screen.right(), qPrintable(QStringLiteral("%1 %2 %3 %4")
                                                            .arg(placed.right())
                                                            .arg(screen.right())
                                                            .arg(placed.width())
                                                            .arg(main.right())));
  if (screen.right() - main.right() >= placed.width() ||
      main.left() - screen.left() >= placed.width())
    QVERIFY(!placed.intersects(main));
  QCOMPARE(window->windowTitle(), QStringLiteral("Progress of Anna"));

  QTableWidget *table = window->GoalsTable();
  QCOMPARE(table->rowCount(), 1);
  // The date as the Visions page writes it in this locale.
  QCOMPARE(Row(table, 0), (QStringList{"Run", "4 of 5", DateOnlyText(QDate(2026, 12, 9)),
                                       "3 days overdue", "2 of 20", "1", "1"}));
  // Each figure is named with its column for a screen reader.
  QCOMPARE(table->item(0, 3)->data(Qt::AccessibleTextRole).toString(),
           QStringLiteral("Days left: 3 days overdue"));
  QTableWidget *achieved = window->AchievedTable();
  QCOMPARE(achieved->rowCount(), 1);
  QCOMPARE(Row(achieved, 0), (QStringList{"November 2026", "1"}));

  // A goal inserted on the Goals page shows within the window's look, without a save.
  h.InsertGoal("Read");
  QTRY_COMPARE_WITH_TIMEOUT(table->rowCount(), 2, 3000);
  QCOMPARE(Row(table, 1),
           (QStringList{"Read", "0 of 5", "no date", "no date", "0 of 20", "0", "0"}));

  // Closed and opened again: the same window, up to date.
  window->close();
  QVERIFY(!window->isVisible());
  h.InsertGoal("Bake");
  h.Click("Progress1");
  QCOMPARE(h.Window().findChildren<ProgressWindow *>().size(), 1);
  QCOMPARE(table->rowCount(), 3);
  QCOMPARE(table->item(2, 0)->text(), QStringLiteral("Bake"));
}

void TestProgress::chartSaidInWords() {
  WindowHarness h;
  h.StartWithUser("Anna", {"[D][Late]2026-12-09", "[G]Late", "[G]Open", "[D][Soon]2026-12-12",
                           "[G]Soon", "[D][Later]2027-01-11", "[G]Later"});
  h.Click("Progress1");
  auto *chart = h.Find<QChartView>("ProgressChart");
  QVERIFY(chart);
  QCOMPARE(SpokenName(chart), QStringLiteral("Days to the target date"));
  // What the chart draws, nearest date first; a goal without a date is not drawn.
  QCOMPARE(SpokenDescription(chart),
           QStringLiteral("Late: 3 days overdue. Soon: today. Later: 30 days left."));
  QCOMPARE(chart->chart()->series().size(), 1);

  h.SwitchLanguage("F");
  QCOMPARE(SpokenName(chart), QStringLiteral("Jours jusqu'à la date cible"));
  QCOMPARE(
      SpokenDescription(chart),
      QStringLiteral("Late : 3 jours de retard. Soon : aujourd'hui. Later : 30 jours restants."));

  // No dated goal: the words say so and nothing is drawn.
  h.Close();
  h.StartWithUser("Ben", {"[G]Open"});
  h.Click("Progress1");
  chart = h.Find<QChartView>("ProgressChart");
  QCOMPARE(SpokenDescription(chart), ProgressTextsFor("F").chartEmpty);
  QVERIFY(chart->chart()->series().isEmpty());
}

void TestProgress::keyboard() {
  WindowHarness h;
  h.StartWithUser("Anna", {"[G]Run", "[G]Swim"});
  h.Click("Progress1");
  auto *window = h.Find<ProgressWindow>("ProgressWindow");
  QTableWidget *table = window->GoalsTable();
  QCOMPARE(window->focusProxy(), table);
  QCOMPARE(table->focusPolicy(), Qt::StrongFocus);
  table->setFocus();
  QCOMPARE(table->currentRow(), 0);
  QTest::keyClick(table, Qt::Key_Down);
  QCOMPARE(table->currentRow(), 1);
  QTest::keyClick(table, Qt::Key_Escape);
  QTRY_VERIFY(!window->isVisible());
  QVERIFY(h.Window().isVisible());
}

void TestProgress::largeTextIsNeverCut_data() {
  QTest::addColumn<double>("points");
  QTest::newRow("the usual 9 pt") << 9.0;
  QTest::newRow("14 pt") << 14.0;
  QTest::newRow("18 pt") << 18.0;
}

void TestProgress::largeTextIsNeverCut() {
  QFETCH(double, points);
  const QFont saved = QApplication::font();
  QFont desktop = saved;
  desktop.setPointSizeF(points);
  QApplication::setFont(desktop);
  struct Restore {
    QFont font;
    ~Restore() { QApplication::setFont(font); }
  } restore{saved};

  WindowHarness h;
  h.StartWithUser("Anna", {"[D][Run a marathon in spring]2026-12-09", "[G]Run a marathon in spring",
                           "[G]Learn Spanish", "[O][G]Swim - Completed 2026-11-03"});
  h.Click("Progress1");
  auto *window = h.Find<ProgressWindow>("ProgressWindow");
  QStringList cut;
  for (QTableWidget *table : {window->GoalsTable(), window->AchievedTable()}) {
    const QFontMetrics metrics(table->font());
    for (int col = 0; col < table->columnCount(); ++col) {
      const QString header = table->horizontalHeaderItem(col)->text();
      if (table->horizontalHeader()->sectionSize(col) < metrics.horizontalAdvance(header))
        cut << table->objectName() + u' ' + header;
      for (int row = 0; row < table->rowCount(); ++row) {
        const QString text = table->item(row, col)->text();
        if (table->columnWidth(col) < metrics.horizontalAdvance(text) ||
            table->rowHeight(row) < metrics.height())
          cut << table->objectName() + u' ' + text;
      }
    }
  }
  auto *label = h.Find<QLabel>("ProgressAchievedLabel");
  if (label->width() < label->sizeHint().width() || label->height() < label->sizeHint().height())
    cut << label->text();
  QVERIFY2(cut.isEmpty(), qPrintable(cut.join("\n")));
  // The chart has room for a line of text per goal and its axes.
  QVERIFY(window->ChartView()->height() >= 6 * QFontMetrics(window->font()).height());
  if (const QByteArray dir = qgetenv("AIMWRIGHT_SHOTS"); !dir.isEmpty())
    window->grab().save(
        QStringLiteral("%1/progress-%2pt.png").arg(QString::fromLocal8Bit(dir)).arg(points));
}

QTEST_MAIN(TestProgress)
#include "test_progress.moc"
