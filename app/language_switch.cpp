// The language commands (Language menu): the language code and runtime texts, the user box and
// the session box in the new language, the SMART help, and the captions of the caption table.

#include "app/language_switch.h"

#include <QAbstractButton>
#include <QAbstractItemView>
#include <QAction>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>

#include "app/application.h"
#include "app/page_control.h"
#include "app/window_pages.h"
#include "i18n/spoken_words.h"
#include "pages/critical6/critical6_page.h"
#include "pages/details/rewards_page.h"
#include "pages/details/stories_page.h"
#include "pages/details/visions_page.h"
#include "pages/goals/goals_page.h"
#include "pages/mastermind/mastermind_page.h"
#include "ui/app_context.h"
#include "ui/choice_box.h"

namespace aimwright {

namespace {

// Where Label14 starts on the Mastermind 20 page: the French caption is longer.
constexpr int kSessionLabelLeft = 296;
constexpr int kSessionLabelLeftFrench = 250;

} // namespace

LanguageSwitch::LanguageSwitch(AppContext &ctx, WindowPages &pages, LanguageHost &host,
                               QWidget &window, PageControl &pageControl, ChoiceBox &userBox,
                               QLabel &userLabel, QLineEdit &activeGoalField,
                               QLabel &activeGoalLabel)
    : ctx_(ctx), pages_(pages), host_(host), window_(window), pageControl_(pageControl),
      userBox_(userBox), userLabel_(userLabel), activeGoalField_(activeGoalField),
      activeGoalLabel_(activeGoalLabel) {}

void LanguageSwitch::SwitchLanguage(const QString &code) {
  if (!ctx_.language.SetLanguageTexts(code))
    return;
  lastSwitchCode_ = code;
  host_.RepairUserBox();
  for (int i = 0; i < WindowPages::kPageCount; ++i) {
    if (pages_.SheetMade(i))
      SwitchPageLanguage(i, code);
  }
  CaptionComponents(code);
  // Words outside the caption table that follow the language.
  host_.CaptionFileCommands();
  pages_.Goals()->ShowEntryHint();
  if (ctx_.session.SavesHeldBack())
    host_.ShowSavesHeldBack();
  SpeakLanguage();
}

void LanguageSwitch::BringUpToDate(int index) {
  // In the order a switch runs: the page's own language work, the captions, then what a screen
  // reader hears (named after the captions) and the active goal's description.
  if (!lastSwitchCode_.isEmpty())
    SwitchPageLanguage(index, lastSwitchCode_);
  CaptionPage(index);
  if (spoken_)
    SpeakPageLanguage(index);
  DescribeActiveGoalOn(index, ActiveGoalDescription());
}

void LanguageSwitch::SwitchPageLanguage(int index, const QString &code) {
  switch (index) {
  case WindowPages::kGoalsPage:
    pages_.Goals()->HideHelpOfOtherLanguages();
    break;
  case WindowPages::kMastermindPage:
    pages_.Mastermind()->ShowLanguage();
    pages_.Mastermind()->PlaceSessionLabel(code == QLatin1String("F") ? kSessionLabelLeftFrench
                                                                      : kSessionLabelLeft);
    break;
  default:
    break;
  }
}

void LanguageSwitch::SpeakLanguage() {
  const QString &code = ctx_.language.LanguageCode;
  spoken_ = true;
  UseQtWordsOf(code);
  const SpokenWords &words = SpokenWordsFor(code);
  // The top bar's fields are named by their labels; the user box says how its list opens.
  userBox_.setAccessibleName(SpokenCaption(userLabel_.text()));
  // Its drop-down list is a list of its own to a screen reader: it says the same name.
  userBox_.view()->setAccessibleName(userBox_.accessibleName());
  userBox_.SetKeyHint(words.userKeys);
  userLabel_.setToolTip(words.userKeys);
  activeGoalField_.setAccessibleName(SpokenCaption(activeGoalLabel_.text()));
  pageControl_.setAccessibleName(words.pages);
  pageControl_.SetKeyHint(words.pageKeys);
  for (int i : {WindowPages::kGoalsPage, WindowPages::kVisionsPage, WindowPages::kMastermindPage,
                WindowPages::kStoriesPage, WindowPages::kCritical6Page}) {
    if (pages_.SheetMade(i))
      SpeakPageLanguage(i);
  }
  DescribeActiveGoal();
}

void LanguageSwitch::SpeakPageLanguage(int index) {
  switch (index) {
  case WindowPages::kGoalsPage:
    pages_.Goals()->NameControls();
    break;
  case WindowPages::kVisionsPage:
    pages_.Visions()->NameControls();
    break;
  case WindowPages::kMastermindPage:
    pages_.Mastermind()->NameControls();
    break;
  case WindowPages::kStoriesPage:
    pages_.SuccessStories()->NameControls();
    break;
  case WindowPages::kCritical6Page:
    pages_.Critical6()->ShowCommandNames();
    break;
  default:
    break;
  }
}

QString LanguageSwitch::ActiveGoalDescription() const {
  // The fields that work on the active goal say which one, so a person who cannot see the top
  // bar knows what they write for; in the words of the label that shows it.
  const QString goal = ctx_.ActiveGoal();
  return goal.isEmpty() ? QString() : QString(activeGoalLabel_.text()).remove(u'&') + u' ' + goal;
}

void LanguageSwitch::DescribeActiveGoal() {
  const QString description = ActiveGoalDescription();
  for (int i = 0; i < WindowPages::kPageCount; ++i) {
    if (pages_.SheetMade(i))
      DescribeActiveGoalOn(i, description);
  }
}

void LanguageSwitch::DescribeActiveGoalOn(int index, const QString &description) {
  switch (index) {
  case WindowPages::kVisionsPage:
    pages_.Visions()->DescribeActiveGoal(description);
    break;
  case WindowPages::kRewardsPage:
    pages_.Rewards()->DescribeActiveGoal(description);
    break;
  case WindowPages::kStoriesPage:
    pages_.SuccessStories()->DescribeActiveGoal(description);
    break;
  default:
    break;
  }
}

void LanguageSwitch::CaptionComponents(const QString &code) {
  const QStringList &table = CaptionTable();
  const QStringList &keys = CaptionKeys();
  for (int i = 0; i < kCaptionKeyCount; ++i) {
    if (const std::optional<QString> caption = CaptionAt(table, i, code)) {
      // Kept for the components of pages made later.
      captionsGiven_.at(i) = *caption;
      SetCaption(keys.at(i), *caption);
    }
  }
}

void LanguageSwitch::CaptionPage(int index) {
  // A component keeps the last caption it was given: a switch to a language whose table lacks
  // its line leaves it in the language before. The page's components alone, so nothing else is
  // told of a name it already has.
  QWidget *page = pageControl_.Slot(index);
  const QStringList &keys = CaptionKeys();
  for (int i = 0; i < kCaptionKeyCount; ++i) {
    const std::optional<QString> &caption = captionsGiven_.at(i);
    if (caption && (keys.at(i) == page->objectName() || page->findChild<QObject *>(keys.at(i))))
      SetCaption(keys.at(i), *caption);
  }
}

bool LanguageSwitch::SetCaption(const QString &name, const QString &caption) {
  if (name == window_.objectName()) {
    host_.SetWindowCaption(caption);
    return true;
  }
  // A page not made yet is its stand-in here, which carries the page's name and keeps its
  // accessible name for it.
  for (int i = 0; i < pageControl_.Count(); ++i) {
    if (QWidget *page = pageControl_.Slot(i); page->objectName() == name) {
      pageControl_.SetTabCaption(i, caption);
      page->setAccessibleName(QString(caption).remove(u'&'));
      // The completed goals' list has no label: it is named after its page.
      if (auto *done = page->findChild<QWidget *>(QStringLiteral("DoneListBox")))
        done->setAccessibleName(QString(caption).remove(u'&').trimmed());
      return true;
    }
  }
  // Only this window's components: the About box is a window of its own.
  for (QObject *object : window_.findChildren<QObject *>(name)) {
    if (auto *menu = qobject_cast<QMenu *>(object)) {
      menu->setTitle(caption);
      return true;
    }
    if (auto *widget = qobject_cast<QWidget *>(object); widget && widget->window() != &window_)
      continue;
    if (auto *action = qobject_cast<QAction *>(object)) {
      action->setText(caption);
      return true;
    }
    if (auto *label = qobject_cast<QLabel *>(object)) {
      // The field a label names is named by it to a screen reader too, in the new words.
      const QString oldName = QString(label->text()).remove(u'&');
      const QString newName = QString(caption).remove(u'&');
      if (QWidget *buddy = label->buddy(); buddy && buddy->accessibleName() == oldName) {
        buddy->setAccessibleName(newName);
        // A drop-down list says its box's name.
        if (auto *box = qobject_cast<QComboBox *>(buddy);
            box && box->view()->accessibleName() == oldName)
          box->view()->setAccessibleName(newName);
      }
      // A caption is text, never markup ("<--Start Here").
      label->setTextFormat(Qt::PlainText);
      label->setText(caption);
      return true;
    }
    if (auto *button = qobject_cast<QAbstractButton *>(object)) {
      button->setText(caption);
      return true;
    }
  }
  // Not built (yet): the component is left alone.
  return false;
}

} // namespace aimwright
