#include "app/progress_window.h"

#include <QBarCategoryAxis>
#include <QBarSet>
#include <QChart>
#include <QChartView>
#include <QHeaderView>
#include <QHorizontalBarSeries>
#include <QKeySequence>
#include <QLabel>
#include <QLocale>
#include <QShortcut>
#include <QTableWidget>
#include <QTimer>
#include <QVBoxLayout>
#include <QValueAxis>

#include <algorithm>

#include "export/progress_figures.h"
#include "profile/date_text.h"
#include "ui/app_context.h"

namespace aimwright {

namespace {

// Half a second is quick enough to follow typing and costs nothing while nothing changes: the
// look compares a number.
constexpr int kPollMs = 500;

enum Column { GoalCol, SmartCol, DateCol, DaysCol, IdeasCol, CompletedCol, TasksCol, ColCount };

QTableWidgetItem *Cell(const QString &text, const QString &header) {
  auto *item = new QTableWidgetItem(text);
  item->setFlags(Qt::ItemIsEnabled | Qt::ItemIsSelectable);
  // A screen reader moving cell by cell hears which figure it is, not a bare number.
  item->setData(Qt::AccessibleTextRole, header + QStringLiteral(": ") + text);
  return item;
}

QTableWidget *MakeTable(QWidget *parent, const char *name) {
  auto *table = new QTableWidget(parent);
  table->setObjectName(QString::fromLatin1(name));
  table->setEditTriggers(QAbstractItemView::NoEditTriggers);
  table->setSelectionBehavior(QAbstractItemView::SelectItems);
  table->setSelectionMode(QAbstractItemView::SingleSelection);
  table->setTabKeyNavigation(false); // Tab leaves the table; the arrows move within it
  table->setFocusPolicy(Qt::StrongFocus);
  table->verticalHeader()->setVisible(false);
  table->horizontalHeader()->setSectionResizeMode(QHeaderView::ResizeToContents);
  // No stretched last column: one squeezed to the window would cut its words.
  table->horizontalHeader()->setStretchLastSection(false);
  return table;
}

} // namespace

ProgressWindow::ProgressWindow(AppContext &ctx, QWidget *parent)
    : QWidget(parent, Qt::Window), ctx_(ctx) {
  setObjectName(QStringLiteral("ProgressWindow"));

  auto *chart = new QChart;
  chart->legend()->hide();
  chartView_ = new QChartView(chart, this);
  chartView_->setObjectName(QStringLiteral("ProgressChart"));
  chartView_->setRenderHint(QPainter::Antialiasing);
  goals_ = MakeTable(this, "ProgressGoals");
  achievedLabel_ = new QLabel(this);
  achievedLabel_->setObjectName(QStringLiteral("ProgressAchievedLabel"));
  achieved_ = MakeTable(this, "ProgressAchieved");
  achievedLabel_->setBuddy(achieved_);

  auto *layout = new QVBoxLayout(this);
  layout->addWidget(chartView_, 2);
  layout->addWidget(goals_, 3);
  layout->addWidget(achievedLabel_);
  layout->addWidget(achieved_, 1);
  setFocusProxy(goals_);

  auto *escape = new QShortcut(QKeySequence(Qt::Key_Escape), this);
  connect(escape, &QShortcut::activated, this, &QWidget::close);

  poll_ = new QTimer(this);
  poll_->setInterval(kPollMs);
  connect(poll_, &QTimer::timeout, this, &ProgressWindow::LookForChange);

  // Sized by the font, so a large system font gets a larger window rather than clipped text.
  Refresh();
  const int line = fontMetrics().height();
  resize(QSize(line * 56, line * 44).expandedTo(sizeHint()));
}

void ProgressWindow::showEvent(QShowEvent *event) {
  QWidget::showEvent(event);
  LookForChange();
  poll_->start();
}

void ProgressWindow::hideEvent(QHideEvent *event) {
  QWidget::hideEvent(event);
  poll_->stop();
}

void ProgressWindow::LookForChange() {
  const quint64 mark = ctx_.session.ChangeMark();
  const QDate day = ctx_.clock ? ctx_.clock() : QDate::currentDate();
  const QString user = ctx_.ProfileLoaded() ? ctx_.session.User() : QString();
  if (mark != mark_ || day != day_ || user != user_ || ctx_.language.LanguageCode != code_)
    Refresh();
}

void ProgressWindow::Refresh() {
  mark_ = ctx_.session.ChangeMark();
  day_ = ctx_.clock ? ctx_.clock() : QDate::currentDate();
  user_ = ctx_.ProfileLoaded() ? ctx_.session.User() : QString();
  code_ = ctx_.language.LanguageCode;
  texts_ = ProgressTextsFor(code_);

  setWindowTitle(user_.isEmpty() ? texts_.noUser : texts_.title.arg(user_));
  const QStringList lines =
      ctx_.ProfileLoaded() ? ctx_.Store().Lines() + ctx_.PendingPageLines() : QStringList();
  const ProgressFigures figures = ReadProgressFigures(lines, day_);
  ShowChart(figures);
  ShowGoals(figures);
  ShowAchieved(figures);
}

void ProgressWindow::ShowGoals(const ProgressFigures &figures) {
  const int current = goals_->currentRow();
  goals_->clear();
  goals_->setColumnCount(ColCount);
  goals_->setHorizontalHeaderLabels(texts_.columns);
  goals_->setAccessibleName(texts_.goalsTable);
  goals_->setRowCount(int(figures.goals.size()));
  for (int row = 0; row < figures.goals.size(); ++row) {
    const GoalProgress &goal = figures.goals.at(row);
    QString date;
    if (goal.target)
      date = DateOnlyText(*goal.target);
    else if (goal.dateText)
      date = texts_.unreadable;
    else
      date = texts_.noDate;
    const QString days =
        goal.dateText && !goal.target ? texts_.unreadable : DaysLeftText(texts_, goal.daysLeft);
    const QStringList cells = {goal.goal,
                               texts_.ofCount.arg(goal.smartMet).arg(kSmartCriteria),
                               date,
                               days,
                               texts_.ofCount.arg(goal.ideas).arg(goal.ideasAsked),
                               QString::number(goal.ideasCompleted),
                               QString::number(goal.tasksOpen)};
    for (int col = 0; col < ColCount; ++col)
      goals_->setItem(row, col, Cell(cells.at(col), texts_.columns.at(col)));
    if (goal.daysLeft && *goal.daysLeft < 0)
      goals_->item(row, DaysCol)->setForeground(QColor(0xB0, 0x00, 0x20));
  }
  if (goals_->rowCount() > 0)
    goals_->setCurrentCell(std::clamp(current, 0, goals_->rowCount() - 1), 0);
}

void ProgressWindow::ShowChart(const ProgressFigures &figures) {
  QChart *chart = chartView_->chart();
  chart->removeAllSeries();
  for (QAbstractAxis *axis : chart->axes())
    chart->removeAxis(axis), delete axis;
  chart->setTitle(texts_.chartName);

  // Goals by days to their target date, the nearest first: the chart draws what the words say.
  QList<const GoalProgress *> dated;
  for (const GoalProgress &goal : figures.goals) {
    if (goal.daysLeft)
      dated.append(&goal);
  }
  std::stable_sort(dated.begin(), dated.end(), [](const GoalProgress *a, const GoalProgress *b) {
    return *a->daysLeft < *b->daysLeft;
  });

  QStringList words;
  if (dated.isEmpty()) {
    words.append(texts_.chartEmpty);
  } else {
    auto *set = new QBarSet(texts_.chartAxis);
    QStringList categories;
    qint64 low = 0, high = 0;
    // The horizontal bars run from the bottom up; the nearest date is put on top.
    for (auto it = dated.crbegin(); it != dated.crend(); ++it) {
      const qint64 days = *(*it)->daysLeft;
      *set << double(days);
      categories.append((*it)->goal);
      low = std::min(low, days);
      high = std::max(high, days);
    }
    for (const GoalProgress *goal : dated)
      words.append(texts_.chartLine.arg(goal->goal, DaysLeftText(texts_, goal->daysLeft)));
    auto *series = new QHorizontalBarSeries;
    series->append(set);
    chart->addSeries(series);
    auto *goalsAxis = new QBarCategoryAxis;
    goalsAxis->append(categories);
    chart->addAxis(goalsAxis, Qt::AlignLeft);
    series->attachAxis(goalsAxis);
    auto *daysAxis = new QValueAxis;
    daysAxis->setTitleText(texts_.chartAxis);
    daysAxis->setRange(double(low), double(std::max<qint64>(high, low + 1)));
    daysAxis->setLabelFormat(QStringLiteral("%d"));
    // Whole days on the ticks, counted from today: evenly spaced fractions would print the
    // same day twice.
    qint64 step = 1;
    for (qint64 power = 1; (high - low) / step > 6; power *= 10) {
      for (const qint64 unit : {1, 2, 5}) {
        step = unit * power; // 1, 2, 5, 10, 20, 50, ...
        if ((high - low) / step <= 6)
          break;
      }
    }
    daysAxis->setTickType(QValueAxis::TicksDynamic);
    daysAxis->setTickAnchor(0);
    daysAxis->setTickInterval(double(step));
    chart->addAxis(daysAxis, Qt::AlignBottom);
    series->attachAxis(daysAxis);
  }
  chartView_->setAccessibleName(texts_.chartName);
  chartView_->setAccessibleDescription(words.join(u' '));
  // Tall enough for every goal's name at the system font.
  chartView_->setMinimumHeight(fontMetrics().height() * int(8 + dated.size() * 2));
}

void ProgressWindow::ShowAchieved(const ProgressFigures &figures) {
  achievedLabel_->setText(texts_.achievedTable);
  achieved_->clear();
  achieved_->setColumnCount(2);
  achieved_->setHorizontalHeaderLabels(texts_.achievedColumns);
  achieved_->setAccessibleName(texts_.achievedTable);
  const QLocale locale;
  QList<QStringList> rows;
  for (const MonthCount &month : figures.achievedPerMonth)
    rows.append(
        {locale.toString(month.month, QStringLiteral("MMMM yyyy")), QString::number(month.count)});
  if (figures.achievedUndated > 0)
    rows.append({texts_.unreadable, QString::number(figures.achievedUndated)});
  achieved_->setAccessibleDescription(rows.isEmpty() ? texts_.achievedNone : QString());
  achieved_->setRowCount(int(rows.size()));
  for (int row = 0; row < rows.size(); ++row) {
    for (int col = 0; col < 2; ++col)
      achieved_->setItem(row, col, Cell(rows.at(row).at(col), texts_.achievedColumns.at(col)));
  }
}

} // namespace aimwright
