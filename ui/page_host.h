#pragma once

namespace aimwright {

// What a page may ask of the main window, beyond the shared context.
class PageHost {
public:
  virtual ~PageHost() = default;
  // Makes page `index` the shown page, as a change of tab does (Show, then Hide).
  virtual void ShowPage(int index) = 0;
  virtual void SetUserBoxEnabled(bool enabled) = 0;
  // File, "Print Selected Goal and Critical Tasks".
  virtual void SetSelectedGoalPrintEnabled(bool enabled) = 0;
  // Goes back to the Goals page with the active-goal message when there is no active goal;
  // true when the caller may go on.
  virtual bool RequireActiveGoal() = 0;
};

} // namespace aimwright
