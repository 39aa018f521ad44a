#pragma once

#include <QDate>
#include <QString>
#include <QWidget>

#include "i18n/progress_texts.h"

class QChart;
class QChartView;
class QLabel;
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

protected:
  void showEvent(QShowEvent *event) override;
  void hideEvent(QHideEvent *event) override;

private:
  void ShowGoals(const ProgressFigures &figures);
  void ShowChart(const ProgressFigures &figures);
  void ShowAchieved(const ProgressFigures &figures);

  AppContext &ctx_;
  ProgressTexts texts_;
  QChartView *chartView_ = nullptr;
  QTableWidget *goals_ = nullptr;
  QLabel *achievedLabel_ = nullptr;
  QTableWidget *achieved_ = nullptr;
  QTimer *poll_ = nullptr;
  // What the shown figures were read from.
  quint64 mark_ = 0;
  QDate day_;
  QString user_;
  QString code_;
};

} // namespace aimwright
