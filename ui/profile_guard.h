#pragma once

#include <QString>

#include "profile/profile_lock.h"

namespace aimwright {

struct AppContext;

// Before the loaded profile is written: false when it must not be written now. That is while a
// reload waits, and when the file changed on disk since it was last read or written here and
// the person, asked, chose to reload it (the reload then runs from the event loop) or to cancel.
// "Keep both" keeps the file found on disk beside the profile and lets the save go on.
bool ClearedToSave(AppContext &ctx);

// After the profile was written: what the file holds now is this program's own.
void NoteProfileSaved(AppContext &ctx);

// Takes the lock of `user`'s profile at `path` into `lock`. False, after telling the person in
// the language of the settings, when another copy holds it. A folder where no lock file can be
// made (read-only media) does not stop anything: nobody can write there anyway.
bool TakeProfileLock(AppContext &ctx, ProfileLock &lock, const QString &user, const QString &path);

} // namespace aimwright
