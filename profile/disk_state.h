#pragma once

#include <QByteArray>
#include <QDateTime>
#include <QString>
#include <QStringList>

#include "profile/content_hash.h"
#include "profile/file_reading.h"
#include "profile/file_result.h"
#include "profile/file_stamp.h"
#include "profile/profile_store.h"

namespace aimwright {

FileStamp StampOf(const QString &path);

// True when `now` shows the very file `recorded` saw, unchanged, on a local file system, and
// `recorded` was taken at least one granule of the file's times after its last change (two
// seconds where the times fall on whole seconds, 20 ms where they carry fractions): a write after
// that moment must show in the file's times. Otherwise only the content can tell.
bool StampVouches(const FileStamp &recorded, const FileStamp &now);

// True when `found` is the file this program wrote and dated back itself (`written`, its time
// marked as its own), as that write left it: the same file, size and times, the change time
// included. A load that finds it so may mark the time its own again, and its stamp vouches at
// once instead of only a granule after the write.
bool StillOwnWrite(const FileStamp &found, const FileStamp &written);

// What a profile file held when this program last read or wrote it: a save compares the file
// with it, so a file changed meanwhile (a hand edit, a sync folder bringing another machine's
// copy) is never overwritten unseen.
struct DiskState {
  bool known = false; // nothing recorded: no profile loaded
  qint64 size = 0;
  // The file's time as an instant (in UTC, which costs no time zone lookup at every load and
  // save); shown in the person's time zone only when a question needs it.
  QDateTime modified;
  // Of the whole content. Never stored, only compared within this run, and it only has to notice
  // changes nobody made on purpose to look unchanged: a fast 64-bit hash, with the size. Worked
  // out when first compared, which a different size spares.
  LazyContentHash hash;
  // The file as the system showed it then: when it still vouches, the file is not read again.
  FileStamp stamp;
};


// The state of `bytes`, just read from or written to `path` (whose time is taken now).
DiskState DiskStateOf(const QString &path, const QByteArray &bytes);
// The same from the bytes' size and hash, known already (a save hashes what it writes once). An
// empty `path` gives the state of the bytes alone.
DiskState DiskStateOf(const QString &path, qint64 size, const LazyContentHash &hash);

// A profile read whole into a store (its bytes kept as they are), with the state of the bytes
// it came from. `read` says how the read went; its `lines` stay empty.
struct ProfileSnapshot {
  ProfileReadResult read;
  ProfileStore store;
  DiskState state;
};
ProfileSnapshot ReadProfileSnapshot(const QString &path);

// How the file at `path` compares with `recorded`: a few system calls when the file's stamp
// vouches for it, a read and a hash otherwise.
struct DiskCheck {
  // The file is there and differs from what was recorded. The time alone does not count (a
  // copy that rewrote the same lines), and equal times do not hide a change: folders on
  // sticks and shares keep times to two seconds or worse, so the content is compared too.
  bool changed = false;
  bool readable = true; // false: it is there but refused (too large, not a file)
  DiskState now; // unchanged: `recorded`, with a fresher stamp when the file was read
  QByteArray bytes; // what the file holds now, when it was read
};
DiskCheck CheckDiskState(const QString &path, const DiskState &recorded);

// Where "keep both" puts the file found on disk: beside the profile, dated by its time, under a
// name the user list never shows ("Anna.gol.2026-12-12_18-30-05.kept"); a number is added when
// that name is taken.
QString KeptCopyPath(const QString &profilePath, const QDateTime &modified);

// Keeps what `check` found at `profilePath` as `keptPath`: its bytes written durably, or, for a
// file refused unread, the file itself moved there.
FileResult KeepDiskCopy(const QString &profilePath, const QString &keptPath,
                        const DiskCheck &check);

} // namespace aimwright
