#include "pages/goals/goals_page.h"

#include <QCheckBox>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QToolButton>

#include <type_traits>
#include <utility>

#include "i18n/language.h"
#include "i18n/spoken_words.h"
#include "profile/date_text.h"
#include "profile/goal_changes.h"
#include "profile/goal_list_lines.h"
#include "ui/clickable_label.h"
#include "ui/glyphs.h"
#include "ui/legend.h"
#include "ui/mark_column.h"
#include "ui/message_boxes.h"
#include "ui/text_guard.h"
#include "ui/text_scale.h"

namespace aimwright {

namespace {

const char *const kCheckNames[GoalsPage::kMarkColumns] = {"CheckListBox1", "CheckListBox2",
                                                          "CheckListBox3", "CheckListBox4",
                                                          "CheckListBox5", "CheckListBox6"};
const char *const kLetterNames[5] = {"Label7", "Label8", "Label9", "Label10", "Label11"};
template <typename List = RowList>
List *MakeList(QWidget *parent, const char *name, const QString &spoken, double scale) {
  List *list;
  if constexpr (std::is_same_v<List, MarkColumn>)
    list = new MarkColumn(spoken, parent);
  else
    list = new List(parent);
  list->setObjectName(QString::fromLatin1(name));
  list->setAccessibleName(spoken);
  list->setSelectionMode(QAbstractItemView::SingleSelection);
  list->setUniformItemSizes(true);
  list->setVerticalScrollMode(QAbstractItemView::ScrollPerItem);
  list->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
  // The desktop font, a little smaller so a row fits its 13 pixels; both grow with it.
  QFont font = list->font();
  font.setPixelSize(Scaled(11, scale));
  list->setFont(font);
  return list;
}

} // namespace

GoalsPage::GoalsPage(AppContext &ctx, PageHost &host, QWidget *parent)
    : QWidget(parent), ctx_(ctx), host_(host) {
  MarkColumn::InstallAccessibility();
  BuildControls();
  ConnectControls();
}

void GoalsPage::BuildControls() {
  // Positions in pixels, as on the designer's page: the eight lists start at the same height
  // and share one row height, so their rows stand side by side.
  constexpr int kListTop = 74;
  constexpr int kListHeight = kMaxGoals * kRowHeight + 6;
  constexpr int kCheckLeft = 4;
  constexpr int kCheckWidth = 18;
  constexpr int kGoalLeft = kCheckLeft + kMarkColumns * kCheckWidth;
  constexpr int kGoalWidth = 326;
  constexpr int kPriorityLeft = kGoalLeft + kGoalWidth;
  constexpr int kButtonsLeft = kPriorityLeft + 50 + 8;
  // Built at the designed size, then made larger as a whole for a larger desktop font.
  const double s = ctx_.textScale;
  const SpokenWords &words = SpokenWordsFor(ctx_.language.LanguageCode);
  // The rows of the eight lists, larger with a larger font.
  const int rowHeight = Scaled(kRowHeight, s);

  Memo4 = new QLineEdit(this);
  Memo4->setObjectName(QStringLiteral("Memo4"));
  Memo4->setGeometry(kGoalLeft, 8, kGoalWidth, 24);
  GuardProfileText(Memo4, ctx_);

  Button2 = new QPushButton(QStringLiteral("Insert Goal"), this);
  Button2->setObjectName(QStringLiteral("Button2"));
  Button2->setGeometry(kPriorityLeft, 7, 100, 26);
  Button2->setDefault(true);

  for (int c = 0; c < kSmartLetters; ++c) {
    // A letter opens its help as a button does.
    Letters[c] = new ClickableLabel(QString(SmartLetter(c)), this, QAccessible::Button);
    Letters[c]->setObjectName(QString::fromLatin1(kLetterNames[c]));
    Letters[c]->setAlignment(Qt::AlignCenter);
    Letters[c]->setGeometry(kCheckLeft + c * kCheckWidth, kListTop - 18, kCheckWidth, 16);
    Letters[c]->setToolTip(SmartLetterTip(c));
    QFont bold = Letters[c]->font();
    bold.setBold(true);
    Letters[c]->setFont(bold);
  }
  // The heading of the All column.
  CheckBox1 = new Legend(QStringLiteral("All"), this);
  CheckBox1->setObjectName(QStringLiteral("CheckBox1"));
  CheckBox1->setEnabled(false);
  CheckBox1->setGeometry(kCheckLeft + 5 * kCheckWidth, kListTop - 38, 50, 20);

  Label2 = new QLabel(QStringLiteral("Goal List"), this);
  Label2->setObjectName(QStringLiteral("Label2"));
  Label2->setGeometry(kGoalLeft + 2, kListTop - 18, 120, 16);
  Label1 = new QLabel(QStringLiteral("Priority"), this);
  Label1->setObjectName(QStringLiteral("Label1"));
  Label1->setGeometry(kPriorityLeft + 2, kListTop - 18, 60, 16);

  for (int c = 0; c < kMarkColumns; ++c) {
    QListWidget *column = MakeList<MarkColumn>(this, kCheckNames[c], words.marks.at(c), s);
    column->setFrameShape(QFrame::NoFrame);
    column->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    column->setGeometry(kCheckLeft + c * kCheckWidth, kListTop + 3, kCheckWidth, kListHeight - 6);
    CheckListBox[c] = column;
  }
  ListBox1 = MakeList(this, "ListBox1", QStringLiteral("Goal List"), s);
  ListBox1->setGeometry(kGoalLeft, kListTop, kGoalWidth, kListHeight);
  ListBox1->setEnabled(false); // until a user's profile is loaded
  ListBox1->setTextElideMode(Qt::ElideRight);
  ListBox2 = MakeList(this, "ListBox2", QStringLiteral("Priority"), s);
  ListBox2->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
  // The numbers only show the rows' places: a click chooses the row's goal, but the keyboard
  // passes the column by (the goal list beside it says the same and more).
  ListBox2->setFocusPolicy(Qt::NoFocus);
  ListBox2->setGeometry(kPriorityLeft, kListTop, 50, kListHeight);
  rows_ = std::make_unique<GoalTable>(ListBox1, ListBox2, CheckListBox, rowHeight);

  UpBtn = MakeGlyphButton(this, "UpBtn", Glyph::MoveUp, QStringLiteral("Move Goal Up"));
  DownBtn = MakeGlyphButton(this, "DownBtn", Glyph::MoveDown, QStringLiteral("Move Goal Down"));
  EditBtn = MakeGlyphButton(this, "EditBtn", Glyph::Edit, QStringLiteral("Edit Goal"));
  DeleteBtn = MakeGlyphButton(this, "DeleteBtn", Glyph::Delete, QStringLiteral("Delete Goal"));
  int y = kListTop;
  for (QToolButton *b : {UpBtn, DownBtn, EditBtn, DeleteBtn}) {
    b->setGeometry(kButtonsLeft, y, 28, 28);
    y += 34;
  }

  GABtn = new QPushButton(QStringLiteral("Goal Achieved"), this);
  GABtn->setObjectName(QStringLiteral("GABtn"));
  GABtn->setGeometry(kButtonsLeft + 40, kListTop, 120, 28);
  GABtn->setEnabled(false);
  Button1 = new QPushButton(QStringLiteral("Mastermind 20"), this);
  Button1->setObjectName(QStringLiteral("Button1"));
  Button1->setGeometry(kButtonsLeft + 40, kListTop + 34, 120, 28);
  Button1->setEnabled(false);

  Label12 = new QLabel(QStringLiteral("Enter a list of goals you want to accomplish"), this);
  Label12->setObjectName(QStringLiteral("Label12"));
  Label12->setGeometry(kGoalLeft, kListTop + kListHeight + 4, kGoalWidth + 60, 16);
  // The sentence under the lists is what the entry field is for: it names the field aloud.
  Label12->setBuddy(Memo4);

  // The help opens over the lower part of the goal list and its columns.
  const QRect helpPlace(kCheckLeft, kListTop + kListHeight - 120, kPriorityLeft + 50 - kCheckLeft,
                        120);
  help_ = new SmartHelp(ctx_, this, Letters, helpPlace, s,
                        [this] { return rows_->RowRect(SelectedRow(), this); });

  // Keyboard order as the page reads: the entry line, then left to right the letters over the
  // mark columns, the columns, the goal list, and the commands.
  QWidget *order[] = {Memo4,           Button2,         Letters[0],      Letters[1],
                      Letters[2],      Letters[3],      Letters[4],      CheckListBox[0],
                      CheckListBox[1], CheckListBox[2], CheckListBox[3], CheckListBox[4],
                      CheckListBox[5], ListBox1,        UpBtn,           DownBtn,
                      EditBtn,         DeleteBtn,       GABtn,           Button1};
  for (std::size_t i = 1; i < std::size(order); ++i)
    setTabOrder(order[i - 1], order[i]);
  NameControls();

  ScaleChildGeometry(this, s);
  // Exactly twenty rows in every list, whatever the rounding made of the heights.
  const int rowsHeight = kMaxGoals * rowHeight;
  for (QListWidget *list : {ListBox1, ListBox2})
    list->resize(list->width(), rowsHeight + 6);
  for (QListWidget *column : CheckListBox)
    column->setGeometry(column->x(), ListBox1->y() + 3, column->width(), rowsHeight);
  Label12->move(Label12->x(), ListBox1->geometry().bottom() + 1 + Scaled(4, s));
  help_->KeepPlace(ListBox1->y());
}

void GoalsPage::ConnectControls() {
  connect(Button2, &QPushButton::clicked, this, &GoalsPage::Button2Click);
  connect(Memo4, &QLineEdit::returnPressed, this, &GoalsPage::Button2Click);
  connect(UpBtn, &QToolButton::clicked, this, &GoalsPage::UpBtnClick);
  connect(DownBtn, &QToolButton::clicked, this, &GoalsPage::DownBtnClick);
  connect(EditBtn, &QToolButton::clicked, this, &GoalsPage::EditBtnClick);
  connect(DeleteBtn, &QToolButton::clicked, this, &GoalsPage::DeleteBtnClick);
  connect(Button1, &QPushButton::clicked, this, &GoalsPage::Button1Click);
  connect(GABtn, &QPushButton::clicked, this, &GoalsPage::GABtnClick);

  // A click, or moving the selection with the keyboard inside the list, chooses the goal; the
  // focus arriving in the list does not.
  connect(ListBox1, &QListWidget::itemClicked, this, [this] { ListBox1Click(); });
  static_cast<RowList *>(ListBox1)->chosenByKey = [this](int) {
    if (!rows_->Changing())
      ListBox1Click();
  };
  connect(ListBox2, &QListWidget::itemClicked, this, [this] { ListBox2Click(); });
  static_cast<RowList *>(ListBox2)->chosenByKey = [this](int) {
    if (!rows_->Changing())
      ListBox2Click();
  };
  for (int c = 0; c < kMarkColumns; ++c) {
    connect(CheckListBox[c], &QListWidget::itemChanged, this, [this, c](QListWidgetItem *item) {
      if (!rows_->Changing())
        CheckListBoxClickCheck(c + 1, CheckListBox[c]->row(item));
    });
  }
  for (int c = 0; c < kSmartLetters; ++c)
    connect(Letters[c], &ClickableLabel::clicked, this, [this, c] { LetterClick(c + 1); });
  // The goal commands have keys in the goal and priority lists.
  ListBox1->installEventFilter(this);
  ListBox2->installEventFilter(this);
  rows_->ScrollTogether(this);
}

bool GoalsPage::eventFilter(QObject *watched, QEvent *e) {
  if (e->type() != QEvent::KeyPress)
    return QWidget::eventFilter(watched, e);
  const auto *key = static_cast<QKeyEvent *>(e);
  const bool ctrl = key->modifiers() == Qt::ControlModifier;
  const bool plain = key->modifiers() == Qt::NoModifier;
  if (watched == ListBox1 || watched == ListBox2) {
    if (key->key() == Qt::Key_Delete && plain) {
      DeleteFromList();
      return true;
    }
    if (key->key() == Qt::Key_F2 && plain) {
      EditBtnClick();
      return true;
    }
    if ((key->key() == Qt::Key_Up || key->key() == Qt::Key_Down) && ctrl) {
      if (key->key() == Qt::Key_Up)
        UpBtnClick();
      else
        DownBtnClick();
      return true;
    }
  }
  return QWidget::eventFilter(watched, e);
}

void GoalsPage::NameControls() {
  const SpokenWords &words = SpokenWordsFor(ctx_.language.LanguageCode);
  // The entry field by the sentence under the lists (said, not only shown: a name Qt takes from
  // a label changes with no word to a screen reader); the lists by the captions above them.
  Memo4->setAccessibleName(SpokenCaption(Label12->text()));
  ListBox1->setAccessibleName(SpokenCaption(Label2->text()));
  ListBox2->setAccessibleName(SpokenCaption(Label1->text()));
  for (int c = 0; c < kMarkColumns; ++c)
    static_cast<MarkColumn *>(CheckListBox[c])->SetMark(words.marks.at(c));
  // The letters' tooltips stay English; what a screen reader says of them is the language's.
  for (int c = 0; c < kSmartLetters; ++c) {
    Letters[c]->setAccessibleName(words.letterHelp.arg(words.marks.at(c)));
    Letters[c]->setAccessibleDescription(words.letterKeys);
  }
  CheckBox1->setAccessibleName(words.marks.at(kMarkColumns - 1));
  // What was said after the last command was said in the other language.
  Memo4->setAccessibleDescription(QString());
  ListBox1->setAccessibleDescription(QString());
  ShowCommandNames();
}

void GoalsPage::ShowCommandNames() {
  const QStringList names = GoalCommandNames(ctx_.language.LanguageCode);
  QToolButton *const buttons[] = {UpBtn, DownBtn, EditBtn, DeleteBtn};
  for (int i = 0; i < 4; ++i) {
    buttons[i]->setToolTip(names[i]);
    buttons[i]->setAccessibleName(names[i]);
  }
}

// --- Rows -----------------------------------------------------------------------------------

int GoalsPage::GoalCount() const {
  return rows_->Count();
}

int GoalsPage::SelectedRow() const {
  return rows_->SelectedRow();
}

QString GoalsPage::GoalText(int row) const {
  return rows_->GoalText(row);
}

QStringList GoalsPage::GoalTexts() const {
  QStringList goals;
  goals.reserve(GoalCount());
  for (int row = 0; row < GoalCount(); ++row)
    goals.append(GoalText(row));
  return goals;
}

QString GoalsPage::MarkText(int row) const {
  return rows_->MarkText(row);
}

void GoalsPage::EmptyGoalLists() {
  rows_->Clear();
}

void GoalsPage::SelectRow(int row) {
  rows_->Select(row);
  help_->FollowChosenRow();
}

void GoalsPage::ClearSelection() {
  SelectRow(-1);
}

QStringList GoalsPage::GoalListLines() const {
  return GoalRowLines(rows_->Rows());
}

void GoalsPage::FollowRows() {
  ctx_.Store().SetPageLines(ticket_, GoalListLines());
}

void GoalsPage::StoreGoalList() {
  FollowRows();
  ctx_.Store().EndPage(std::exchange(ticket_, 0));
}

void GoalsPage::LoadUserGoals() {
  // The loaded goals go above any rows already present, in the order of the store. While the
  // page is shown, the rows are the store's page lines. Rows the list kept after another page
  // started (the page was left for one that sent the person back) have joined the others
  // since, at the end: they come back from there, once.
  ProfileStore &store = ctx_.Store();
  const bool holding = ticket_ != 0 && store.OpenPage() == ticket_;
  const QList<GoalRow> rows = holding ? TakeGoalRows(store) + rows_->Rows() : TakeGoalRows(store);
  ticket_ = store.StartPage(ticket_);
  EmptyGoalLists();
  for (const GoalRow &row : rows)
    rows_->Append(row);
  FollowRows();
}

// --- Page protocol --------------------------------------------------------------------------

void GoalsPage::TabSheet1Show() {
  host_.SetUserBoxEnabled(true);
  const QString active = ctx_.ActiveGoal();
  if (!active.isEmpty())
    SetGoalButtonsEnabled(true);
  LoadUserGoals();
  // The active goal is selected again; with two rows of that text, the upper one.
  int row = -1;
  for (int i = 0; i < GoalCount() && !active.isEmpty(); ++i) {
    if (GoalText(i) == active) {
      row = i;
      break;
    }
  }
  SelectRow(row);
}

void GoalsPage::TabSheet1Hide() {
  if (ctx_.returnToGoals) {
    // Another page turned the user back: the goals stay in the list, nothing is written.
    host_.ShowPage(0);
    return;
  }
  host_.SetUserBoxEnabled(false);
  // The goals join the other lines at the end, where the file has them already.
  StoreGoalList();
  EmptyGoalLists();
  ctx_.SaveProfile();
}

// --- Commands -------------------------------------------------------------------------------

bool GoalsPage::AcceptGoalText(const QString &text) {
  if (!AcceptProfileText(text, ctx_))
    return false;
  if (text.contains(u']')) {
    ShowMessage(ctx_.dialogs, ctx_.language.LanguageCode, Msg::BracketNotAllowed);
    return false;
  }
  return true;
}

void GoalsPage::Button2Click() {
  if (!Button2->isEnabled())
    return; // no profile loaded
  if (GoalCount() >= kMaxGoals) {
    ShowMessage(ctx_.dialogs, ctx_.language.LanguageCode, Msg::GoalLimit);
    return;
  }
  const QString goal = Memo4->text();
  if (goal.isEmpty() || !AcceptGoalText(goal))
    return;
  rows_->Append({goal, QString()});
  FollowRows();
  EmptyField(Memo4);
  ctx_.CommandDone(StepAction::InsertGoal, goal, goal, goal);
  // The focus stays here for the next goal; a screen reader hears what became of this one.
  Memo4->setAccessibleDescription(
      GoalAddedFeedback(ctx_.language.LanguageCode, goal, GoalCount(), GoalCount()));
}

void GoalsPage::SelectGoal(int row) {
  if (row < 0 || row >= GoalCount())
    return;
  ctx_.returnToGoals = false;
  SetGoalButtonsEnabled(true);
  host_.SetSelectedGoalPrintEnabled(true);
  ctx_.SetActiveGoal(GoalText(row));
  SelectRow(row);
}

bool GoalsPage::SelectGoalNamed(const QString &goal) {
  const int row = int(GoalTexts().indexOf(goal));
  if (row < 0)
    return false;
  SelectGoal(row);
  return true;
}

void GoalsPage::ListBox1Click() {
  SelectGoal(ListBox1->currentRow());
}

void GoalsPage::ListBox2Click() {
  SelectGoal(ListBox2->currentRow());
}

void GoalsPage::MoveSelected(int delta) {
  const int from = SelectedRow();
  const int to = from + delta;
  if (from < 0 || to < 0 || to >= GoalCount())
    return;
  rows_->Move(from, to);
  FollowRows();
  SelectRow(to);
  ctx_.CommandDone(StepAction::MoveGoal, GoalText(to), GoalText(to), GoalText(to));
  // The keyboard follows the goal, so the next Ctrl+Up moves it on and a screen reader reads
  // it at its new place. The priority list keeps the focus when the move started there.
  QListWidget *list = ListBox2->hasFocus() ? ListBox2 : ListBox1;
  list->setFocus(Qt::OtherFocusReason);
  list->scrollToItem(list->item(to));
}

void GoalsPage::UpBtnClick() {
  MoveSelected(-1);
}

void GoalsPage::DownBtnClick() {
  MoveSelected(+1);
}

void GoalsPage::EditBtnClick() {
  const int row = SelectedRow();
  if (row < 0)
    return;
  const QString oldGoal = GoalText(row);
  // A goal is one line: a pasted text keeps its first, as in the entry field.
  const QString newGoal =
      FirstLine(AskInput(ctx_.dialogs, ctx_.language.LanguageCode, Msg::GoalEditor, oldGoal));
  // An empty text would give the goal's records the key "[]", which belongs to no goal, and
  // they would be lost: it counts as Cancel.
  if (newGoal == oldGoal || newGoal.isEmpty())
    return; // cancelled, or the same text: nothing changes, nothing is saved
  if (!AcceptGoalText(newGoal))
    return;
  rows_->Rename(row, newGoal);
  FollowRows();
  ctx_.SetActiveGoal(newGoal);
  RenameGoalRecords(ctx_.Store(), oldGoal, newGoal);
  ctx_.SaveProfile();
  ctx_.CommandDone(StepAction::RenameGoal, newGoal, oldGoal, oldGoal);
}

void GoalsPage::DeleteFromList() {
  const int row = SelectedRow();
  if (row < 0 || !DeleteBtn->isEnabled())
    return;
  if (!DeleteGoal(row))
    return;
  // Deleted from the list: the keyboard stays there, on the goal that took the row's place.
  if (GoalCount() == 0) {
    Memo4->setFocus(Qt::OtherFocusReason);
    return;
  }
  const int next = qMin(row, GoalCount() - 1);
  ListBox1->setFocus(Qt::OtherFocusReason);
  rows_->SetCurrent(next);
}

void GoalsPage::DeleteBtnClick() {
  const int row = SelectedRow();
  if (row < 0)
    return;
  DeleteGoal(row);
}

bool GoalsPage::DeleteGoal(int row) {
  if (!AskYes(ctx_.dialogs, ctx_.language.LanguageCode, Msg::DeleteItem))
    return false;
  const QString goal = GoalText(row);
  DeleteGoalRecords(ctx_.Store(), goal);
  RemoveRow(row);
  // The row is gone before the save, so the file never shows the goal without its records.
  ctx_.SaveProfile();
  ctx_.CommandDone(StepAction::DeleteGoal, goal, goal, goal);
  SetGoalButtonsEnabled(false);
  host_.SetSelectedGoalPrintEnabled(false);
  ctx_.SetActiveGoal(QString());
  const QString feedback = GoalDeletedFeedback(ctx_.language.LanguageCode, goal);
  Memo4->setAccessibleDescription(feedback);
  ListBox1->setAccessibleDescription(feedback);
  Memo4->setFocus();
  return true;
}

void GoalsPage::RemoveRow(int row) {
  rows_->Remove(row);
  FollowRows();
  ClearSelection();
}

void GoalsPage::Button1Click() {
  if (SelectedRow() < 0)
    return;
  host_.ShowPage(3);
}

void GoalsPage::GABtnClick() {
  // Only the chosen goal can be achieved: after a user switch the button may still be enabled
  // while the active goal names a goal of the previous user, and no row is selected.
  const int row = SelectedRow();
  const QString goal = ctx_.ActiveGoal();
  if (row < 0 || goal.isEmpty() || GoalText(row) != goal)
    return;
  ctx_.SetActiveGoal(QString());
  RemoveRow(row);
  ProfileStore &store = ctx_.Store();
  store.AppendLine(CompletionLine(goal, DateOnlyText(ctx_.clock())));
  ShowMessage(ctx_.dialogs, ctx_.language.LanguageCode, Msg::GoalAchieved);
  // The completion line just appended begins with "[O]", so the walk leaves it as it is.
  ArchiveGoalRecords(store, goal);
  ctx_.CommandDone(StepAction::AchieveGoal, goal, goal, goal);
  Memo4->setFocus();
  SetGoalButtonsEnabled(false);
}

void GoalsPage::CheckListBoxClickCheck(int column, int row) {
  if (row < 0 || row >= GoalCount() || column < 1 || column > kMarkColumns)
    return;
  rows_->FollowMark(column - 1, row);
  FollowRows();
  SelectRow(row);
  ctx_.SetActiveGoal(GoalText(row));
  ctx_.returnToGoals = false;
  ctx_.CommandDone(StepAction::MarkGoal, GoalText(row), GoalText(row));
}

// --- SMART help -----------------------------------------------------------------------------

void GoalsPage::HideHelpOfOtherLanguages() {
  help_->HideOtherLanguages();
}

QPlainTextEdit *GoalsPage::ShownHelp() const {
  return help_->Shown();
}

void GoalsPage::LetterClick(int letter) {
  help_->Open(letter);
}

// --- States ---------------------------------------------------------------------------------

void GoalsPage::SetGoalButtonsEnabled(bool enabled) {
  for (QWidget *button : {static_cast<QWidget *>(UpBtn), static_cast<QWidget *>(DownBtn),
                          static_cast<QWidget *>(EditBtn), static_cast<QWidget *>(DeleteBtn),
                          static_cast<QWidget *>(GABtn), static_cast<QWidget *>(Button1)})
    button->setEnabled(enabled);
}

void GoalsPage::ClearEntryField() {
  EmptyField(Memo4);
}

void GoalsPage::FocusEntryField() {
  Memo4->setFocus();
}

void GoalsPage::SetGoalListEnabled(bool enabled) {
  ListBox1->setEnabled(enabled);
}

void GoalsPage::SetProfileLoaded(bool loaded) {
  // Goals typed with no profile loaded could never be saved: the entry and its button wait for
  // a user, and the entry says so.
  Memo4->setEnabled(loaded);
  Button2->setEnabled(loaded);
  ListBox1->setEnabled(loaded);
  ShowEntryHint();
}

void GoalsPage::ShowEntryHint() {
  Memo4->setPlaceholderText(Memo4->isEnabled() ? QString()
                                               : NoUserEntryHint(ctx_.language.LanguageCode));
}

} // namespace aimwright
