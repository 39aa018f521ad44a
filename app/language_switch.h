#pragma once

#include <QString>

#include <array>
#include <optional>

#include "i18n/caption_table.h"

class QLabel;
class QLineEdit;
class QWidget;

namespace aimwright {

struct AppContext;
class ChoiceBox;
class PageControl;
class WindowPages;

// What the language switch asks of the window: its words outside the caption table.
class LanguageHost {
public:
  virtual ~LanguageHost() = default;
  // The user box's create entries and prompt, before the captions.
  virtual void RepairUserBox() = 0;
  // The File menu's commands whose words are not in the caption table, after the captions.
  virtual void CaptionFileCommands() = 0;
  // The line that says saves are held back.
  virtual void ShowSavesHeldBack() = 0;
  // The window's title as the language gives it.
  virtual void SetWindowCaption(const QString &caption) = 0;
};

// The language commands (Language menu): the language code and runtime texts, the user box and
// the session box in the new language, the SMART help, the captions of the caption table and
// what a screen reader hears. Owned by the main window; a page made later is brought up to date
// here with what the switches so far did.
class LanguageSwitch {
public:
  // The top bar's controls: the user box and its label, the active goal's field and its label.
  LanguageSwitch(AppContext &ctx, WindowPages &pages, LanguageHost &host, QWidget &window,
                 PageControl &pageControl, ChoiceBox &userBox, QLabel &userLabel,
                 QLineEdit &activeGoalField, QLabel &activeGoalLabel);

  // The switch behind the three language commands ("E", "F" or "S").
  void SwitchLanguage(const QString &code);
  // Qt's own words and what a screen reader hears of every control follow the language code:
  // at the first activation (also for a code no switch runs for) and at every switch.
  void SpeakLanguage();
  // The fields that work on the active goal say which one.
  void DescribeActiveGoal();
  // Page `index`, just made, as the switches so far left the pages made at the start.
  void BringUpToDate(int index);

private:
  // The parts of a switch and of SpeakLanguage that concern page `index` alone.
  void SwitchPageLanguage(int index, const QString &code);
  void SpeakPageLanguage(int index);
  void DescribeActiveGoalOn(int index, const QString &description);
  QString ActiveGoalDescription() const;
  // Every component of the caption table takes its caption in the language of the code.
  void CaptionComponents(const QString &code);
  // The captions of the components inside page `index`, as the switches so far left them.
  void CaptionPage(int index);
  // Sets the caption of the window's component `name`; false when there is no such component.
  bool SetCaption(const QString &name, const QString &caption);

  AppContext &ctx_;
  WindowPages &pages_;
  LanguageHost &host_;
  QWidget &window_;
  PageControl &pageControl_;
  ChoiceBox &userBox_;
  QLabel &userLabel_;
  QLineEdit &activeGoalField_;
  QLabel &activeGoalLabel_;
  // What the pages made later need to know of the time before.
  // The last caption each component of the caption table was given, by key position.
  std::array<std::optional<QString>, kCaptionKeyCount> captionsGiven_ = {};
  QString lastSwitchCode_; // the code of the last language switch; empty before the first
  bool spoken_ = false;    // SpeakLanguage has run (the first activation)
};

} // namespace aimwright
