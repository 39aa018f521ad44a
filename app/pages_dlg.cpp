#include "app/pages_dlg.h"

#include <algorithm>

#include <QAbstractItemView>
#include <QAction>
#include <QCloseEvent>
#include <QDir>
#include <QFileInfo>
#include <QFocusEvent>
#include <QGuiApplication>
#include <QHBoxLayout>
#include <QHash>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QMenuBar>
#include <QScreen>
#include <QShortcut>
#include <QPalette>
#include <QTabBar>
#include <QTimer>
#include <QVBoxLayout>

#include "app/about_box.h"
#include "app/page_control.h"
#include "app/progress_loader.h"
#include "i18n/export_texts.h"
#include "i18n/progress_texts.h"
#include "i18n/restore_texts.h"
#include "pages/goals/goals_page.h"
#include "profile/settings_file.h"
#include "ui/access_key_label.h"
#include "ui/choice_box.h"
#include "ui/focus_ring.h"
#include "ui/message_boxes.h"
#include "ui/sorted_combo.h"
#include "ui/text_scale.h"

// The resources (help texts, pictures) live in a static library: make sure they are linked.
static void InitResources() {
  Q_INIT_RESOURCE(resources);
}

namespace aimwright {

namespace {

constexpr int kClientWidth = 688;
constexpr int kClientHeight = 446;
constexpr int kTopBarHeight = 38;
constexpr int kMargin = 5;

QAction *AddItem(QMenu *menu, const char *name, const QString &caption, bool enabled = true) {
  QAction *action = menu->addAction(caption);
  action->setObjectName(QString::fromLatin1(name));
  action->setEnabled(enabled);
  return action;
}

QMenu *AddMenu(QMenuBar *bar, const char *name, const QString &caption) {
  QMenu *menu = bar->addMenu(caption);
  menu->setObjectName(QString::fromLatin1(name));
  menu->menuAction()->setObjectName(QString::fromLatin1(name) + QStringLiteral("Action"));
  return menu;
}

} // namespace

TPagesDlg::TPagesDlg(const QString &dataDir, Dialogs &dialogs, Clock today, QWidget *parent)
    : QMainWindow(parent), ctx_(dataDir, dialogs, std::move(today)) {
  InitResources();
  ctx_.reloadProfile = [this] { QTimer::singleShot(0, this, &TPagesDlg::ReloadProfile); };
  ctx_.session.storeReplaced = [this] { ShowReplacedStore(); };
  setObjectName(QStringLiteral("PagesDlg"));
  windowCaption_ = QStringLiteral("Aimwright");
  setWindowTitle(windowCaption_);
  ctx_.session.savesHeldBackChanged = [this] { ShowSavesHeldBack(); };
  // Fixed frame: title, system menu, minimise and close; no maximise, no resizing.
  setWindowFlags(Qt::Window | Qt::CustomizeWindowHint | Qt::WindowTitleHint |
                 Qt::WindowSystemMenuHint | Qt::WindowMinimizeButtonHint |
                 Qt::WindowCloseButtonHint);

  // A large desktop font makes the whole window larger, so nothing is cut off.
  const double s = ctx_.textScale = TextScaleFor(font());
  auto *client = new QWidget(this);
  client->setObjectName(QStringLiteral("Panel1"));
  client->setFixedSize(Scaled(kClientWidth, s), Scaled(kClientHeight, s));
  auto *layout = new QVBoxLayout(client);
  layout->setContentsMargins(kMargin, kMargin, kMargin, kMargin);
  layout->setSpacing(0);
  auto *bar = new QWidget(client);
  bar->setFixedHeight(Scaled(kTopBarHeight, s));
  BuildTopBar(bar);
  layout->addWidget(bar);
  PageControl1 = new PageControl(client);
  PageControl1->setObjectName(QStringLiteral("PageControl1"));
  layout->addWidget(PageControl1, 1);
  setCentralWidget(client);

  // Before the first page is made: it is brought up to date through it.
  LanguageHost &languageHost = *this;
  language_ = std::make_unique<LanguageSwitch>(ctx_, *this, languageHost, *this, *PageControl1,
                                               *UserBox, *Label20, *Edit3, *Label3);
  BuildPages();
  BuildMenus();
  UserBoxHost &userBoxHost = *this;
  users_ = std::make_unique<UserSwitch>(ctx_, *this, userBoxHost, *UserBox, *StartHereLbl,
                                        *PrintGoalsCriticalTasks1);
  new FocusRing(this);
  setFixedSize(client->width(), client->height() + menuBar()->sizeHint().height());

  connect(PageControl1, &PageControl::userChanged, this, &TPagesDlg::PageControl1Change);
  FormCreate();
}

TPagesDlg::~TPagesDlg() {
  // The door is taken down after this body: it must not call back into the window then.
  ctx_.session.savesHeldBackChanged = nullptr;
}

void TPagesDlg::BuildTopBar(QWidget *bar) {
  auto *row = new QHBoxLayout(bar);
  row->setContentsMargins(4, 0, 4, 0);
  row->setSpacing(6);

  // Alt+U takes the keyboard to the user box; the label shows its letter.
  Label20 = new AccessKeyLabel(QStringLiteral("User:"), u'U', bar);
  Label20->setObjectName(QStringLiteral("Label20"));
  UserBox = new ChoiceBox(bar);
  UserBox->setObjectName(QStringLiteral("UserBox"));
  UserBox->setMinimumWidth(Scaled(170, ctx_.textScale));
  // A tab stop before the page (Shift+Tab from the goal field reaches it); Alt+U takes the
  // keyboard to it with its list open, where the arrows move and Enter chooses.
  UserBox->setFocusPolicy(Qt::StrongFocus);
  Label20->setBuddy(UserBox);
  auto *toUserBox = new QShortcut(QKeySequence(Qt::ALT | Qt::Key_U), this);
  connect(toUserBox, &QShortcut::activated, this, [this] {
    if (!UserBox->isEnabled())
      return;
    UserBox->setFocus(Qt::ShortcutFocusReason);
    UserBox->showPopup();
  });

  StartHereLbl = new QLabel(QStringLiteral("<--Start Here"), bar);
  StartHereLbl->setObjectName(QStringLiteral("StartHereLbl"));
  QFont bold = StartHereLbl->font();
  bold.setBold(true);
  StartHereLbl->setFont(bold);
  // Blue by its palette: a style sheet would bring the style sheet machinery into the start.
  QPalette blue = StartHereLbl->palette();
  blue.setColor(QPalette::WindowText, Qt::blue);
  StartHereLbl->setPalette(blue);
  StartHereLbl->setVisible(false);

  Label3 = new QLabel(QStringLiteral("Active Goal:"), bar);
  Label3->setObjectName(QStringLiteral("Label3"));
  Edit3 = new QLineEdit(bar);
  Edit3->setObjectName(QStringLiteral("Edit3"));
  Edit3->setReadOnly(true);
  Edit3->setFocusPolicy(Qt::ClickFocus); // not a tab stop
  Label3->setBuddy(Edit3);
  ctx_.activeGoalField = Edit3;
  connect(Edit3, &QLineEdit::textChanged, this, &TPagesDlg::Edit3Change);
  // Choosing an entry from the open list, with the mouse or Enter (once per choice, however
  // many times the list reports it); leaving the box.
  connect(UserBox, &ChoiceBox::chosen, this, &TPagesDlg::UserBoxClick);
  UserBox->installEventFilter(this);

  row->addWidget(Label20);
  row->addWidget(UserBox);
  row->addWidget(StartHereLbl);
  row->addStretch(1);
  row->addWidget(Label3);
  row->addWidget(Edit3, 2);
}

void TPagesDlg::BuildMenus() {
  QMenuBar *bar = menuBar();
  bar->setObjectName(QStringLiteral("MainMenu1"));

  File1 = AddMenu(bar, "File1", QStringLiteral("&File"));
  Print1 = AddItem(File1, "Print1", QStringLiteral("&Print Goals"));
  PrintSelectedGoalandCriticalTasks1 =
      AddItem(File1, "PrintSelectedGoalandCriticalTasks1",
              QStringLiteral("Print &Selected Goal and Critical Tasks"), false);
  PrintGoalsCriticalTasks1 = AddItem(File1, "PrintGoalsCriticalTasks1",
                                     QStringLiteral("Print All Goals && &Critical Tasks"));
  // Nothing to export before a user is chosen.
  Export1 = AddItem(File1, "Export1", ExportTextsFor(QString()).command, false);
  RestoreBackup1 = AddItem(File1, "RestoreBackup1", RestoreTextsFor(QString()).command);
  Exit1 = AddItem(File1, "Exit1", QStringLiteral("E&xit"));
  connect(File1, &QMenu::aboutToShow, this, &TPagesDlg::File1Click);
  connect(File1, &QMenu::aboutToShow, this, &TPagesDlg::CaptionFileCommands);
  File1->setToolTipsVisible(true);
  connect(Export1, &QAction::triggered, this, &TPagesDlg::Export1Click);
  connect(RestoreBackup1, &QAction::triggered, this, &TPagesDlg::RestoreBackup1Click);
  connect(Exit1, &QAction::triggered, this, &TPagesDlg::Exit1Click);
  connect(Print1, &QAction::triggered, this, &TPagesDlg::Print1Click);
  connect(PrintSelectedGoalandCriticalTasks1, &QAction::triggered, this,
          &TPagesDlg::PrintSelectedGoalandCriticalTasks1Click);
  connect(PrintGoalsCriticalTasks1, &QAction::triggered, this,
          &TPagesDlg::PrintGoalsCriticalTasks1Click);

  Edit2 = AddMenu(bar, "Edit2", QStringLiteral("&Edit"));
  BuildUndoCommands();
  DeleteUser = AddItem(Edit2, "DeleteUser", QStringLiteral("&Delete User"), false);
  DeleteProfiles = AddItem(Edit2, "DeleteProfiles", QStringLiteral("&Clear ALL Profiles"));
  SelectGoalAchievedTheme1 = AddItem(Edit2, "SelectGoalAchievedTheme1",
                                     QStringLiteral("Select Goal Achieved Theme"), false);
  SelectGoalAchievedTheme1->setVisible(false);
  connect(Edit2, &QMenu::aboutToShow, this, &TPagesDlg::Edit2Click);
  connect(DeleteUser, &QAction::triggered, this, &TPagesDlg::DeleteUserClick);
  connect(DeleteProfiles, &QAction::triggered, this, &TPagesDlg::DeleteProfilesClick);

  const ProgressTexts progressTexts = ProgressTextsFor(QString());
  View1 = AddMenu(bar, "View1", progressTexts.viewMenu);
  Progress1 = AddItem(View1, "Progress1", progressTexts.command);
  connect(Progress1, &QAction::triggered, this, &TPagesDlg::Progress1Click);

  Language1 = AddMenu(bar, "Language1", QStringLiteral("Language"));
  English1 = AddItem(Language1, "English1", QStringLiteral("English"));
  French1 = AddItem(Language1, "French1", QStringLiteral("French"));
  Spanish1 = AddItem(Language1, "Spanish1", QStringLiteral("Spanish"), false);
  Spanish1->setVisible(false);
  // The language captions carry no access letter, and they must stay exactly as they are; the
  // keys are given here instead: Alt+L opens the menu, the first letter of an entry chooses it.
  auto *toLanguages = new QShortcut(QKeySequence(Qt::ALT | Qt::Key_L), this);
  connect(toLanguages, &QShortcut::activated, this,
          [this, bar] { bar->setActiveAction(Language1->menuAction()); });
  Language1->installEventFilter(this);
  connect(English1, &QAction::triggered, this, &TPagesDlg::English1Click);
  connect(French1, &QAction::triggered, this, &TPagesDlg::French1Click);
  connect(Spanish1, &QAction::triggered, this, &TPagesDlg::Spanish1Click);

  Help1 = AddMenu(bar, "Help1", QStringLiteral("&Help"));
  AboutAimwright1 = AddItem(Help1, "AboutAimwright1", QStringLiteral("&About Aimwright"));
  connect(AboutAimwright1, &QAction::triggered, this, &TPagesDlg::AboutAimwright1Click);
}

bool TPagesDlg::LanguageMenuKey(const QKeyEvent *key) {
  if (key->modifiers() & ~Qt::ShiftModifier || key->text().size() != 1 ||
      !key->text().at(0).isLetter())
    return false;
  const QString letter = key->text();
  for (QAction *action : Language1->actions()) {
    const QString caption = action->text().remove(u'&');
    if (action->isVisible() && action->isEnabled() &&
        caption.startsWith(letter, Qt::CaseInsensitive)) {
      Language1->hide();
      action->trigger();
      return true;
    }
  }
  return false;
}

void TPagesDlg::FormCreate() {
  firstActivation_ = true;
}

void TPagesDlg::FormActivate() {
  if (!firstActivation_)
    return;
  // 1. One time only; the next page change returns to the Goals page.
  firstActivation_ = false;
  // What the backups held before this run writes anything (the clock check of deleted users).
  ctx_.session.NoteBackupsAtStart();
  ctx_.returnToGoals = true;
  ctx_.smartHelpState = 0;

  // 2. The target date picker starts at today.
  ShowTodayInPicker();

  // 3-4. Data directory (created on the first run) and the language code.
  const StartupSettings settings = PrepareDataDirectoryAndSettings(ctx_.dataDir);
  if (settings.firstRun) {
    StartHereLbl->setVisible(true);
    StartHereLbl->setText(QStringLiteral("<-- START HERE"));
  }
  ctx_.language.LanguageCode = settings.languageCode;

  // 5. Apply the language by its menu command; a disabled command does nothing.
  if (ctx_.language.LanguageCode == QLatin1String("E"))
    English1->trigger();
  if (ctx_.language.LanguageCode == QLatin1String("F"))
    French1->trigger();
  if (ctx_.language.LanguageCode == QLatin1String("S"))
    Spanish1->trigger();
  // The code "S" runs no switch, yet its boxes speak Spanish: so do Qt's words and what a screen
  // reader hears.
  language_->SpeakLanguage();

  // 6. The create-a-user entry, then one entry per profile file, each at its sorted place.
  users_->AddNewUserEntry();
  for (const QString &user : ctx_.session.ListUsers())
    InsertSorted(UserBox, user);

  // 7. The product web address printed on reports.
  ctx_.productWebAddress = QString::fromLatin1(kProductWebAddress);

  // 8. No goals before a user is chosen, and no goal can be typed until then.
  Goals()->EmptyGoalLists();
  Goals()->SetProfileLoaded(false);

  // 9. No user chosen yet: the box shows the prompt.
  UserBox->setCurrentIndex(-1);
  UserBox->SetPrompt(ctx_.language.UserPrompt);

  // From here on a change reaches the disk within seconds, not only at the moments that save.
  ctx_.autosave->Start();

  // 10-11. Goals page up; no other page until a user is chosen.
  PageControl1Change();
  PageControl1->setEnabled(false);
  users_->KeepKeyboardForUsers();

  // Problems with the data directory or the settings file: say so, keep running.
  const QString &code = ctx_.language.LanguageCode;
  if (!settings.dataDirError.isEmpty())
    ShowMessage(ctx_.dialogs, code, Msg::DataFolderNotCreated,
                {QDir::toNativeSeparators(ctx_.dataDir), settings.dataDirError});
  if (settings.settingsTooLarge)
    ShowMessage(ctx_.dialogs, code, Msg::SettingsTooLarge,
                {QDir::toNativeSeparators(ctx_.dataDir + QLatin1String(kSettingsFileName)),
                 QString::number(kMaxReadFileMiB)});
  for (const FileResult &write : settings.errors)
    ShowFileError(ctx_.dialogs, code, Msg::FileNotSaved, write);
}

void TPagesDlg::PageControl1Change() {
  if (!ctx_.returnToGoals)
    return;
  PageControl1->ShowPage(0);
  ctx_.returnToGoals = false;
}

bool TPagesDlg::RequireActiveGoal() {
  if (!ctx_.ActiveGoal().isEmpty()) {
    ctx_.returnToGoals = false;
    return true;
  }
  ctx_.returnToGoals = true;
  PageControl1->ShowPage(0);
  ShowMessage(ctx_.dialogs, ctx_.language.LanguageCode, Msg::ActiveGoalMissing);
  PageControl1Change();
  return false;
}

void TPagesDlg::Edit3Change() {
  ctx_.rememberedSession.clear();
  language_->DescribeActiveGoal();
}

void TPagesDlg::CaptionFileCommands() {
  const QString &code = ctx_.language.LanguageCode;
  RestoreBackup1->setText(RestoreTextsFor(code).command);
  const ExportTexts texts = ExportTextsFor(code);
  Export1->setText(texts.command);
  Export1->setEnabled(ctx_.ProfileLoaded());
  // The menu shows only tips set on purpose: this one says why the command waits.
  Export1->setToolTip(ctx_.ProfileLoaded() ? QString() : texts.noUser);
  const ProgressTexts progressTexts = ProgressTextsFor(code);
  View1->setTitle(progressTexts.viewMenu);
  Progress1->setText(progressTexts.command);
  if (progress_)
    QMetaObject::invokeMethod(progress_, "LookForChange");
}

void TPagesDlg::Progress1Click() {
  if (!progress_) {
    const ProgressMakerLoad load = LoadProgressWindowMaker();
    if (!load.maker) {
      const ProgressTexts texts = ProgressTextsFor(ctx_.language.LanguageCode);
      ctx_.dialogs.Notice(texts.cannotOpen.arg(load.error), texts.noUser, Dialogs::Icon::Error);
      return;
    }
    progress_ = load.maker(ctx_, this);
    // Beside the main window where it does not cover the pages: on its right, else on its
    // left, else as far right as the screen lets it stand.
    const QRect frame = frameGeometry();
    const QRect screen = this->screen() ? this->screen()->availableGeometry() : frame;
    // Its frame is not known before it is shown: the main window's stands in for it.
    const QSize decoration = frame.size() - this->size();
    const QSize size = (progress_->size() + decoration).boundedTo(screen.size());
    progress_->resize(size - decoration);
    int x = frame.right() + 1;
    if (x + size.width() - 1 > screen.right())
      x = frame.left() - size.width() >= screen.left() ? frame.left() - size.width()
                                                       : screen.right() - size.width() + 1;
    const int y = std::clamp(frame.top(), screen.top(),
                             std::max(screen.top(), screen.bottom() - size.height() + 1));
    progress_->move(x, y);
  }
  QMetaObject::invokeMethod(progress_, "Refresh");
  progress_->show();
  progress_->raise();
  progress_->activateWindow();
}

void TPagesDlg::Edit2Click() {
  // Only a user's own entry can be deleted.
  DeleteUser->setEnabled(users_->OwnEntryChosen());
}

void TPagesDlg::Exit1Click() {
  close();
}

bool TPagesDlg::FormClose() {
  // 1. The settings file, whether or not a user is chosen. A failure here is reported and the
  // profile is still saved. Without a data folder there is nowhere to write it, and the first
  // activation has said why.
  if (QFileInfo(ctx_.dataDir).isDir()) {
    if (FileResult written = WriteSettingsFile(ctx_.dataDir + QLatin1String(kSettingsFileName),
                                               ctx_.language.LanguageCode);
        !written)
      ShowFileError(ctx_.dialogs, ctx_.language.LanguageCode, Msg::FileNotSaved, written);
  }

  // 2. The loaded profile with what the shown page holds. Whether one is loaded is known from
  // the profile itself: the user box may show an empty prompt while a user is loaded.
  if (!ctx_.ProfileLoaded())
    return true;
  enum { kTryAgain, kCloseWithoutSaving, kStayOpen };
  for (;;) {
    // The save writes the pages' lines without moving them, so after a failure the window is
    // exactly as it was. A file changed on disk meanwhile is not overwritten unasked; cancel or
    // reload keep the window open.
    const SaveOutcome saved = ctx_.session.Save(SaveReason::Close);
    if (saved.Ok()) {
      ctx_.ShowSaveOutcome(saved, SaveReason::Close);
      // The shown page's lines join the others, as leaving the page would.
      ctx_.Store().EndPage(ctx_.Store().OpenPage());
      return true;
    }
    if (saved.status == SaveOutcome::Status::HeldBack)
      return false;
    const QString path = QDir::toNativeSeparators(ctx_.session.Path());
    const QString why = saved.status == SaveOutcome::Status::TooLarge ? ctx_.TooLargeText(saved)
                                                                      : saved.write.reason;
    const int choice = AskChoice(ctx_.dialogs, ctx_.language.LanguageCode, Msg::CloseSaveFailed,
                                 {ctx_.CurrentUser(), path, why}, kTryAgain, kStayOpen);
    if (choice == kStayOpen)
      return false;
    if (choice == kCloseWithoutSaving) {
      const qsizetype lost = ctx_.session.LinesNotOnDisk();
      if (AskYes(ctx_.dialogs, ctx_.language.LanguageCode, Msg::CloseWithoutSaving,
                 {QString::number(lost), ctx_.CurrentUser(), path}))
        return true;
    }
  }
}

QString TPagesDlg::UserBoxText() const {
  return UserBox->ShownText();
}

// --- The user box and the language switch, under the handlers' own names ----------------------

void TPagesDlg::UserBoxClick() {
  users_->UserBoxClick();
}

void TPagesDlg::UserBoxExit() {
  users_->UserBoxExit();
}

void TPagesDlg::DeleteUserClick() {
  users_->DeleteUserClick();
}

void TPagesDlg::DeleteProfilesClick() {
  users_->DeleteProfilesClick();
}

void TPagesDlg::RepairUserBox() {
  users_->RepairUserBox();
}

void TPagesDlg::English1Click() {
  language_->SwitchLanguage(QStringLiteral("E"));
}

void TPagesDlg::French1Click() {
  language_->SwitchLanguage(QStringLiteral("F"));
}

void TPagesDlg::Spanish1Click() {
  language_->SwitchLanguage(QStringLiteral("S"));
}

void TPagesDlg::SetWindowCaption(const QString &caption) {
  windowCaption_ = caption;
  ShowWindowTitle();
}

void TPagesDlg::AboutAimwright1Click() {
  TAboutBox *box = AboutBox();
  if (const QScreen *s = screen()) {
    const QRect area = s->availableGeometry();
    box->move(area.center() - box->rect().center());
  }
  box->exec();
}

// --- What pages may ask of the window ---------------------------------------------------------

void TPagesDlg::ShowPage(int index) {
  PageControl1->ShowPage(index);
}

void TPagesDlg::SetUserBoxEnabled(bool enabled) {
  // A disabled box hands the keyboard to the next control, which would be a field of the new
  // page, and a field that needs an active goal would send the person back: the keyboard goes
  // to the tabs instead, as for any page change.
  if (!enabled && UserBox->hasFocus())
    PageControl1->TabBar()->setFocus(Qt::OtherFocusReason);
  UserBox->setEnabled(enabled);
}

bool TPagesDlg::eventFilter(QObject *watched, QEvent *e) {
  if (watched == Language1 && e->type() == QEvent::KeyPress)
    return LanguageMenuKey(static_cast<QKeyEvent *>(e));
  if (watched != UserBox)
    return QMainWindow::eventFilter(watched, e);
  // Opening the box's own list moves the focus into it, and a box or another window takes it
  // for a while; none of that is leaving the box. (Its keys are the box's own: ChoiceBox.)
  if (e->type() == QEvent::FocusOut) {
    const auto reason = static_cast<QFocusEvent *>(e)->reason();
    if (reason != Qt::PopupFocusReason && reason != Qt::ActiveWindowFocusReason)
      UserBoxExit();
  }
  return QMainWindow::eventFilter(watched, e);
}

bool TPagesDlg::event(QEvent *e) {
  if (e->type() == QEvent::WindowActivate)
    FormActivate();
  return QMainWindow::event(e);
}

void TPagesDlg::showEvent(QShowEvent *e) {
  QMainWindow::showEvent(e);
  if (!centred_) {
    centred_ = true;
    CentreOnScreen();
  }
  // Without a window manager the window may never be activated; the first show counts then.
  QTimer::singleShot(0, this, &TPagesDlg::FormActivate);
}

void TPagesDlg::closeEvent(QCloseEvent *e) {
  if (FormClose()) {
    ctx_.autosave->Stop();
    ctx_.session.Close(); // closed: another copy may open the profile now
    e->accept();
  } else {
    e->ignore();
  }
}

void TPagesDlg::CentreOnScreen() {
  if (const QScreen *s = screen() ? screen() : QGuiApplication::primaryScreen()) {
    const QRect area = s->availableGeometry();
    move(area.center() - QPoint(frameGeometry().width() / 2, frameGeometry().height() / 2));
  }
}

} // namespace aimwright
