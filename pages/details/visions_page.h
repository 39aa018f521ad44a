#pragma once

#include <QWidget>

#include <memory>

#include "pages/details/goal_text.h"
#include "ui/app_context.h"
#include "ui/page_host.h"

class QDateEdit;
class QLabel;

namespace aimwright {

class ProfileTextEdit;

// The Visions page: the active goal's target date ("[D]", one per goal) and its vision text
// ("[V]", one record per line). While shown, the vision lines live only in the text field.
class VisionsPage : public QWidget {
  Q_OBJECT

public:
  VisionsPage(AppContext &ctx, PageHost &host, QWidget *parent = nullptr);

  void TabSheet2Show();
  void TabSheet2Hide();
  // The drop-down calendar closed, whether or not a day was picked.
  void DateTimePicker1CloseUp();
  // Clicks on the picker or the text: both need an active goal. True when the click may go on.
  bool DateTimePicker1Click();
  bool VisMemoClick();

  // The picker shows today (first activation, a new user, clearing all profiles).
  void SetDateToday();
  // The picker shows `day`; nothing is stored.
  void SetDate(QDate day);
  void EmptyText();
  // What a screen reader hears of the page's own controls, in the language of the code.
  void NameControls();
  // What a screen reader says of the fields besides their names: which goal they are for.
  void DescribeActiveGoal(const QString &description);

  QDate PickerDate() const;
  bool DateNotSetShown() const;

protected:
  bool eventFilter(QObject *watched, QEvent *e) override;

private:
  void OpenCalendar();
  // The goal's "[D]" line becomes the picker's date (the one line of the goal, at the end).
  void StoreTargetDate();
  void DescribeFields();

  AppContext &ctx_;
  std::unique_ptr<PageText> text_; // the field's lines in the store while shown
  PageHost &host_;
  QWidget *calendarPopup_ = nullptr;
  bool opening_ = false;     // our own press on the arrow, already allowed
  bool settingDate_ = false; // the program sets the picker: no date was chosen
  QString goalDescription_;

  QLabel *Label4 = nullptr;
  QDateEdit *DateTimePicker1 = nullptr;
  QLabel *Label21 = nullptr;
  QLabel *Label5 = nullptr;
  ProfileTextEdit *VisMemo = nullptr;
};

} // namespace aimwright
