/*
 * Builds the state the pages share and wires the profile session's questions and the autosave to
 * the user's message boxes. The constructor hooks the session's reload and changed-on-disk
 * callbacks, then creates the autosave. The autosave, like SaveProfile for command saves, reports
 * through ShowSaveOutcome. CommandDone turns a finished command into a named step, filling in the
 * page, goal and session from the window's state when they are not given.
 */
#include "ui/app_context.h"

#include <QApplication>
#include <QDir>
#include <QLineEdit>
#include <QLocale>

#include "ui/message_boxes.h"

namespace aimwright {

AppContext::AppContext(QString dataDirectory, Dialogs &dialogBoxes, Clock today)
    : session(dataDirectory, [] { return QDateTime::currentDateTime(); }),
      dataDir(std::move(dataDirectory)), dialogs(dialogBoxes), clock(std::move(today)) {
  // The window's reload hook may not be set yet when the session calls back, so it is checked on
  // every call.
  session.reloadChosen = [this] {
    if (reloadProfile)
      reloadProfile();
  };
  session.askChangedOnDisk = [this](const DiskQuestion &q) {
    enum { kKeepBoth, kReload, kCancel };
    const QString when = QLocale().toString(q.changed.toLocalTime(), QLocale::ShortFormat);
    const int choice = AskChoice(dialogs, language.LanguageCode, Msg::ProfileChangedOnDisk,
                                 {q.user, QDir::toNativeSeparators(q.path), when,
                                  QDir::toNativeSeparators(q.keptPath)},
                                 kKeepBoth, kCancel, Dialogs::Icon::Exclamation);
    // The answer index maps back as 0 to Keep Both, 1 to Reload and anything else to Cancel.
    return choice == kKeepBoth ? DiskChoice::KeepBoth
           : choice == kReload ? DiskChoice::Reload
                               : DiskChoice::Cancel;
  };
  session.askDeleteWithoutCopy = [this](const NoCopyQuestion &q) {
    enum { kKeepUser, kDeleteWithoutCopy };
    // The kept path is named only when it is set and differs from the profile's own path, giving
    // "path: reason"; otherwise the reason stands alone.
    const QString why =
        q.keeping.path.isEmpty() || q.keeping.path == QDir::toNativeSeparators(q.path)
            ? q.keeping.reason
            : q.keeping.path + QStringLiteral(": ") + q.keeping.reason;
    const int choice =
        AskChoice(dialogs, language.LanguageCode, Msg::DeleteWithoutCopy,
                  {q.user, QDir::toNativeSeparators(q.path), why}, kKeepUser, kKeepUser,
                  Dialogs::Icon::Exclamation);
    // Only an explicit delete answer deletes; every other result keeps the user.
    return choice == kDeleteWithoutCopy ? NoCopyChoice::DeleteWithoutCopy
                                        : NoCopyChoice::KeepUser;
  };
  autosave = std::make_unique<Autosave>(session);
  // Only from the event loop itself: a box or a popped-up list may be open in the middle of a
  // command that has made only part of its change.
  autosave->canSaveNow = [] {
    return !QApplication::activeModalWidget() && !QApplication::activePopupWidget();
  };
  autosave->report = [this](const SaveOutcome &outcome) {
    ShowSaveOutcome(outcome, SaveReason::Autosave);
  };
}

AppContext::~AppContext() = default;

QString AppContext::ActiveGoal() const {
  return activeGoalField ? activeGoalField->text() : QString();
}

void AppContext::SetActiveGoal(const QString &goal) {
  if (activeGoalField)
    activeGoalField->setText(goal);
}

void AppContext::CommandDone(StepAction action, const QString &subject, const QString &item,
                             const QString &goal, int page) {
  StepName name{action, subject, {}};
  // Falls back to the window's shown page, or -1 while the window has not set that hook.
  name.place.page = page >= 0 ? page : shownPage ? shownPage() : -1;
  name.place.goal = goal.isEmpty() ? ActiveGoal() : goal;
  name.place.session = rememberedSession;
  name.place.item = item;
  // The Edit menu is told only when Checkpoint returns true.
  if (session.Checkpoint(name) && historyChanged)
    historyChanged();
}

bool AppContext::SaveProfile() {
  const SaveOutcome outcome = session.Save(SaveReason::Command);
  ShowSaveOutcome(outcome, SaveReason::Command);
  return outcome.Ok();
}

namespace {

// The box that says which limit a save would pass, with its words' arguments.
std::pair<Msg, QStringList> TooLargeBox(const ProfileSession &session,
                                        const SaveOutcome &outcome) {
  const QString file = QDir::toNativeSeparators(session.Path());
  if (outcome.TooManyLines())
    return {Msg::SaveTooManyLines,
            {session.User(), file, QString::number(outcome.lines),
             QString::number(kMaxProfileLines)}};
  // Size is given in whole MiB, rounded up: 2097153 bytes plus 0xFFFFF is 3145728, and shifted
  // right by 20 that gives 3.
  return {Msg::SaveTooLarge,
          {session.User(), file, QString::number((outcome.bytes + 0xFFFFF) >> 20),
           QString::number(kMaxReadFileMiB)}};
}

} // namespace

QString AppContext::TooLargeText(const SaveOutcome &outcome) const {
  const auto [id, args] = TooLargeBox(session, outcome);
  const std::optional<BoxText> words = SelectText(language.LanguageCode, id, args);
  return words ? words->text : QString();
}

void AppContext::ShowSaveOutcome(const SaveOutcome &outcome, SaveReason reason) {
  using Status = SaveOutcome::Status;
  // A good or unchanged save forgets the reasons already said, so a later autosave failure is
  // shown again.
  if (outcome.status == Status::Saved || outcome.status == Status::Unchanged)
    autosaveFailuresSaid_.clear();
  // The autosave says a failure once for each reason until a save goes through again.
  const auto firstTime = [&](const QString &why) {
    // Command saves always show their failure; an autosave shows it only when its reason is newly
    // inserted into the set.
    return reason != SaveReason::Autosave || autosaveFailuresSaid_.insert(why).second;
  };
  switch (outcome.status) {
  case Status::Saved:
    // A copy that could not be written is said once a run, after its save went through.
    if (!outcome.backupCopy && !backupFailureReported) {
      backupFailureReported = true;
      ShowFileError(dialogs, language.LanguageCode, Msg::BackupNotWritten, outcome.backupCopy);
    }
    return;
  case Status::Failed:
    if (firstTime(outcome.write.reason))
      ShowFileError(dialogs, language.LanguageCode, Msg::FileNotSaved, outcome.write);
    return;
  case Status::TooLarge:
    // For a refusal over a limit, the once-only key is the kind of limit (lines or bytes) rather
    // than a file reason.
    if (firstTime(outcome.TooManyLines() ? QStringLiteral("lines") : QStringLiteral("bytes"))) {
      const auto [id, args] = TooLargeBox(session, outcome);
      ShowMessage(dialogs, language.LanguageCode, id, args);
    }
    return;
  case Status::Unchanged:
  case Status::NoProfile:
  case Status::HeldBack:
    return;
  }
}

} // namespace aimwright
