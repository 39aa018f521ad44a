#pragma once

class QWidget;

namespace aimwright {

class CompletedGoalsPage;
class Critical6Page;
class GoalsPage;
class MastermindPage;
class RewardsPage;
class SuccessStoriesPage;
class VisionsPage;

// The main window's seven pages, each made on first use (app/page_making.cpp): all that the
// window's parts working on pages (the user box, the language switch) know of the window.
class WindowPages {
public:
  virtual ~WindowPages() = default;
  // The pages in tab order.
  enum PageIndex {
    kGoalsPage = 0,
    kVisionsPage,
    kRewardsPage,
    kMastermindPage,
    kCritical6Page,
    kStoriesPage,
    kCompletedPage,
    kPageCount
  };

  virtual GoalsPage *Goals() = 0;
  virtual VisionsPage *Visions() = 0;
  virtual RewardsPage *Rewards() = 0;
  virtual SuccessStoriesPage *SuccessStories() = 0;
  virtual Critical6Page *Critical6() = 0;
  virtual MastermindPage *Mastermind() = 0;
  virtual CompletedGoalsPage *Completed() = 0;
  // Page `index`, made on first use: the one way to a page.
  virtual QWidget *PageWidget(int index) = 0;
  virtual bool SheetMade(int index) const = 0;
};

} // namespace aimwright
