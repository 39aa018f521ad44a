#include "pages/details/visions_page.h"

#include <QCalendarWidget>
#include <QCoreApplication>
#include <QDateEdit>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QMouseEvent>
#include <QScopedValueRollback>
#include <QStyle>
#include <QStyleOptionComboBox>

#include "i18n/spoken_words.h"
#include "pages/details/goal_text.h"
#include "profile/date_text.h"
#include "ui/profile_text_edit.h"
#include "ui/text_scale.h"

namespace aimwright {

VisionsPage::VisionsPage(AppContext &ctx, PageHost &host, QWidget *parent)
    : QWidget(parent), ctx_(ctx), host_(host) {
  Label4 =
      new QLabel(QStringLiteral("Select the date that you would like to reach your goal"), this);
  Label4->setObjectName(QStringLiteral("Label4"));
  Label4->setGeometry(12, 10, 600, 18);

  DateTimePicker1 = new QDateEdit(this);
  DateTimePicker1->setObjectName(QStringLiteral("DateTimePicker1"));
  DateTimePicker1->setDisplayFormat(QStringLiteral("MMMM d, yyyy"));
  DateTimePicker1->setCalendarPopup(true);
  DateTimePicker1->setGeometry(12, 32, 220, 26);
  Label4->setBuddy(DateTimePicker1);
  DateTimePicker1->setAccessibleName(Label4->text());

  Label21 = new QLabel(QStringLiteral("Not Set!!!"), this);
  Label21->setObjectName(QStringLiteral("Label21"));
  QFont bold = Label21->font();
  bold.setBold(true);
  Label21->setFont(bold);
  // A red dark enough to read: 6:1 against the window's grey (4.5:1 is the least for text).
  QPalette red = Label21->palette();
  red.setColor(QPalette::WindowText, QColor(0xB0, 0x00, 0x00));
  Label21->setPalette(red);
  Label21->setBuddy(DateTimePicker1);
  Label21->setGeometry(244, 36, 300, 18);
  Label21->hide();

  Label5 = new QLabel(QStringLiteral("Enter the vision of the accomplishment of the goal:"), this);
  Label5->setObjectName(QStringLiteral("Label5"));
  Label5->setGeometry(12, 72, 600, 18);

  VisMemo = new ProfileTextEdit(ctx_, this);
  VisMemo->setObjectName(QStringLiteral("VisMemo"));
  VisMemo->setGeometry(12, 94, 654, 250);
  Label5->setBuddy(VisMemo);
  VisMemo->setAccessibleName(Label5->text());
  connect(VisMemo, &ProfileTextEdit::clicked, this, [this] { VisMemoClick(); });
  // Reached by the keyboard as by a click, the text needs an active goal.
  VisMemo->SetEditGate([this] { return VisMemoClick(); });
  // A date chosen by the arrows or by typing is the target date as much as one picked from
  // the calendar: what the picker shows when the page is left is what the file holds.
  connect(DateTimePicker1, &QDateEdit::dateChanged, this, [this] {
    if (!settingDate_ && !ctx_.ActiveGoal().isEmpty())
      StoreTargetDate();
  });

  // The picker has no "calendar closed" signal: watch its popup. Clicks on the picker (its
  // field or its arrow) and the keys that open the calendar come through the filter too.
  calendarPopup_ = DateTimePicker1->calendarWidget()->window();
  calendarPopup_->installEventFilter(this);
  DateTimePicker1->installEventFilter(this);
  if (QLineEdit *field = DateTimePicker1->findChild<QLineEdit *>())
    field->installEventFilter(this);

  ScaleChildGeometry(this, ctx_.textScale); // larger with a larger desktop font
  NameControls();

  text_ = std::make_unique<PageText>(ctx_, VisMemo, Tag::V, /*needsGoal=*/true,
                                     /*skipEmpty=*/false);
}

bool VisionsPage::eventFilter(QObject *watched, QEvent *e) {
  if (watched == calendarPopup_) {
    if (e->type() == QEvent::Hide)
      DateTimePicker1CloseUp();
    return false;
  }
  if (e->type() == QEvent::FocusIn && watched == DateTimePicker1 && DateTimePicker1->isVisible()) {
    // Reached by Tab as by a click: without an active goal, back to the Goals page.
    DateTimePicker1Click();
    return false;
  }
  if (e->type() == QEvent::MouseButtonPress && !opening_) {
    // The focus that came with the press may have sent the person back already.
    if (!DateTimePicker1->isVisible())
      return true;
    // Without an active goal the click goes back to the Goals page and opens nothing.
    return !DateTimePicker1Click();
  }
  if (e->type() == QEvent::KeyPress && watched == DateTimePicker1) {
    const auto *key = static_cast<QKeyEvent *>(e);
    const bool opens = key->key() == Qt::Key_F4 ||
                       (key->key() == Qt::Key_Down && (key->modifiers() & Qt::AltModifier));
    if (opens) {
      // The keyboard's way to the calendar: it needs an active goal as a click does.
      if (DateTimePicker1Click())
        OpenCalendar();
      return true;
    }
  }
  return false;
}

void VisionsPage::TabSheet2Show() {
  const QString goal = ctx_.ActiveGoal();
  text_->Take(/*above=*/true);

  // The first "[D]" line of the goal counts. A text no known form reads shows as not set.
  const ProfileStore &store = ctx_.Store();
  std::optional<QDate> target;
  bool found = false;
  for (qsizetype i = 0; i < store.Count() && !found; ++i) {
    if (IsGoalRecord(store.Line(i), Tag::D, goal)) {
      found = true;
      target = ReadDateText(RecordPayload(store.Line(i), Tag::D, goal));
    }
  }
  {
    const QScopedValueRollback<bool> quiet(settingDate_, true);
    DateTimePicker1->setDate(target.value_or(ctx_.clock()));
  }
  Label21->setVisible(!target);
  DescribeFields();
}

void VisionsPage::TabSheet2Hide() {
  const QString goal = ctx_.ActiveGoal();
  const bool changed = text_->Changed();
  text_->Store();
  if (goal.isEmpty())
    return; // the text stays for the next goal
  ctx_.SaveProfile();
  if (changed)
    ctx_.CommandDone(StepAction::EditVision, goal, {}, {}, 1);
}

void VisionsPage::DateTimePicker1CloseUp() {
  StoreTargetDate();
}

void VisionsPage::StoreTargetDate() {
  const QString goal = ctx_.ActiveGoal();
  if (goal.isEmpty())
    return;
  ProfileStore &store = ctx_.Store();
  store.RemoveGoalRecords(Tag::D, goal);
  store.AppendGoalRecord(Tag::D, goal, DateText(DateTimePicker1->date()));
  Label21->hide();
  DescribeFields();
  ctx_.CommandDone(StepAction::SetTargetDate, goal);
}

void VisionsPage::OpenCalendar() {
  // The picker opens its calendar only for a press on its arrow; the keys press it there.
  QStyleOptionComboBox option;
  option.initFrom(DateTimePicker1);
  option.editable = true;
  option.frame = true;
  option.subControls = QStyle::SC_All;
  const QRect arrow = DateTimePicker1->style()->subControlRect(
      QStyle::CC_ComboBox, &option, QStyle::SC_ComboBoxArrow, DateTimePicker1);
  const QPointF at = arrow.isValid()
                         ? arrow.center()
                         : QPointF(DateTimePicker1->width() - 6, DateTimePicker1->height() / 2);
  const QPointF global = DateTimePicker1->mapToGlobal(at);
  QMouseEvent press(QEvent::MouseButtonPress, at, global, Qt::LeftButton, Qt::LeftButton,
                    Qt::NoModifier);
  QMouseEvent release(QEvent::MouseButtonRelease, at, global, Qt::LeftButton, Qt::NoButton,
                      Qt::NoModifier);
  opening_ = true;
  QCoreApplication::sendEvent(DateTimePicker1, &press);
  QCoreApplication::sendEvent(DateTimePicker1, &release);
  opening_ = false;
  // The keyboard goes onto the days, where the arrows move and Enter takes the day.
  QCalendarWidget *calendar = DateTimePicker1->calendarWidget();
  if (calendar->window()->isVisible()) {
    calendar->window()->activateWindow();
    calendar->setFocus(Qt::PopupFocusReason);
  }
}

bool VisionsPage::DateTimePicker1Click() {
  return host_.RequireActiveGoal();
}

bool VisionsPage::VisMemoClick() {
  return host_.RequireActiveGoal();
}

void VisionsPage::SetDateToday() {
  SetDate(ctx_.clock());
}

void VisionsPage::SetDate(QDate day) {
  const QScopedValueRollback<bool> quiet(settingDate_, true);
  DateTimePicker1->setDate(day);
}

void VisionsPage::NameControls() {
  DateTimePicker1->calendarWidget()->setAccessibleName(
      SpokenWordsFor(ctx_.language.LanguageCode).calendar);
  // The "not set" words may be others now.
  DescribeFields();
}

void VisionsPage::DescribeActiveGoal(const QString &description) {
  goalDescription_ = description;
  DescribeFields();
}

void VisionsPage::DescribeFields() {
  VisMemo->setAccessibleDescription(goalDescription_);
  // The "not set" label says something about the date itself: it is part of what the picker
  // tells, as well as being one of its labels.
  QStringList about;
  if (!goalDescription_.isEmpty())
    about << goalDescription_;
  if (!Label21->isHidden())
    about << Label21->text();
  DateTimePicker1->setAccessibleDescription(about.join(QStringLiteral("; ")));
}

void VisionsPage::EmptyText() {
  VisMemo->clear();
}

QDate VisionsPage::PickerDate() const {
  return DateTimePicker1->date();
}

bool VisionsPage::DateNotSetShown() const {
  return !Label21->isHidden();
}

} // namespace aimwright
