#include "app/progress_window.h"

#include <QBarCategoryAxis>
#include <QBarSet>
#include <QChart>
#include <QChartView>
#include <QHash>
#include <QHeaderView>
#include <QHorizontalBarSeries>
#include <QKeyEvent>
#include <QKeySequence>
#include <QLabel>
#include <QLocale>
#include <QScreen>
#include <QScrollArea>
#include <QScrollBar>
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

// A goal's name in the chart is cut after about this many characters; the bar's tooltip, the
// table and the chart's description give it whole.
constexpr int kChartNameChars = 48;
// The table's name column: while it can keep this many characters the figures stay in view and
// the name elides; on a screen too narrow even for that the table scrolls sideways anyway, and
// the name takes up to the second bound again.
constexpr int kNameLeastChars = 16;
constexpr int kNameMostChars = 40;

QTableWidgetItem *Cell(const QString &text, const QString &header) {
  auto *item = new QTableWidgetItem(text);
  item->setFlags(Qt::ItemIsEnabled | Qt::ItemIsSelectable);
  // A screen reader moving cell by cell hears which figure it is, not a bare number.
  item->setData(Qt::AccessibleTextRole, header + QStringLiteral(": ") + text);
  return item;
}

// The goal's name as typed: a narrow column elides it, the tooltip and a screen reader have
// it whole (a name needs no column word before it).
QTableWidgetItem *NameCell(const QString &name) {
  auto *item = new QTableWidgetItem(name);
  item->setFlags(Qt::ItemIsEnabled | Qt::ItemIsSelectable);
  item->setData(Qt::AccessibleTextRole, name);
  item->setToolTip(ProgressWindow::PlainTip(name));
  return item;
}

// Qt Charts draws every title and label as HTML (they are QGraphicsTextItems given setHtml):
// a text goes in escaped, with its spaces kept as they were typed, so it shows as written.
QString InertHtml(const QString &text) {
  return QStringLiteral("<span style=\"white-space:pre\">") + text.toHtmlEscaped() +
         QStringLiteral("</span>");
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

// Room for `rows` whole rows under the header, with a horizontal scroll bar showing.
int HeightForRows(const QTableWidget *table, int rows) {
  return table->horizontalHeader()->sizeHint().height() +
         rows * table->verticalHeader()->defaultSectionSize() + 2 * table->frameWidth() +
         table->horizontalScrollBar()->sizeHint().height();
}

} // namespace

QString ProgressWindow::PlainTip(const QString &text) {
  // Always rich text, so never guessed: the words escaped, their spaces kept, long ones wrapped.
  return QStringLiteral("<p style=\"white-space:pre-wrap\">") + text.toHtmlEscaped() +
         QStringLiteral("</p>");
}

ProgressWindow::ProgressWindow(AppContext &ctx, QWidget *parent)
    : QWidget(parent, Qt::Window), ctx_(ctx) {
  setObjectName(QStringLiteral("ProgressWindow"));
  const int line = fontMetrics().height();

  notice_ = new QLabel(this);
  notice_->setObjectName(QStringLiteral("ProgressNotice"));
  notice_->setTextFormat(Qt::PlainText);
  notice_->setWordWrap(true);
  notice_->setAlignment(Qt::AlignCenter);
  // Reachable by Tab, so a screen reader reads it when it is all the window holds.
  notice_->setTextInteractionFlags(Qt::TextSelectableByKeyboard | Qt::TextSelectableByMouse);
  notice_->setFocusPolicy(Qt::StrongFocus);

  auto *chart = new QChart;
  chart->legend()->hide();
  chartArea_ = new QScrollArea(this);
  chartArea_->setObjectName(QStringLiteral("ProgressChartArea"));
  chartArea_->setWidgetResizable(true);
  chartArea_->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
  chartArea_->setFrameShape(QFrame::NoFrame);
  // The chart itself takes the keyboard (it has the name and the words); its keys scroll here.
  chartArea_->setFocusPolicy(Qt::NoFocus);
  // A few goals' bars; more scroll rather than push the tables off a small screen.
  chartArea_->setMinimumHeight(line * 9);
  // Room for the names beside their bars.
  chartArea_->setMinimumWidth(fontMetrics().averageCharWidth() * 48);
  chartView_ = new QChartView(chart);
  chartView_->setObjectName(QStringLiteral("ProgressChart"));
  chartView_->setRenderHint(QPainter::Antialiasing);
  chartView_->installEventFilter(this);
  chartArea_->setWidget(chartView_);
  goals_ = MakeTable(this, "ProgressGoals");
  goals_->setColumnCount(ColCount);
  // The name takes the room the figures leave and elides in it (FitNameColumn): a long name
  // never pushes the figures out of sight.
  goals_->horizontalHeader()->setSectionResizeMode(GoalCol, QHeaderView::Interactive);
  goals_->setTextElideMode(Qt::ElideRight);
  goals_->setWordWrap(false); // one line a goal, cut at its end
  goals_->viewport()->installEventFilter(this);
  // Several goals in view on any screen, the rest a scroll away.
  goals_->setMinimumHeight(HeightForRows(goals_, 5));
  achievedLabel_ = new QLabel(this);
  achievedLabel_->setObjectName(QStringLiteral("ProgressAchievedLabel"));
  achieved_ = MakeTable(this, "ProgressAchieved");
  achieved_->setMinimumHeight(HeightForRows(achieved_, 2));
  achievedLabel_->setBuddy(achieved_);

  auto *layout = new QVBoxLayout(this);
  layout->addWidget(notice_);
  layout->addWidget(chartArea_, 3);
  layout->addWidget(goals_, 2);
  layout->addWidget(achievedLabel_);
  layout->addWidget(achieved_, 1);
  setFocusProxy(goals_);

  auto *escape = new QShortcut(QKeySequence(Qt::Key_Escape), this);
  connect(escape, &QShortcut::activated, this, &QWidget::close);

  poll_ = new QTimer(this);
  poll_->setInterval(kPollMs);
  connect(poll_, &QTimer::timeout, this, &ProgressWindow::LookForChange);

  // Sized by the font, so a large system font gets a larger window rather than clipped text,
  // within the screen: the chart and the tables scroll.
  Refresh();
  const QMargins margins = layout->contentsMargins();
  QSize size(std::max(line * 56, TableWidth() + margins.left() + margins.right()), line * 44);
  if (const QScreen *shown = screen())
    size = size.boundedTo(shown->availableGeometry().size() - QSize(0, line * 2));
  resize(size.expandedTo(minimumSizeHint()));
}

int ProgressWindow::FiguresWidth() const {
  const auto *view = static_cast<const QAbstractItemView *>(goals_);
  int width = 0;
  for (int col = GoalCol + 1; col < goals_->columnCount(); ++col)
    width +=
        std::max(view->sizeHintForColumn(col), goals_->horizontalHeader()->sectionSizeHint(col));
  return width;
}

int ProgressWindow::NameWidth() const {
  const auto *view = static_cast<const QAbstractItemView *>(goals_);
  return std::max(view->sizeHintForColumn(GoalCol),
                  goals_->horizontalHeader()->sectionSizeHint(GoalCol));
}

int ProgressWindow::TableWidth() const {
  const int most = goals_->fontMetrics().averageCharWidth() * kNameMostChars;
  return FiguresWidth() + std::min(NameWidth(), most) + 2 * goals_->frameWidth() +
         goals_->verticalScrollBar()->sizeHint().width();
}

void ProgressWindow::FitNameColumn() {
  const int chars = goals_->fontMetrics().averageCharWidth();
  const int room = goals_->viewport()->width() - FiguresWidth();
  const int name = NameWidth();
  const int width = room >= chars * kNameLeastChars ? std::min(name, room)
                                                    : std::min(name, chars * kNameMostChars);
  goals_->horizontalHeader()->resizeSection(GoalCol, width);
}

void ProgressWindow::showEvent(QShowEvent *event) {
  QWidget::showEvent(event);
  LookForChange();
  poll_->start();
  // Shown for the first time, the keyboard starts in the goals' table (or on the line that
  // says what the window waits for), not on the chart above it; later it stays where it was.
  if (!focusWidget() && focusProxy())
    focusProxy()->setFocus(Qt::OtherFocusReason);
}

void ProgressWindow::hideEvent(QHideEvent *event) {
  QWidget::hideEvent(event);
  poll_->stop();
}

bool ProgressWindow::eventFilter(QObject *watched, QEvent *event) {
  if (watched == chartView_ && event->type() == QEvent::Resize)
    LabelBars();
  if (goals_ && watched == goals_->viewport() && event->type() == QEvent::Resize)
    FitNameColumn();
  if (watched == chartView_ && event->type() == QEvent::KeyPress) {
    QScrollBar *bar = chartArea_->verticalScrollBar();
    QAbstractSlider::SliderAction action = QAbstractSlider::SliderNoAction;
    switch (static_cast<QKeyEvent *>(event)->key()) {
    case Qt::Key_Up:
      action = QAbstractSlider::SliderSingleStepSub;
      break;
    case Qt::Key_Down:
      action = QAbstractSlider::SliderSingleStepAdd;
      break;
    case Qt::Key_PageUp:
      action = QAbstractSlider::SliderPageStepSub;
      break;
    case Qt::Key_PageDown:
      action = QAbstractSlider::SliderPageStepAdd;
      break;
    case Qt::Key_Home:
      action = QAbstractSlider::SliderToMinimum;
      break;
    case Qt::Key_End:
      action = QAbstractSlider::SliderToMaximum;
      break;
    default:
      break;
    }
    if (action != QAbstractSlider::SliderNoAction) {
      bar->triggerAction(action);
      return true;
    }
  }
  return QWidget::eventFilter(watched, event);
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
      ctx_.ProfileLoaded() ? ctx_.Store().Lines() : QStringList();
  const ProgressFigures figures = ReadProgressFigures(lines, day_);
  ShowChart(figures);
  ShowGoals(figures);
  ShowAchieved(figures);
  ShowNotice(figures, !barNames_.isEmpty());
}

void ProgressWindow::ShowNotice(const ProgressFigures &figures, bool dated) {
  const bool chosen = ctx_.ProfileLoaded();
  const bool onNotice = focusWidget() == notice_;
  QString notice;
  if (!chosen)
    notice = texts_.chooseUser;
  else if (figures.goals.isEmpty())
    notice = texts_.noGoals;
  else if (!dated)
    notice = texts_.chartEmpty;
  notice_->setText(notice);
  notice_->setVisible(!notice.isEmpty());
  // An empty chart is no more than its title: the notice says why instead.
  chartArea_->setVisible(dated);
  goals_->setVisible(chosen);
  achievedLabel_->setVisible(chosen);
  achieved_->setVisible(chosen);
  setFocusProxy(chosen ? static_cast<QWidget *>(goals_) : notice_);
  // The keyboard was on the line that waited for a user: it goes on to the goals, not to
  // whatever follows the line.
  if (onNotice && chosen)
    goals_->setFocus(Qt::OtherFocusReason);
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
    const QStringList cells = {QString(),
                               texts_.ofCount.arg(goal.smartMet).arg(kSmartCriteria),
                               date,
                               days,
                               texts_.ofCount.arg(goal.ideas).arg(goal.ideasAsked),
                               QString::number(goal.ideasCompleted),
                               QString::number(goal.tasksOpen)};
    goals_->setItem(row, GoalCol, NameCell(goal.goal));
    for (int col = GoalCol + 1; col < ColCount; ++col)
      goals_->setItem(row, col, Cell(cells.at(col), texts_.columns.at(col)));
    if (goal.daysLeft && *goal.daysLeft < 0)
      goals_->item(row, DaysCol)->setForeground(QColor(0xB0, 0x00, 0x20));
  }
  if (goals_->rowCount() > 0)
    goals_->setCurrentCell(std::clamp(current, 0, goals_->rowCount() - 1), 0);
  FitNameColumn();
}

void ProgressWindow::ShowChart(const ProgressFigures &figures) {
  QChart *chart = chartView_->chart();
  chart->removeAllSeries();
  for (QAbstractAxis *axis : chart->axes())
    chart->removeAxis(axis), delete axis;
  goalsAxis_ = nullptr;
  chart->setTitle(InertHtml(texts_.chartName));
  barNames_.clear();
  labelledWidth_ = -1;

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
    auto *set = new QBarSet(InertHtml(texts_.chartAxis));
    auto *series = new QHorizontalBarSeries;
    chart->addSeries(series);
    goalsAxis_ = new QBarCategoryAxis;
    // Added first: the chart's theme gives the axis the font its labels are measured in.
    chart->addAxis(goalsAxis_, Qt::AlignLeft);
    qint64 low = 0, high = 0;
    // The horizontal bars run from the bottom up; the nearest date is put on top.
    for (auto it = dated.crbegin(); it != dated.crend(); ++it) {
      const GoalProgress &goal = **it;
      const qint64 days = *goal.daysLeft;
      *set << double(days);
      barNames_.append(goal.goal);
      low = std::min(low, days);
      high = std::max(high, days);
    }
    for (const GoalProgress *goal : dated)
      words.append(texts_.chartLine.arg(goal->goal, DaysLeftText(texts_, goal->daysLeft)));
    series->append(set);
    LabelBars();
    series->attachAxis(goalsAxis_);
    auto *daysAxis = new QValueAxis;
    daysAxis->setTitleText(InertHtml(texts_.chartAxis));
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
    // The title and the days' axis, and per goal a line of text with the room Qt Charts keeps
    // around a label (a name given less shows as "..." alone); taller than the window lets it
    // be, the chart scrolls.
    const qint64 height =
        qint64(fontMetrics().height()) * 9 +
        qint64(QFontMetrics(goalsAxis_->labelsFont()).height()) * 2 * dated.size();
    chartView_->setMinimumHeight(int(std::min<qint64>(height, QWIDGETSIZE_MAX)));
    // No taller than its goals need: the room left goes to the tables.
    chartArea_->setMaximumHeight(
        std::max(chartArea_->minimumHeight(), chartView_->minimumHeight()));
  }
  chartView_->setAccessibleName(texts_.chartName);
  chartView_->setAccessibleDescription(words.join(u' '));
  // The names whole, a goal a line, for a pointer resting on the chart.
  chartView_->setToolTip(PlainTip(words.join(u'\n')));
}

void ProgressWindow::LabelBars() {
  if (!goalsAxis_)
    return;
  const QFontMetrics labels(goalsAxis_->labelsFont());
  // Qt Charts gives the names' axis at most 40% of the chart's width inside its margins, and
  // cuts a wider name itself with "..." or squeezes it to "..." alone: the names are cut to fit
  // in that with the room around a label.
  const QMargins margins = chartView_->chart()->margins();
  const int room = (chartView_->width() - margins.left() - margins.right()) * 2 / 5;
  const int width = std::clamp(room - labels.height(), labels.averageCharWidth() * 6,
                               labels.averageCharWidth() * kChartNameChars);
  if (width == labelledWidth_)
    return;
  labelledWidth_ = width;
  QStringList categories;
  QHash<QString, int> seen;
  for (const QString &name : std::as_const(barNames_)) {
    QString category = InertHtml(labels.elidedText(name, Qt::ElideRight, width));
    // The axis keeps one bar per distinct category: two names alike once cut (or a file
    // holding a name twice) are told apart by a comment, which draws nothing.
    if (const int repeat = seen[category]++; repeat > 0)
      category += QStringLiteral("<!--%1-->").arg(repeat);
    categories.append(category);
  }
  goalsAxis_->setCategories(categories);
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
