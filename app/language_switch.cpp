// The language commands (Language menu): the language code and runtime texts, the user box and
// the session box in the new language, the SMART help, and the captions of the caption table.
// Part of TPagesDlg.

#include <QAbstractButton>
#include <QAbstractItemView>
#include <QAction>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QScreen>

#include "app/about_box.h"
#include "app/application.h"
#include "app/page_control.h"
#include "app/pages_dlg.h"
#include "i18n/caption_table.h"
#include "i18n/spoken_words.h"
#include "pages/critical6/critical6_page.h"
#include "pages/details/rewards_page.h"
#include "pages/details/stories_page.h"
#include "pages/details/visions_page.h"
#include "pages/goals/goals_page.h"
#include "pages/mastermind/mastermind_page.h"
#include "ui/access_key_label.h"
#include "ui/choice_box.h"
#include "ui/sorted_combo.h"

namespace aimwright {

namespace {

// Marks the user box's create entry: it is known by this, whatever its words (with the code "S"
// they are empty).
constexpr int kNewUserEntryRole = Qt::UserRole + 1;

// Where Label14 starts on the Mastermind 20 page: the French caption is longer.
constexpr int kSessionLabelLeft = 296;
constexpr int kSessionLabelLeftFrench = 250;

bool IsUserPrompt(const QString &text) {
  for (const QString &code : LanguageCodes()) {
    if (text == RuntimeTextsFor(code)->UserPrompt)
      return true;
  }
  return false;
}

} // namespace

void TPagesDlg::English1Click() {
  SwitchLanguage(QStringLiteral("E"));
}

void TPagesDlg::French1Click() {
  SwitchLanguage(QStringLiteral("F"));
}

void TPagesDlg::Spanish1Click() {
  SwitchLanguage(QStringLiteral("S"));
}

void TPagesDlg::SwitchLanguage(const QString &code) {
  if (!ctx_.language.SetLanguageTexts(code))
    return;
  lastSwitchCode_ = code;
  RepairUserBox();
  for (int i = 0; i < kPageCount; ++i) {
    if (SheetMade(i))
      SwitchPageLanguage(i, code);
  }
  CaptionComponents(code);
  // Words outside the caption table that follow the language.
  CaptionFileCommands();
  Goals()->ShowEntryHint();
  if (ctx_.session.SavesHeldBack())
    ShowSavesHeldBack();
  SpeakLanguage();
}

void TPagesDlg::SwitchPageLanguage(int index, const QString &code) {
  switch (index) {
  case kGoalsPage:
    Goals()->HideHelpOfOtherLanguages();
    break;
  case kMastermindPage:
    Mastermind()->ShowLanguage();
    Mastermind()->PlaceSessionLabel(code == QLatin1String("F") ? kSessionLabelLeftFrench
                                                               : kSessionLabelLeft);
    break;
  default:
    break;
  }
}

void TPagesDlg::SpeakLanguage() {
  const QString &code = ctx_.language.LanguageCode;
  spoken_ = true;
  UseQtWordsOf(code);
  const SpokenWords &words = SpokenWordsFor(code);
  // The top bar's fields are named by their labels; the user box says how its list opens.
  UserBox->setAccessibleName(SpokenCaption(Label20->text()));
  // Its drop-down list is a list of its own to a screen reader: it says the same name.
  UserBox->view()->setAccessibleName(UserBox->accessibleName());
  UserBox->SetKeyHint(words.userKeys);
  Label20->setToolTip(words.userKeys);
  Edit3->setAccessibleName(SpokenCaption(Label3->text()));
  PageControl1->setAccessibleName(words.pages);
  PageControl1->SetKeyHint(words.pageKeys);
  for (int i : {kGoalsPage, kVisionsPage, kMastermindPage, kStoriesPage, kCritical6Page}) {
    if (SheetMade(i))
      SpeakPageLanguage(i);
  }
  DescribeActiveGoal();
}

void TPagesDlg::SpeakPageLanguage(int index) {
  switch (index) {
  case kGoalsPage:
    Goals()->NameControls();
    break;
  case kVisionsPage:
    Visions()->NameControls();
    break;
  case kMastermindPage:
    Mastermind()->NameControls();
    break;
  case kStoriesPage:
    SuccessStories()->NameControls();
    break;
  case kCritical6Page:
    Critical6()->ShowCommandNames();
    break;
  default:
    break;
  }
}

QString TPagesDlg::ActiveGoalDescription() const {
  // The fields that work on the active goal say which one, so a person who cannot see the top
  // bar knows what they write for; in the words of the label that shows it.
  const QString goal = ctx_.ActiveGoal();
  return goal.isEmpty() ? QString() : QString(Label3->text()).remove(u'&') + u' ' + goal;
}

void TPagesDlg::DescribeActiveGoal() {
  const QString description = ActiveGoalDescription();
  for (int i = 0; i < kPageCount; ++i) {
    if (SheetMade(i))
      DescribeActiveGoalOn(i, description);
  }
}

void TPagesDlg::DescribeActiveGoalOn(int index, const QString &description) {
  switch (index) {
  case kVisionsPage:
    Visions()->DescribeActiveGoal(description);
    break;
  case kRewardsPage:
    Rewards()->DescribeActiveGoal(description);
    break;
  case kStoriesPage:
    SuccessStories()->DescribeActiveGoal(description);
    break;
  default:
    break;
  }
}

void TPagesDlg::AddNewUserEntry() {
  const int row = InsertSorted(UserBox, ctx_.language.NewUserEntry);
  UserBox->setItemData(row, true, kNewUserEntryRole);
}

bool TPagesDlg::IsNewUserEntry(int index) const {
  return index >= 0 && UserBox->itemData(index, kNewUserEntryRole).toBool();
}

void TPagesDlg::RepairUserBox() {
  const LanguageTexts &language = ctx_.language;
  const int selected = UserBox->currentIndex();
  const QString shown = UserBoxText();
  // The create entry is replaced where it stands (the box is not sorted again). It is known by
  // its flag: a user named like a create entry of any language stays that user.
  for (int i = 0; i < UserBox->count(); ++i) {
    if (IsNewUserEntry(i))
      UserBox->setItemText(i, language.NewUserEntry);
  }
  // With no entry chosen the box shows its prompt; an empty one (the code "S" never switched)
  // is a prompt too.
  if (selected < 0 && (shown.isEmpty() || IsUserPrompt(shown)))
    UserBox->SetPrompt(language.UserPrompt);
  UserBox->setCurrentIndex(selected);
}

void TPagesDlg::CaptionComponents(const QString &code) {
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

void TPagesDlg::CaptionPage(int index) {
  // A component keeps the last caption it was given: a switch to a language whose table lacks
  // its line leaves it in the language before. The page's components alone, so nothing else is
  // told of a name it already has.
  QWidget *page = PageControl1->Slot(index);
  const QStringList &keys = CaptionKeys();
  for (int i = 0; i < kCaptionKeyCount; ++i) {
    const std::optional<QString> &caption = captionsGiven_.at(i);
    if (caption && (keys.at(i) == page->objectName() || page->findChild<QObject *>(keys.at(i))))
      SetCaption(keys.at(i), *caption);
  }
}

bool TPagesDlg::SetCaption(const QString &name, const QString &caption) {
  if (name == objectName()) {
    windowCaption_ = caption;
    ShowWindowTitle();
    return true;
  }
  // A page not made yet is its stand-in here, which carries the page's name and keeps its
  // accessible name for it.
  for (int i = 0; i < PageControl1->Count(); ++i) {
    if (QWidget *page = PageControl1->Slot(i); page->objectName() == name) {
      PageControl1->SetTabCaption(i, caption);
      page->setAccessibleName(QString(caption).remove(u'&'));
      // The completed goals' list has no label: it is named after its page.
      if (auto *done = page->findChild<QWidget *>(QStringLiteral("DoneListBox")))
        done->setAccessibleName(QString(caption).remove(u'&').trimmed());
      return true;
    }
  }
  // Only this window's components: the About box is a window of its own.
  for (QObject *object : findChildren<QObject *>(name)) {
    if (auto *menu = qobject_cast<QMenu *>(object)) {
      menu->setTitle(caption);
      return true;
    }
    if (auto *widget = qobject_cast<QWidget *>(object); widget && widget->window() != this)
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
        if (auto *box = qobject_cast<QComboBox *>(buddy); box && box->view()->accessibleName() == oldName)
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

void TPagesDlg::AboutAimwright1Click() {
  TAboutBox *box = AboutBox();
  if (const QScreen *s = screen()) {
    const QRect area = s->availableGeometry();
    box->move(area.center() - box->rect().center());
  }
  box->exec();
}

} // namespace aimwright
