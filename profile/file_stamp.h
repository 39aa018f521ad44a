#pragma once

#include <QtGlobal>

#ifndef Q_OS_WIN
struct stat;
#endif

namespace aimwright {

// What the system says of a file without reading it: which file it is, its size and times, and
// when this was looked at (the system clock, the one file times are set by).
struct FileStamp {
  bool valid = false; // false: missing, not a regular file, or not looked at
  quint64 device = 0;
  quint64 inode = 0;
  qint64 size = 0;
  qint64 modifiedNs = 0;
  qint64 changedNs = 0; // inode change time: set by any write, and by no tool on request
  qint64 seenNs = 0;
  // A network or user-space file system may answer from a cache: its stamp never vouches.
  bool local = false;
  // `modifiedNs` is the time this program dated its own write back to (FileReplacement::
  // BackdateModification): any later write moves it forward, so it alone shows a change.
  bool ownTime = false;
};

#ifndef Q_OS_WIN
// Which file `st` describes, its size and times (`local` and `seenNs` left unset).
FileStamp StampOfStat(const struct stat &st);
// The system clock now, for `seenNs`: taken before the look it dates, so that any change after
// the look is dated after it too.
qint64 SeenNow();
// File systems whose answers to stat may come from a client's cache, or from a program, are not
// local.
bool IsLocalFileSystem(unsigned long type);
// The whole stamp of the file open as `fd`, which `st` (from fstat) describes, looked at no
// earlier than `seenNs`.
FileStamp StampOfDescriptor(int fd, const struct stat &st, qint64 seenNs);
#endif

} // namespace aimwright
