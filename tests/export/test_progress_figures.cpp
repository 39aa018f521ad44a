// The figures View > Progress shows, read from a profile's lines on a fixed day: marks, days to
// the target date (exact across months, years and leap days), ideas against the twenty asked
// for, completed ideas, open tasks, and the achievements per month.

#include <QTest>

#include "export/progress_figures.h"

using namespace aimwright;

namespace {

// One goal's figures as a line, so a table row states them all and a failure shows which.
QString Summary(const GoalProgress &goal) {
  // A goal has one of three day states: "unreadable" when it has date text that gave no target
  // date, else the signed day count when there is one, else "none". A negative count means the
  // date has passed.
  QString days = QStringLiteral("none");
  if (goal.dateText && !goal.target)
    days = QStringLiteral("unreadable");
  else if (goal.daysLeft)
    days = QString::number(*goal.daysLeft);
  // Ideas show as found/asked, so "ideas=25/40" means 25 ideas against 40 asked for. Every
  // expected row below is written in this field order.
  return QStringLiteral("%1 smart=%2 days=%3 ideas=%4/%5 done=%6 tasks=%7")
      .arg(goal.goal)
      .arg(goal.smartMet)
      .arg(days)
      .arg(goal.ideas)
      .arg(goal.ideasAsked)
      .arg(goal.ideasCompleted)
      .arg(goal.tasksOpen);
}

// One summary per goal, in the order figures.goals holds them, so comparing the lists checks the
// goals' order as well as their figures.
QStringList Summaries(const ProgressFigures &figures) {
  QStringList out;
  for (const GoalProgress &goal : figures.goals)
    out.append(Summary(goal));
  return out;
}

// Builds a session line and then count idea lines numbered from 1. For example, Ideas("Run", "Week
// 1", 2) gives "[M][Run]Week 1", "[I][Run][Week 1]idea 1" and "[I][Run][Week 1]idea 2"; the
// completed-idea rows name these idea texts.
QStringList Ideas(const QString &goal, const QString &session, int count) {
  QStringList lines = {QStringLiteral("[M][%1]%2").arg(goal, session)};
  for (int i = 1; i <= count; ++i)
    lines.append(QStringLiteral("[I][%1][%2]idea %3").arg(goal, session).arg(i));
  return lines;
}

// A fixed day keeps every expected day count independent of the clock.
const QDate kToday(2026, 12, 12);

} // namespace

class TestProgressFigures : public QObject {
  Q_OBJECT

private slots:
  void goals_data();
  void goals();
  void achievementsPerMonth();
};

// Each row gives a profile's lines, the day to count from, and one summary per listed goal.
void TestProgressFigures::goals_data() {
  QTest::addColumn<QStringList>("lines");
  QTest::addColumn<QDate>("today");
  QTest::addColumn<QStringList>("expected");

  QTest::newRow("no date, no marks")
      << QStringList{"[G]Run"} << kToday
      << QStringList{"Run smart=0 days=none ideas=0/20 done=0 tasks=0"};
  // The date's goal must match the name exactly: "Running" is not "Run", so Run keeps no date.
  QTest::newRow("a date of another goal is not this one's")
      << QStringList{"[G]Run", "[D][Running]2026-12-20"} << kToday
      << QStringList{"Run smart=0 days=none ideas=0/20 done=0 tasks=0"};
  // The date line may come before its goal line. From 9 December to the 12th is three days past,
  // so -3.
  QTest::newRow("overdue") << QStringList{"[D][Run]2026-12-09", "[G]Run"} << kToday
                           << QStringList{"Run smart=0 days=-3 ideas=0/20 done=0 tasks=0"};
  // This date is read month first under the US locale that goals() passes: 31 December 2025, seen
  // from 1 January 2026, is one day past.
  QTest::newRow("overdue across a year")
      << QStringList{"[D][Run]12/31/2025 7:54:20 PM", "[G]Run"} << QDate(2026, 1, 1)
      << QStringList{"Run smart=0 days=-1 ideas=0/20 done=0 tasks=0"};
  // The time of day is dropped, so a date on the day itself gives 0 rather than a part day.
  QTest::newRow("today, written with its time")
      << QStringList{"[D][Run]12/12/2026 7:54:20 PM", "[G]Run"} << kToday
      << QStringList{"Run smart=0 days=0 ideas=0/20 done=0 tasks=0"};
  // 2024 is a leap year: 28 February 2024 to 28 February 2025 is 366 days, and one more day to 1
  // March gives 367.
  QTest::newRow("future over a leap day")
      << QStringList{"[D][Run]2025-03-01", "[G]Run"} << QDate(2024, 2, 28)
      << QStringList{"Run smart=0 days=367 ideas=0/20 done=0 tasks=0"};
  QTest::newRow("unreadable date")
      << QStringList{"[D][Run]someday", "[G]Run"} << kToday
      << QStringList{"Run smart=0 days=unreadable ideas=0/20 done=0 tasks=0"};
  QTest::newRow("marks: some, all, none")
      << QStringList{"[S][A]smxrtl", "[G]A", "[S][B]smartx", "[G]B", "[S][C]xxxxxx", "[G]C"}
      << kToday
      << QStringList{"A smart=4 days=none ideas=0/20 done=0 tasks=0",
                     "B smart=5 days=none ideas=0/20 done=0 tasks=0",
                     "C smart=0 days=none ideas=0/20 done=0 tasks=0"};
  // Goals come out in the order of their [G] lines, B before A, whatever order the date lines
  // take.
  QTest::newRow("priority order is the goal lines' order")
      << QStringList{"[D][A]2026-12-13", "[G]B", "[G]A"} << kToday
      << QStringList{"B smart=0 days=none ideas=0/20 done=0 tasks=0",
                     "A smart=0 days=1 ideas=0/20 done=0 tasks=0"};
  // The count is not capped at the twenty asked for: 23 ideas show as 23/20.
  QTest::newRow("more than twenty ideas in one session")
      << QStringList{"[G]Run"} + Ideas("Run", "Week 1", 23) << kToday
      << QStringList{"Run smart=0 days=none ideas=23/20 done=0 tasks=0"};
  // Twenty ideas are asked of each session, so two sessions ask for 40 while holding 12 + 13 = 25.
  QTest::newRow("twenty asked of each session")
      << QStringList{"[G]Run"} + Ideas("Run", "Week 1", 12) + Ideas("Run", "Week 2", 13) << kToday
      << QStringList{"Run smart=0 days=none ideas=25/40 done=0 tasks=0"};
  // Only ticks that name a listed idea of the goal count. Run's idea 1 and idea 3 make 2; the
  // unlisted text and Swim's tick add nothing to Run.
  QTest::newRow("completed ideas, only the goal's own")
      << QStringList{"[G]Run", "[G]Swim"} + Ideas("Run", "Week 1", 3) + Ideas("Swim", "W", 1) +
             QStringList{"[K][Run][Week 1][idea 1]", "[K][Run][Week 1][idea 3]",
                         "[K][Swim][W][idea 1]", "[K][Run][Week 1][not an idea listed]"}
      << kToday
      << QStringList{"Run smart=0 days=none ideas=3/20 done=2 tasks=0",
                     "Swim smart=0 days=none ideas=1/20 done=1 tasks=0"};
  // Tasks are counted by exact goal name, so the "Running" task adds to neither goal.
  QTest::newRow("open tasks, only the goal's own")
      << QStringList{"[G]Run",
                     "[G]Swim",
                     "[C][Run][Week 1]stretch",
                     "[C][Run][Week 1]shoes",
                     "[C][Swim][W]goggles",
                     "[C][Running][W]not Run's"}
      << kToday
      << QStringList{"Run smart=0 days=none ideas=0/20 done=0 tasks=2",
                     "Swim smart=0 days=none ideas=0/20 done=0 tasks=1"};
  // [O] lines belong to achieved goals, so Swim and its date leave the list.
  QTest::newRow("an achieved goal is no longer listed")
      << QStringList{"[G]Run", "[O][G]Swim - Completed 2026-11-03", "[O][D][Swim]2026-10-01"}
      << kToday << QStringList{"Run smart=0 days=none ideas=0/20 done=0 tasks=0"};
  QTest::newRow("no goals") << QStringList{} << kToday << QStringList{};
}

void TestProgressFigures::goals() {
  QFETCH(QStringList, lines);
  QFETCH(QDate, today);
  QFETCH(QStringList, expected);
  // The US locale makes slash dates read month first; the rows with such dates depend on it.
  const ProgressFigures figures =
      ReadProgressFigures(lines, today, QLocale(QLocale::English, QLocale::UnitedStates));
  QCOMPARE(Summaries(figures), expected);
}

void TestProgressFigures::achievementsPerMonth() {
  // Six [O][G] lines make six achievements; the [O][V] line is not a goal and adds none.
  const QStringList lines = {"[G]Run",
                             "[O][G]Swim - Completed 2026-11-03",
                             "[O][G]Read - Completed 1/15/2026 7:54:20 PM",
                             "[O][G]Sing - Completed 2026-11-30",
                             "[O][G]Bake - Completed 2025-11-20",
                             "[O][G]Knit - Completed someday",
                             "[O][G]Draw",
                             "[O][V][Swim]an archived vision"};
  const ProgressFigures figures =
      ReadProgressFigures(lines, kToday, QLocale(QLocale::English, QLocale::UnitedStates));
  QCOMPARE(figures.achievements.size(), 6);
  // Achievements keep their lines' order, so Swim comes first.
  QCOMPARE(figures.achievements.first().goal, QStringLiteral("Swim"));
  // The same month of another year is another month; earliest first.
  const QList<MonthCount> expected = {
      {QDate(2025, 11, 1), 1}, {QDate(2026, 1, 1), 1}, {QDate(2026, 11, 1), 2}};
  // Bake gives November 2025, Read gives January 2026, and Swim and Sing together give two for
  // November 2026.
  QCOMPARE(figures.achievedPerMonth, expected);
  QCOMPARE(figures.achievedUndated, 2); // "someday" and no date at all
  // Achieved goals stay out of the goal list, leaving only Run.
  QCOMPARE(Summaries(figures), QStringList{"Run smart=0 days=none ideas=0/20 done=0 tasks=0"});
}

QTEST_GUILESS_MAIN(TestProgressFigures)
#include "test_progress_figures.moc"
