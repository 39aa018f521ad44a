#pragma once

#include <QDate>
#include <QPointer>
#include <QString>
#include <QWidget>

#include "i18n/progress_texts.h"

class QBarCategoryAxis;
class QChart;
class QChartView;
class QLabel;
class QScrollArea;
class QTableWidget;
class QTimer;

namespace aimwright {

struct AppContext;
struct ProgressFigures;

// View > Progress: where each goal stands (SMART marks, target date and days left, ideas,
// Critical 6 tasks) and the achievements per month, beside the main window and not modal. The
// figures are also the text of two tables, and the chart says in its description what it draws.
class ProgressWindow : public QWidget {
  Q_OBJECT

public:
  explicit ProgressWindow(AppContext &ctx, QWidget *parent = nullptr);

  // Reads the profile as the window holds it now and shows it in the user's language. Both are
  // called by name: the main window knows this one only as a widget from its module.
  Q_INVOKABLE void Refresh();
  // Refreshes when the profile, the day, the user or the language changed since the last look;
  // the timer runs this while the window is shown.
  Q_INVOKABLE void LookForChange();

  QTableWidget *GoalsTable() const { return goals_; }
  QTableWidget *AchievedTable() const { return achieved_; }
  QChartView *ChartView() const { return chartView_; }
  // The line that says what the window waits for, or why it has nothing to draw.
  QLabel *Notice() const { return notice_; }

  // What a tooltip shows `text` as: always plain text, whatever it looks like (a tooltip guesses
  // rich text from the words themselves).
  static QString PlainTip(const QString &text);

protected:
  void showEvent(QShowEvent *event) override;
  void hideEvent(QHideEvent *event) override;
  bool eventFilter(QObject *watched, QEvent *event) override;

private:
  void ShowGoals(const ProgressFigures &figures);
  void ShowChart(const ProgressFigures &figures);
  void ShowAchieved(const ProgressFigures &figures);
  void ShowNotice(const ProgressFigures &figures, bool dated);
  // Names the bars, each cut to the room the chart's width leaves it.
  void LabelBars();
  // The goals' table: its figure columns, its names (up to the widest), both with its frame.
  int FiguresWidth() const;
  int NameWidth() const;
  int TableWidth() const;
  void FitNameColumn();

  AppContext &ctx_;
  ProgressTexts texts_;
  QLabel *notice_ = nullptr;
  // The chart scrolls in here when its goals need more height than the window has.
  QScrollArea *chartArea_ = nullptr;
  QChartView *chartView_ = nullptr;
  QTableWidget *goals_ = nullptr;
  QLabel *achievedLabel_ = nullptr;
  QTableWidget *achieved_ = nullptr;
  QTimer *poll_ = nullptr;
  // The goal each bar stands for, bottom up as drawn.
  QPointer<QBarCategoryAxis> goalsAxis_;
  QStringList barNames_;
  int labelledWidth_ = -1; // the width the bars' names were last cut to
  // What the shown figures were read from.
  quint64 mark_ = 0;
  QDate day_;
  QString user_;
  QString code_;
};

} // namespace aimwright
