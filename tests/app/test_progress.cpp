// View > Progress in the window: the menu in three languages, the window beside the main one
// that follows the work as it is done, says its chart in words, and closes with Escape; the
// days-left words; typed names shown as typed; a small screen, a long name; what the window
// says while it has nothing to show.

#include <QAccessible>
#include <QAction>
#include <QApplication>
#include <QChart>
#include <QChartView>
#include <QGraphicsTextItem>
#include <QHeaderView>
#include <QHelpEvent>
#include <QLabel>
#include <QLayout>
#include <QLibrary>
#include <QMenu>
#include <QMenuBar>
#include <QScreen>
#include <QScrollBar>
#include <QTableWidget>
#include <QTest>
#include <QTextDocument>
#include <QToolTip>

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

// What a label shows, decided as QLabel decides it: its text as such, or the text its rich text
// renders (a picture there is U+FFFC).
QString Shown(const QLabel *label) {
  const bool rich = label->textFormat() == Qt::RichText ||
                    (label->textFormat() == Qt::AutoText && Qt::mightBeRichText(label->text()));
  if (!rich)
    return label->text();
  QTextDocument document;
  document.setHtml(label->text());
  return document.toPlainText();
}

QLabel *ShownTipLabel() {
  for (QWidget *top : QApplication::topLevelWidgets()) {
    if (top->objectName() == u"qtooltip_label" && top->isVisible())
      return qobject_cast<QLabel *>(top);
  }
  return nullptr;
}

void HideTip() {
  if (QLabel *tip = ShownTipLabel())
    tip->hide();
}

QString ShownTip() {
  QLabel *tip = ShownTipLabel();
  return tip ? Shown(tip) : QStringLiteral("<no tooltip>");
}

// The tooltip of the cell, as the pointer resting on it brings it up.
QString CellTip(QTableWidget *table, int row, int col) {
  HideTip();
  const QPoint at = table->visualRect(table->model()->index(row, col)).center();
  QHelpEvent help(QEvent::ToolTip, at, table->viewport()->mapToGlobal(at));
  QApplication::sendEvent(table->viewport(), &help);
  return ShownTip();
}

QString CellSpoken(QTableWidget *table, int row, int col) {
  QAccessibleInterface *iface = QAccessible::queryAccessibleInterface(table);
  QAccessibleInterface *cell =
      iface && iface->tableInterface() ? iface->tableInterface()->cellAt(row, col) : nullptr;
  return cell ? cell->text(QAccessible::Name) : QStringLiteral("<none>");
}

// The texts the chart draws (its title, labels and axis titles), as they read on the screen.
QStringList ChartTexts(QChartView *view) {
  QStringList texts;
  for (QGraphicsItem *item : view->scene()->items()) {
    const auto *text = dynamic_cast<QGraphicsTextItem *>(item);
    if (text && text->isVisible() && !text->toPlainText().isEmpty())
      texts.append(text->toPlainText());
  }
  return texts;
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
  void typedTextShownAsTyped_data();
  void typedTextShownAsTyped();
  void twentyGoalsFitASmallScreen();
  void longNameElidesFiguresStayInView();
  void noticeSaysWhatItWaitsFor_data();
  void noticeSaysWhatItWaitsFor();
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

// A goal's name is text, not markup: the chart, the table, the tooltips and a screen reader
// give it character for character.
void TestProgress::typedTextShownAsTyped_data() {
  QTest::addColumn<QString>("name");
  QTest::newRow("tags") << "<b>x</b>";
  QTest::newRow("brackets and ampersand") << "Keep weight <80kg & >70kg";
  QTest::newRow("a picture") << R"(<img src="/tmp/x.png">)";
  QTest::newRow("an entity written out") << "a &amp; b";
  QTest::newRow("spaces as typed") << "two  spaces,   three";
}

void TestProgress::typedTextShownAsTyped() {
  QFETCH(QString, name);
  WindowHarness h; // today is 2026-12-12
  h.StartWithUser("Anna", {"[G]" + name, "[D][" + name + "]2026-12-20"});
  h.Click("Progress1");
  auto *window = h.Find<ProgressWindow>("ProgressWindow");
  QTableWidget *table = window->GoalsTable();
  QCOMPARE(table->item(0, 0)->text(), name);
  QCOMPARE(CellSpoken(table, 0, 0), name);
  QCOMPARE(CellTip(table, 0, 0), name);

  QChartView *chart = window->ChartView();
  QTRY_VERIFY2(ChartTexts(chart).contains(name), qPrintable(ChartTexts(chart).join(" | ")));
  QVERIFY(ChartTexts(chart).contains(ProgressTextsFor("E").chartName));
  QCOMPARE(SpokenDescription(chart), name + ": 8 days left.");
  // Resting on the chart gives its names whole.
  HideTip();
  QHelpEvent help(QEvent::ToolTip, QPoint(5, 5), chart->mapToGlobal(QPoint(5, 5)));
  QApplication::sendEvent(chart, &help);
  QCOMPARE(ShownTip(), name + ": 8 days left.");
  HideTip();
}

// Twenty goals, the most a user has, on a 1366x768 screen: the window fits with its frame, the
// table shows several whole rows and scrolls to the rest, and the chart scrolls rather than
// drops a name.
void TestProgress::twentyGoalsFitASmallScreen() {
  QStringList lines;
  for (int goal = 1; goal <= 20; ++goal) {
    const QString name =
        QStringLiteral("Goal %1, a name long enough to need more room than it has").arg(goal);
    lines << "[G]" + name
          << QStringLiteral("[D][%1]%2")
                 .arg(name, QDate(2026, 12, 12).addDays(goal * 9 - 40).toString(Qt::ISODate));
  }
  WindowHarness h;
  h.StartWithUser("Anna", lines);
  h.Click("Progress1");
  auto *window = h.Find<ProgressWindow>("ProgressWindow");
  QTableWidget *table = window->GoalsTable();
  QCOMPARE(table->rowCount(), 20);
  const QSize smallest = window->minimumSizeHint().expandedTo(window->minimumSize());
  QVERIFY2(smallest.width() <= 1366 && smallest.height() <= 700,
           qPrintable(QStringLiteral("%1x%2").arg(smallest.width()).arg(smallest.height())));

  for (const QSize size : {smallest, QSize(std::min(window->width(), 1366), 700)}) {
    window->resize(size);
    QTRY_COMPARE(window->size(), size);
    window->layout()->activate();
    const int rows = table->viewport()->height() / table->rowHeight(0);
    QVERIFY2(
        rows >= 5,
        qPrintable(
            QStringLiteral("%1 rows at %2x%3").arg(rows).arg(size.width()).arg(size.height())));
    QVERIFY(table->verticalScrollBar()->maximum() > 0);
    QStringList names;
    for (const QString &text : ChartTexts(window->ChartView())) {
      if (text.startsWith(u"Goal "))
        names << text;
    }
    // Every name drawn, cut to its room by the window rather than squeezed by the chart.
    QCOMPARE(names.size(), 20);
    QVERIFY2(names.filter(QStringLiteral("...")).isEmpty(), qPrintable(names.join(" | ")));
  }
}

// A name of 300 characters: it elides, whole in its tooltip and for a screen reader, and the
// figures stay in view at the window's first size.
void TestProgress::longNameElidesFiguresStayInView() {
  const QString name = QStringLiteral("Sail round the island ").repeated(14).left(300);
  QCOMPARE(name.size(), 300);
  WindowHarness h;
  h.StartWithUser("Anna", {"[G]Run", "[G]" + name, "[D][" + name + "]2027-01-11"});
  h.Click("Progress1");
  auto *window = h.Find<ProgressWindow>("ProgressWindow");
  QTableWidget *table = window->GoalsTable();
  QCOMPARE(table->item(1, 0)->text(), name);
  QTRY_VERIFY(table->viewport()->width() > 0);
  for (int col = 1; col < table->columnCount(); ++col) {
    const int left = table->columnViewportPosition(col);
    QVERIFY2(left >= 0 && left + table->columnWidth(col) <= table->viewport()->width(),
             qPrintable(table->horizontalHeaderItem(col)->text()));
  }
  QVERIFY(table->columnWidth(0) < table->fontMetrics().horizontalAdvance(name));
  QCOMPARE(CellTip(table, 1, 0), name);
  QCOMPARE(CellSpoken(table, 1, 0), name);
  HideTip();

  QString label;
  QTRY_VERIFY(
      !(label = ChartTexts(window->ChartView()).filter(QStringLiteral("Sail")).value(0)).isEmpty());
  QVERIFY2(label.endsWith(QChar(0x2026)) && name.startsWith(label.chopped(1)), qPrintable(label));
  QVERIFY(label.size() < 60);
}

void TestProgress::noticeSaysWhatItWaitsFor_data() {
  QTest::addColumn<QString>("code");
  QTest::addColumn<QString>("noUser");
  QTest::addColumn<QString>("noGoals");
  QTest::addColumn<QString>("noDate");
  QTest::newRow("English") << "E"
                           << "Choose a user to see the progress of their goals."
                           << "No goals yet: the goals you enter on the Goals page show here."
                           << "No goal has a target date.";
  QTest::newRow("French") << "F"
                          << "Choisissez un usager pour voir la progression de ses objectifs."
                          << "Pas encore d'objectif : ceux que vous inscrivez dans la page Buts "
                             "s'affichent ici."
                          << "Aucun objectif n'a de date cible.";
  QTest::newRow("Spanish") << "S"
                           << "Elija un usuario para ver el progreso de sus metas."
                           << "Todavía no hay metas: las que escriba en la página Metas aparecen "
                              "aquí."
                           << "Ninguna meta tiene fecha objetivo.";
}

// Opened before a user is chosen, the window says what it waits for; chosen, a user without
// goals, or without dates, is told so; with a dated goal the chart takes the line's place.
void TestProgress::noticeSaysWhatItWaitsFor() {
  QFETCH(QString, code);
  QFETCH(QString, noUser);
  QFETCH(QString, noGoals);
  QFETCH(QString, noDate);
  WindowHarness h;
  QVERIFY(h.WriteFile("Anna.gol", Crlf({"[O][G]Swim - Completed 2026-11-03"})));
  QVERIFY(h.WriteFile("Ben.gol", Crlf({"[G]Read"})));
  QVERIFY(h.WriteFile("Cleo.gol", Crlf({"[G]Run", "[D][Run]2026-12-20"})));
  h.Start();
  h.SwitchLanguage(code);
  h.Click("Progress1");
  auto *window = h.Find<ProgressWindow>("ProgressWindow");
  QLabel *notice = window->Notice();
  QVERIFY(notice->isVisible());
  QCOMPARE(Shown(notice), noUser);
  QCOMPARE(SpokenName(notice), noUser);
  QCOMPARE(window->focusProxy(), notice);
  QCOMPARE(window->focusWidget(), notice);
  QVERIFY(notice->focusPolicy() & Qt::TabFocus);
  QVERIFY(!window->GoalsTable()->isVisible());
  QVERIFY(!window->ChartView()->isVisible());
  QVERIFY(!window->AchievedTable()->isVisible());

  h.ChooseUser("Anna");
  QTRY_COMPARE(Shown(notice), noGoals);
  QVERIFY(window->GoalsTable()->isVisible());
  QCOMPARE(window->focusProxy(), window->GoalsTable());
  // The keyboard goes on from the line to the goals, not to the chart above them.
  QCOMPARE(window->focusWidget(), window->GoalsTable());
  QCOMPARE(window->AchievedTable()->rowCount(), 1);
  QVERIFY(!window->ChartView()->isVisible());

  h.ChooseUser("Ben");
  QTRY_COMPARE(Shown(notice), noDate);
  QVERIFY(!window->ChartView()->isVisible());

  h.ChooseUser("Cleo");
  QTRY_VERIFY(!notice->isVisible());
  QVERIFY(window->ChartView()->isVisible());
  QCOMPARE(window->GoalsTable()->rowCount(), 1);
}

QTEST_MAIN(TestProgress)
#include "test_progress.moc"
