#include "pages/mastermind/mastermind_page.h"

#include <QAbstractItemView>
#include <QCheckBox>
#include <QComboBox>
#include <QEvent>
#include <QFocusEvent>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QScopedValueRollback>
#include <QTimer>
#include <QToolButton>

#include <utility>

#include "i18n/language.h"
#include "i18n/spoken_words.h"
#include "ui/choice_box.h"
#include "ui/glyphs.h"
#include "ui/legend.h"
#include "ui/mark_column.h"
#include "ui/message_boxes.h"
#include "ui/sorted_combo.h"
#include "ui/text_guard.h"
#include "ui/text_scale.h"

namespace aimwright {

namespace {

// Marks the session box's create entry.
constexpr int kCreateEntryRole = Qt::UserRole + 1;

QLabel *MakeLabel(QWidget *parent, const char *name, const QString &caption, QRect place) {
  auto *label = new QLabel(caption, parent);
  label->setObjectName(QString::fromLatin1(name));
  label->setGeometry(place);
  return label;
}

QPushButton *MakeButton(QWidget *parent, const char *name, const QString &caption, QRect place) {
  auto *button = new QPushButton(caption, parent);
  button->setObjectName(QString::fromLatin1(name));
  button->setGeometry(place);
  return button;
}

// The create entry and the prompt of every language: a session of such a name would be taken
// for the entry when the names are stored.
bool IsReservedSessionName(const QString &name) {
  for (const QString &code : LanguageCodes()) {
    if (const auto texts = RuntimeTextsFor(code);
        texts && (name == texts->NewSessionEntry || name == texts->SessionPrompt))
      return true;
  }
  return false;
}

} // namespace

MastermindPage::MastermindPage(AppContext &ctx, PageHost &host, QWidget *parent)
    : QWidget(parent), ctx_(ctx), host_(host) {
  constexpr int kListLeft = 12;
  constexpr int kListWidth = 480;
  constexpr int kListTop = 128;
  constexpr int kListHeight = 170;
  constexpr int kCommandsLeft = kListLeft + kListWidth + 14;

  Label13 =
      MakeLabel(this, "Label13", QStringLiteral("Come up with ideas to help you reach your goal"),
                QRect(12, 8, 600, 18));
  // Two lines high: the French caption is longer than the room left of the session box.
  Label14 = MakeLabel(this, "Label14", QStringLiteral("Mastermind Session Name"),
                      QRect(260, 26, 168, 34));
  Label14->setWordWrap(true);
  // The prompts of the three languages are longer than the box: cut with "…", whole in the
  // tooltip.
  MMName = new ChoiceBox(this);
  MMName->setObjectName(QStringLiteral("MMName"));
  MMName->setGeometry(432, 30, 238, 24); // to the page's right edge
  // Choose or create only: a typed name would be no session the store knows.
  MMName->setEditable(false);
  Label14->setBuddy(MMName);

  Label15 = MakeLabel(this, "Label15", QStringLiteral("New Idea:"), QRect(12, 66, 100, 18));
  MMMemo = new QLineEdit(this);
  MMMemo->setObjectName(QStringLiteral("MMMemo"));
  MMMemo->setGeometry(116, 62, 370, 24);
  Label15->setBuddy(MMMemo);
  GuardProfileText(MMMemo, ctx_);
  MMMemo->installEventFilter(this);
  Button3 =
      MakeButton(this, "Button3", QStringLiteral("Insert Idea"), QRect(kCommandsLeft, 61, 150, 26));
  Button3->setDefault(true);

  SrcLabel = MakeLabel(this, "SrcLabel", QStringLiteral("Ideas List:"), QRect(12, 92, 120, 16));
  // A legend over the tick column: it says what a tick means, nothing reads it.
  CheckBox2 = new Legend(QStringLiteral("Idea Completed"), this);
  CheckBox2->setObjectName(QStringLiteral("CheckBox2"));
  CheckBox2->setGeometry(kListLeft + 3, kListTop - 20, 200, 18);

  // Each idea is a check box to assistive technology, named by its text; only while the list
  // has the keyboard does it report its selection.
  MarkColumn::InstallAccessibility();
  MMCheckList = new MarkColumn(QString(), this);
  MMCheckList->setObjectName(QStringLiteral("MMCheckList"));
  MMCheckList->setGeometry(kListLeft, kListTop, kListWidth, kListHeight);
  MMCheckList->setSelectionMode(QAbstractItemView::SingleSelection);
  MMCheckList->setUniformItemSizes(true);
  SrcLabel->setBuddy(MMCheckList);

  Button4 = MakeButton(this, "Button4", QStringLiteral("Add to Critical 6"),
                       QRect(kCommandsLeft, kListTop, 150, 28));
  Button5 = MakeButton(this, "Button5", QStringLiteral("Idea Completed"),
                       QRect(kCommandsLeft, kListTop + 34, 150, 28));
  MMUpBtn = MakeGlyphButton(this, "MMUpBtn", Glyph::MoveUp);
  MMDownBtn = MakeGlyphButton(this, "MMDownBtn", Glyph::MoveDown);
  MMEditBtn = MakeGlyphButton(this, "MMEditBtn", Glyph::Edit);
  MMDeleteBtn = MakeGlyphButton(this, "MMDeleteBtn", Glyph::Delete);
  int x = kCommandsLeft;
  for (QToolButton *b : {MMUpBtn, MMDownBtn, MMEditBtn, MMDeleteBtn}) {
    b->setGeometry(x, kListTop + 72, 28, 28);
    x += 34;
  }

  Label16 = MakeLabel(this, "Label16",
                      QStringLiteral("Enter a list of at least 20 ways to reach your goal,"),
                      QRect(12, kListTop + kListHeight + 6, 600, 18));
  Label17 = MakeLabel(this, "Label17",
                      QStringLiteral("No Idea is a bad idea, 20 ideas minimum, it can be more."),
                      QRect(12, kListTop + kListHeight + 24, 600, 18));

  // The keyboard reads the page as the eye does: the session, the new idea, the list, the
  // commands beside it.
  QWidget *order[] = {MMName,  MMMemo,  Button3,   MMCheckList, Button4,
                      Button5, MMUpBtn, MMDownBtn, MMEditBtn,   MMDeleteBtn};
  for (std::size_t i = 1; i < std::size(order); ++i)
    setTabOrder(order[i - 1], order[i]);

  ScaleChildGeometry(this, ctx_.textScale);
  NameControls();

  connect(MMName, &ChoiceBox::chosen, this, &MastermindPage::MMNameClick);
  connect(Button3, &QPushButton::clicked, this, &MastermindPage::Button3Click);
  connect(MMMemo, &QLineEdit::returnPressed, this, &MastermindPage::Button3Click);
  connect(MMCheckList, &QListWidget::itemSelectionChanged, this, [this] {
    if (SelectedIdea())
      MMCheckListClick();
  });
  connect(MMCheckList, &QListWidget::itemChanged, this, [this](QListWidgetItem *item) {
    if (!settingItems_)
      MMCheckListClickCheck(item);
  });
  connect(Button4, &QPushButton::clicked, this, &MastermindPage::Button4Click);
  connect(Button5, &QPushButton::clicked, this, &MastermindPage::Button5Click);
  connect(MMUpBtn, &QToolButton::clicked, this, &MastermindPage::MMUpBtnClick);
  connect(MMDownBtn, &QToolButton::clicked, this, &MastermindPage::MMDownBtnClick);
  connect(MMEditBtn, &QToolButton::clicked, this, &MastermindPage::MMEditBtnClick);
  connect(MMDeleteBtn, &QToolButton::clicked, this, &MastermindPage::MMDeleteBtnClick);

  // Whatever changes the idea list (a command, a tick, the program filling it), the store's page
  // lines follow at once.
  QAbstractItemModel *ideas = MMCheckList->model();
  connect(ideas, &QAbstractItemModel::rowsInserted, this, [this] { Follow(); });
  connect(ideas, &QAbstractItemModel::rowsRemoved, this, [this] { Follow(); });
  connect(ideas, &QAbstractItemModel::rowsMoved, this, [this] { Follow(); });
  connect(ideas, &QAbstractItemModel::dataChanged, this, [this] { Follow(); });
  connect(ideas, &QAbstractItemModel::modelReset, this, [this] { Follow(); });
}

MastermindPage::~MastermindPage() {
  // The list and the box go after this; the list empties itself as it goes.
  MMCheckList->model()->disconnect(this);
}

// --- What the page holds ----------------------------------------------------------------------

QStringList MastermindPage::SessionEntries() const {
  QStringList entries;
  entries.reserve(MMName->count());
  for (int i = 0; i < MMName->count(); ++i) {
    if (!IsCreateEntry(i))
      entries.append(MMName->itemText(i));
  }
  return entries;
}

int MastermindPage::SessionIndex(const QString &name) const {
  // The first session of that name, never the create entry, whatever words either bears.
  for (int i = 0; i < MMName->count(); ++i) {
    if (!IsCreateEntry(i) && MMName->itemText(i) == name)
      return i;
  }
  return -1;
}

bool MastermindPage::IsCreateEntry(int index) const {
  return MMName->itemData(index, kCreateEntryRole).toBool();
}

void MastermindPage::AddCreateEntry() {
  const int row = InsertSorted(MMName, ctx_.language.NewSessionEntry);
  MMName->setItemData(row, true, kCreateEntryRole);
}

void MastermindPage::ShowLanguage() {
  const QString shown = SessionBoxText();
  // The create entry speaks the new language where it stands. It is known by its flag, not by
  // its words, so a session that bears another language's create words stays a session.
  for (int i = 0; i < MMName->count(); ++i) {
    if (IsCreateEntry(i))
      MMName->setItemText(i, ctx_.language.NewSessionEntry);
  }
  // No entry chosen (the box shows a prompt) or the empty create entry of the code "S": the new
  // prompt. A chosen session stays chosen, whatever its words.
  const int chosen = MMName->currentIndex();
  if (chosen < 0 || (IsCreateEntry(chosen) && shown.isEmpty()))
    ShowPromptInBox();
}

void MastermindPage::NameControls() {
  // The fields and the list are named by their labels; the picture buttons by their commands.
  const SpokenWords &words = SpokenWordsFor(ctx_.language.LanguageCode);
  MMName->setAccessibleName(SpokenCaption(Label14->text()));
  // Its drop-down list is a list of its own to a screen reader: it says the same name.
  MMName->view()->setAccessibleName(MMName->accessibleName());
  MMName->SetKeyHint(words.sessionKeys);
  MMMemo->setAccessibleName(SpokenCaption(Label15->text()));
  MMCheckList->setAccessibleName(SpokenCaption(SrcLabel->text()));
  const QStringList &commands = words.ideaCommands;
  QToolButton *const buttons[] = {MMUpBtn, MMDownBtn, MMEditBtn, MMDeleteBtn};
  for (int i = 0; i < 4; ++i) {
    buttons[i]->setAccessibleName(commands.at(i));
    buttons[i]->setToolTip(commands.at(i));
  }
}

void MastermindPage::PlaceSessionLabel(int left) {
  // The label ends where the session box begins, whatever its start.
  const int x = Scaled(left, ctx_.textScale);
  Label14->setGeometry(x, Label14->y(), MMName->x() - Scaled(4, ctx_.textScale) - x,
                       Label14->height());
}

QList<IdeaItem> MastermindPage::Ideas() const {
  QList<IdeaItem> items;
  items.reserve(MMCheckList->count());
  for (int i = 0; i < MMCheckList->count(); ++i) {
    const QListWidgetItem *item = MMCheckList->item(i);
    items.append({item->text(), item->checkState() == Qt::Checked});
  }
  return items;
}

QStringList MastermindPage::HeldLines() const {
  const QString goal = ctx_.ActiveGoal();
  if (goal.isEmpty())
    return {};
  QStringList lines = SessionNameLines(goal, SessionEntries());
  if (SessionLoaded())
    lines += SessionIdeaLines(goal, loadedSession_, Ideas());
  return lines;
}

void MastermindPage::Follow() {
  if (filling_)
    return;
  ctx_.Store().SetPageLines(ticket_, HeldLines());
}

void MastermindPage::WriteBack() {
  Follow();
  ctx_.Store().EndPage(std::exchange(ticket_, 0));
  EmptyControls();
}

void MastermindPage::EmptyControls() {
  MMCheckList->clear();
  SetIdeaCommandsEnabled(false);
  MMName->clear();
  ShowPromptInBox();
  loadedSession_.clear();
}

void MastermindPage::ShowPromptInBox() {
  MMName->setCurrentIndex(-1);
  MMName->SetPrompt(ctx_.language.SessionPrompt);
}

QString MastermindPage::SessionBoxText() const {
  return MMName->ShownText();
}

void MastermindPage::ShowIdeas(const QList<IdeaItem> &items) {
  {
    const QScopedValueRollback<bool> quiet(settingItems_, true);
    // The store follows once the list is full, not at each of its items.
    const QScopedValueRollback<bool> filling(filling_, true);
    MMCheckList->clear();
    for (const IdeaItem &idea : items) {
      auto *item = new QListWidgetItem(idea.text);
      item->setFlags(Qt::ItemIsEnabled | Qt::ItemIsSelectable | Qt::ItemIsUserCheckable);
      item->setCheckState(idea.ticked ? Qt::Checked : Qt::Unchecked);
      MMCheckList->addItem(item);
    }
  }
  Follow();
  MMCheckList->setCurrentItem(nullptr);
  // No idea is chosen: nothing to move, edit or delete.
  SetIdeaCommandsEnabled(false);
}

void MastermindPage::PutBackLoadedIdeas() {
  if (SessionLoaded())
    StoreSessionIdeas(ctx_.Store(), ctx_.ActiveGoal(), loadedSession_, Ideas());
  // Emptied before any save, which would write the held ideas a second time.
  MMCheckList->clear();
  SetIdeaCommandsEnabled(false);
}

// --- Showing and hiding -----------------------------------------------------------------------

void MastermindPage::TabSheet4Show() {
  const QString goal = ctx_.ActiveGoal();
  if (goal.isEmpty()) {
    ShowMessage(ctx_.dialogs, ctx_.language.LanguageCode, Msg::ActiveGoalMissing);
    // The page change that brought us here takes the person back to the Goals page.
    ctx_.returnToGoals = true;
    return;
  }
  ctx_.returnToGoals = false;
  EmptyControls();
  // From here until the page is left, its sessions and the loaded session's ideas are the
  // store's page lines.
  ticket_ = ctx_.Store().StartPage(ticket_);
  AddCreateEntry();
  for (const QString &name : ctx_.Store().TakeGoalRecords(Tag::M, goal))
    InsertSorted(MMName, name);
  ShowPromptInBox();
  if (!ctx_.rememberedSession.isEmpty()) {
    MMName->setCurrentIndex(SessionIndex(ctx_.rememberedSession));
    ShowIdeas(LoadSessionIdeas(ctx_.Store(), goal, ctx_.rememberedSession));
    loadedSession_ = ctx_.rememberedSession;
  }
  Follow();
}

void MastermindPage::TabSheet4Hide() {
  if (ctx_.ActiveGoal().isEmpty())
    return;
  ctx_.rememberedSession = loadedSession_;
  WriteBack();
  ctx_.SaveProfile();
}

void MastermindPage::EmptyIdeaEntry() {
  EmptyField(MMMemo);
}

void MastermindPage::ClearAll() {
  EmptyControls();
  EmptyIdeaEntry();
  Button4->setEnabled(false);
  Button5->setEnabled(false);
  SetIdeaCommandsEnabled(false);
}

// --- Sessions ---------------------------------------------------------------------------------

void MastermindPage::SelectLoadedEntry() {
  if (SessionLoaded())
    MMName->setCurrentIndex(SessionIndex(loadedSession_));
  else
    ShowPromptInBox();
}

void MastermindPage::MMNameClick(int index) {
  if (index < 0 || index >= MMName->count())
    return;
  // The create entry first: with the code "S" its text is empty, like "no session loaded".
  if (IsCreateEntry(index)) {
    CreateSession();
    return;
  }
  const QString chosen = MMName->itemText(index);
  if (chosen == loadedSession_)
    return;
  PutBackLoadedIdeas();
  loadedSession_.clear();
  ctx_.SaveProfile();
  ShowIdeas(LoadSessionIdeas(ctx_.Store(), ctx_.ActiveGoal(), chosen));
  loadedSession_ = chosen;
  Follow();
}

void MastermindPage::CreateSession() {
  const QString entry = ctx_.language.NewSessionEntry;
  const QString name =
      AskInput(ctx_.dialogs, ctx_.language.LanguageCode, Msg::NewSessionName, QString(), {entry});
  bool usable = !name.isEmpty() && AcceptProfileText(name, ctx_);
  if (usable && name.contains(u']')) {
    // The session key ends at the first "]": its ideas would be read under another session.
    ShowMessage(ctx_.dialogs, ctx_.language.LanguageCode, Msg::BracketNotAllowed);
    usable = false;
  }
  if (usable && IsReservedSessionName(name)) {
    ShowMessage(ctx_.dialogs, ctx_.language.LanguageCode, Msg::SessionNameReserved);
    usable = false;
  }
  if (!usable) {
    SelectLoadedEntry();
    return;
  }
  PutBackLoadedIdeas();
  InsertSorted(MMName, name);
  MMName->setCurrentIndex(SessionIndex(name));
  loadedSession_ = name;
  Follow();
  ctx_.SaveProfile();
  ctx_.CommandDone(StepAction::CreateSession, name);
  // The keyboard stays on the box, where a screen reader says the new session; Tab goes on to
  // the new-idea field.
}

} // namespace aimwright
