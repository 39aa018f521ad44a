// The File menu's reports: the goals, the selected goal with its critical tasks, and all goals
// with theirs. Part of TPagesDlg.

#include <QAction>

#include "app/pages_dlg.h"
#include "pages/goals/goals_page.h"
#include "print/report_printer.h"
#include "print/reports.h"

namespace aimwright {

void TPagesDlg::File1Click() {
  if (Goals()->GoalCount() > 0) {
    Print1->setEnabled(true);
    PrintGoalsCriticalTasks1->setEnabled(true);
  } else {
    Print1->setEnabled(false);
    PrintSelectedGoalandCriticalTasks1->setEnabled(false);
    PrintGoalsCriticalTasks1->setEnabled(false);
  }
}

// The reports read the goal list as shown and the store, which holds the shown page's lines
// too, so a task is printed whichever page shows it at the moment.
void TPagesDlg::Print1Click() {
  PrintReport(ctx_.dialogs, ctx_.language.LanguageCode, windowTitle(),
              GoalsReport(ctx_.productWebAddress, Goals()->GoalTexts()));
}

void TPagesDlg::PrintSelectedGoalandCriticalTasks1Click() {
  PrintReport(ctx_.dialogs, ctx_.language.LanguageCode, windowTitle(),
              SelectedGoalReport(ctx_.productWebAddress, ctx_.ActiveGoal(),
                                 ctx_.Store().Lines()));
}

void TPagesDlg::PrintGoalsCriticalTasks1Click() {
  PrintReport(ctx_.dialogs, ctx_.language.LanguageCode, windowTitle(),
              AllGoalsReport(ctx_.productWebAddress, Goals()->GoalTexts(),
                             ctx_.Store().Lines()));
}

void TPagesDlg::SetSelectedGoalPrintEnabled(bool enabled) {
  PrintSelectedGoalandCriticalTasks1->setEnabled(enabled);
}

} // namespace aimwright
