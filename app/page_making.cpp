// The pages, each made on first use, and the About box: every tab stands from the start, and a
// page made later comes up as it would be had it been made with the window. Part of TPagesDlg.

#include "app/about_box.h"
#include "app/language_switch.h"
#include "app/page_control.h"
#include "app/pages_dlg.h"
#include "pages/completed/completed_page.h"
#include "pages/critical6/critical6_page.h"
#include "pages/details/rewards_page.h"
#include "pages/details/stories_page.h"
#include "pages/details/visions_page.h"
#include "pages/goals/goals_page.h"
#include "pages/mastermind/mastermind_page.h"

namespace aimwright {

namespace {

const char *const kTabSheetNames[7] = {"TabSheet1", "TabSheet2", "TabSheet3", "TabSheet4",
                                       "TabSheet5", "TabSheet6", "TabSheet7"};
const char *const kTabCaptions[7] = {"Goals",          "Visions",    "Rewards",
                                     "Mastermind 20",  "Critical 6", "Success Stories",
                                     "Completed Goals"};

} // namespace

void TPagesDlg::BuildPages() {
  // Every tab from the start, with its caption; each page but the first is made when needed, a
  // stand-in under the page's name holding its place (and taking the tab's captions) until then.
  for (int i = 0; i < kPageCount; ++i) {
    const QString caption = QString::fromLatin1(kTabCaptions[i]);
    if (i == kGoalsPage) {
      PageControl1->AddPage(PageWidget(kGoalsPage), caption);
      continue;
    }
    auto *standIn = new QWidget(PageControl1);
    standIn->setObjectName(QString::fromLatin1(kTabSheetNames[i]));
    standIn->setAccessibleName(caption);
    PageControl1->AddPageMadeLater(standIn, caption);
  }
  PageControl1->SetPageMaker([this](int index) { PageWidget(index); });
  PageControl1->SetHandlers(
      kGoalsPage, [this] { Goals()->TabSheet1Show(); }, [this] { Goals()->TabSheet1Hide(); });
  PageControl1->SetHandlers(
      kVisionsPage, [this] { Visions()->TabSheet2Show(); }, [this] { Visions()->TabSheet2Hide(); });
  PageControl1->SetHandlers(
      kRewardsPage, [this] { Rewards()->TabSheet3Show(); }, [this] { Rewards()->TabSheet3Hide(); });
  PageControl1->SetHandlers(kCritical6Page, [this] { Critical6()->TabSheet5Show(); }, {});
  PageControl1->SetHandlers(
      kMastermindPage, [this] { Mastermind()->TabSheet4Show(); },
      [this] { Mastermind()->TabSheet4Hide(); });
  PageControl1->SetHandlers(
      kStoriesPage, [this] { SuccessStories()->TabSheet6Show(); },
      [this] { SuccessStories()->TabSheet6Hide(); });
  PageControl1->SetHandlers(
      kCompletedPage, [this] { Completed()->TabSheet7Show(); },
      [this] { Completed()->TabSheet7Hide(); });
}

QWidget *TPagesDlg::PageWidget(int index) {
  if (QWidget *made = sheets_.at(index))
    return made;
  // Made on its own, then put in its stand-in's place: taking its parent then hands it (and
  // every window of its own, such as the calendar) the page control's enabled state, as a
  // change of that state reached the pages made at the start. Then it is told what happened
  // since the start.
  QWidget *page = nullptr;
  switch (index) {
  case kGoalsPage:
    page = new GoalsPage(ctx_, *this);
    break;
  case kVisionsPage:
    page = new VisionsPage(ctx_, *this);
    break;
  case kRewardsPage:
    page = new RewardsPage(ctx_, *this);
    break;
  case kMastermindPage:
    page = new MastermindPage(ctx_, *this);
    break;
  case kCritical6Page:
    page = new Critical6Page(ctx_);
    break;
  case kStoriesPage:
    page = new SuccessStoriesPage(ctx_, QStringLiteral(":/pictures/logo_small.jpg"));
    break;
  case kCompletedPage:
    page = new CompletedGoalsPage(ctx_);
    break;
  default:
    return nullptr;
  }
  sheets_.at(index) = page;
  page->setObjectName(QString::fromLatin1(kTabSheetNames[index]));
  if (index < PageControl1->Count()) {
    // The stand-in has followed the tab's captions so far.
    page->setAccessibleName(PageControl1->Slot(index)->accessibleName());
    PageControl1->PlacePage(index, page);
    BringUpToDate(index);
  } else {
    page->setAccessibleName(QString::fromLatin1(kTabCaptions[index]));
  }
  return page;
}

GoalsPage *TPagesDlg::Goals() {
  return static_cast<GoalsPage *>(PageWidget(kGoalsPage));
}

VisionsPage *TPagesDlg::Visions() {
  return static_cast<VisionsPage *>(PageWidget(kVisionsPage));
}

RewardsPage *TPagesDlg::Rewards() {
  return static_cast<RewardsPage *>(PageWidget(kRewardsPage));
}

MastermindPage *TPagesDlg::Mastermind() {
  return static_cast<MastermindPage *>(PageWidget(kMastermindPage));
}

Critical6Page *TPagesDlg::Critical6() {
  return static_cast<Critical6Page *>(PageWidget(kCritical6Page));
}

SuccessStoriesPage *TPagesDlg::SuccessStories() {
  return static_cast<SuccessStoriesPage *>(PageWidget(kStoriesPage));
}

CompletedGoalsPage *TPagesDlg::Completed() {
  return static_cast<CompletedGoalsPage *>(PageWidget(kCompletedPage));
}

TAboutBox *TPagesDlg::AboutBox() {
  // It reads the language code at every activation, so it needs nothing of the time before.
  if (!aboutBox_)
    aboutBox_ = new TAboutBox(ctx_.language.LanguageCode, QString::fromLatin1(kProductWebAddress),
                              ctx_.textScale, this);
  return aboutBox_;
}

void TPagesDlg::ShowTodayInPicker() {
  if (auto *visions = PageIfMade<VisionsPage>(kVisionsPage))
    visions->SetDateToday();
  else
    pickerDay_ = ctx_.clock();
}

void TPagesDlg::BringUpToDate(int index) {
  // What the language switches did to the pages made at the start.
  language_->BringUpToDate(index);
  // What commands did to the page while it was not made.
  if (index == kVisionsPage && pickerDay_)
    Visions()->SetDate(*pickerDay_);
}

} // namespace aimwright
