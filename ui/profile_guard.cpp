/*
 * Guards writes and opening of the profile file. ClearedToSave compares the file on disk with
 * `ctx.profileOnDisk`, which NoteProfileSaved records after each write, and asks the person when
 * they differ. TakeProfileLock refuses only when another holder owns the lock.
 */
#include "ui/profile_guard.h"

#include <QDir>
#include <QLocale>

#include "profile/disk_state.h"
#include "ui/app_context.h"
#include "ui/message_boxes.h"

namespace aimwright {

bool ClearedToSave(AppContext &ctx) {
  // While a reload waits, every save is refused until the reload has run.
  if (ctx.reloadPending)
    return false;
  const QString &path = ctx.profile.ProfilePath();
  // An empty path means no profile file exists yet, so there is nothing on disk to compare.
  if (path.isEmpty())
    return true;
  DiskCheck check = CheckDiskState(path, ctx.profileOnDisk);
  if (!check.changed)
    return true;

  // The values are the button indices of the choice box, in order; making kCancel the escape index
  // means closing the box cancels.
  enum { kKeepBoth, kReload, kCancel };
  const QString kept = KeptCopyPath(path, check.now.modified);
  const QString when = QLocale().toString(check.now.modified, QLocale::ShortFormat);
  const int choice = AskChoice(
      ctx.dialogs, ctx.language.LanguageCode, Msg::ProfileChangedOnDisk,
      {ctx.currentUser, QDir::toNativeSeparators(path), when, QDir::toNativeSeparators(kept)},
      kKeepBoth, kCancel, Dialogs::Icon::Exclamation);
  switch (choice) {
  case kKeepBoth:
    // If the disk copy cannot be kept, the error is shown and the save stops.
    if (const FileResult keptCopy = KeepDiskCopy(path, kept, check); !keptCopy) {
      ShowFileError(ctx.dialogs, ctx.language.LanguageCode, Msg::FileNotSaved, keptCopy);
      return false;
    }
    return true;
  case kReload:
    // Not here, in the middle of a page's handler: the window reloads once the handler is
    // done, and no save happens until then.
    ctx.reloadPending = true;
    // The pending flag blocks saves even when no reload callback is set.
    if (ctx.reloadProfile)
      ctx.reloadProfile();
    return false;
  default:
    return false;
  }
}

void NoteProfileSaved(AppContext &ctx) {
  QByteArray bytes;
  // The recorded state changes only when the lines join; otherwise the next check compares against
  // the older state.
  if (JoinProfileLines(ctx.Store().Lines(), ctx.PendingPageLines(), bytes))
    ctx.profileOnDisk = DiskStateOf(ctx.profile.ProfilePath(), bytes);
}

bool TakeProfileLock(AppContext &ctx, ProfileLock &lock, const QString &user, const QString &path) {
  const ProfileLock::Result result = lock.Lock(path);
  // Every other outcome, including a lock file that could not be made, lets the caller go on.
  if (result.outcome != ProfileLock::Outcome::HeldElsewhere)
    return true;
  ShowMessage(ctx.dialogs, ctx.language.LanguageCode, Msg::ProfileOpenElsewhere,
              {user, result.holder.isEmpty() ? QStringLiteral("?") : result.holder,
               QDir::toNativeSeparators(ProfileLock::LockPathFor(path))});
  return false;
}

} // namespace aimwright
