#include "profile/disk_state.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QHash>

#include <algorithm>
#include <cstdint>
#include <cstring>
#include <new>

#ifndef Q_OS_WIN
#include <sys/stat.h>
#include <sys/vfs.h>
#include <time.h>
#endif

namespace aimwright {

namespace {

// Four independent lanes of rotate-multiply over 8-byte words, so the processor keeps several
// in flight: over 10 GB/s, where Qt's byte-array hash spends as long on a large profile as the
// save it guards. It only has to notice changes nobody made on purpose to look unchanged.
constexpr std::uint64_t kPrime1 = 0x9E3779B185EBCA87ULL;
constexpr std::uint64_t kPrime2 = 0xC2B2AE3D27D4EB4FULL;
constexpr std::uint64_t kPrime3 = 0x165667B19E3779F9ULL;

std::uint64_t Rotl(std::uint64_t x, int r) {
  return (x << r) | (x >> (64 - r));
}

// One multiply a word: each lane's chain is a xor, a rotate and a multiply, which four lanes
// keep the multiplier busy with. For a fixed lane the word maps one to one onto the result.
std::uint64_t Round(std::uint64_t acc, std::uint64_t word) {
  return Rotl(acc ^ word, 29) * kPrime1;
}

std::uint64_t Word(const char *p) {
  std::uint64_t w;
  std::memcpy(&w, p, sizeof w);
  return w;
}

#ifndef Q_OS_WIN
// File systems whose answers to stat may come from a client's cache, or from a program.
bool IsLocal(unsigned long type) {
  switch (type) {
  case 0x6969:     // NFS
  case 0x517B:     // SMB
  case 0xFF534D42: // CIFS
  case 0xFE534D42: // SMB2
  case 0x65735546: // FUSE
  case 0x73757245: // Coda
  case 0x5346414F: // AFS
  case 0x01021997: // 9P
  case 0x00C36400: // Ceph
    return false;
  default:
    return true;
  }
}
#endif

} // namespace

void ContentHash::Block(const char *p) {
  for (int i = 0; i < 4; ++i)
    lanes_[i] = Round(lanes_[i], Word(p + 8 * i));
}

void ContentHash::Add(QByteArrayView bytes) {
  // An empty view may have no data at all, and memcpy must not be handed a null pointer even
  // for nothing.
  if (bytes.isEmpty())
    return;
  const char *p = bytes.data();
  const char *const end = p + bytes.size();
  size_ += quint64(bytes.size());
  if (carried_ > 0) {
    const qsizetype take = std::min<qsizetype>(32 - carried_, end - p);
    std::memcpy(carry_ + carried_, p, std::size_t(take));
    carried_ += int(take);
    p += take;
    if (carried_ < 32)
      return;
    Block(carry_);
    carried_ = 0;
  }
  // The lanes stay in registers through the run of whole blocks: stored to the object each
  // round, they would be reloaded after every read of the bytes (which may alias them).
  std::uint64_t a = lanes_[0], b = lanes_[1], c = lanes_[2], d = lanes_[3];
  for (; end - p >= 32; p += 32) {
    a = Round(a, Word(p));
    b = Round(b, Word(p + 8));
    c = Round(c, Word(p + 16));
    d = Round(d, Word(p + 24));
  }
  lanes_[0] = a;
  lanes_[1] = b;
  lanes_[2] = c;
  lanes_[3] = d;
  std::memcpy(carry_, p, std::size_t(end - p));
  carried_ = int(end - p);
}

size_t ContentHash::Finish() const {
  const char *p = carry_;
  const char *const end = p + carried_;
  std::uint64_t h = Rotl(lanes_[0], 1) + Rotl(lanes_[1], 7) + Rotl(lanes_[2], 12) +
                    Rotl(lanes_[3], 18) + size_;
  for (; end - p >= 8; p += 8)
    h = Rotl(h ^ Round(0, Word(p)), 27) * kPrime1 + kPrime3;
  for (; p < end; ++p)
    h = Rotl(h ^ (std::uint64_t(std::uint8_t(*p)) * kPrime3), 11) * kPrime1;
  // Every input bit reaches every output bit.
  h ^= h >> 33;
  h *= kPrime2;
  h ^= h >> 29;
  h *= kPrime3;
  h ^= h >> 32;
  return size_t(h);
}

size_t HashOfContent(QByteArrayView bytes) {
  ContentHash hash;
  hash.Add(bytes);
  return hash.Finish();
}

FileStamp StampOf(const QString &path) {
  FileStamp stamp;
#ifndef Q_OS_WIN
  const QByteArray name = QFile::encodeName(path);
  struct stat st {};
  if (path.isEmpty() || ::stat(name.constData(), &st) != 0 || !S_ISREG(st.st_mode))
    return stamp;
  stamp = StampOfStat(st);
  struct statfs fs {};
  stamp.local = ::statfs(name.constData(), &fs) == 0 && IsLocal(fs.f_type);
  struct timespec seen {};
  ::clock_gettime(CLOCK_REALTIME, &seen);
  stamp.seenNs = qint64(seen.tv_sec) * 1'000'000'000 + seen.tv_nsec;
#else
  Q_UNUSED(path);
#endif
  return stamp;
}

namespace {

bool SameFile(const FileStamp &a, const FileStamp &b) {
  return a.valid && b.valid && a.device == b.device && a.inode == b.inode && a.size == b.size &&
         a.modifiedNs == b.modifiedNs && a.changedNs == b.changedNs;
}

// The state of `bytes` read from `path`, which was the file `before` just before the read: a
// file that changed or was replaced while it was read gets no stamp, so only its content will
// speak for it.
DiskState StateOfRead(const QString &path, const QByteArray &bytes, const FileStamp &before) {
  DiskState state = DiskStateOf(path, bytes);
  if (!SameFile(before, state.stamp))
    state.stamp.valid = false;
  return state;
}

} // namespace

bool StampVouches(const FileStamp &recorded, const FileStamp &now) {
  const bool same = SameFile(recorded, now);
  // Looked at too soon after a change, a second change of the same size in the same time
  // granule would leave every field as it was. A clock set back since makes "now" earlier than
  // the file's times: only the content can tell then either.
  // Our own write, its time dated back: a later write would move the time forward, whatever
  // happens to the change time (the rename that put it in place set that just now).
  const qint64 lastChange =
      recorded.ownTime ? recorded.modifiedNs : std::max(recorded.modifiedNs, recorded.changedNs);
  constexpr qint64 kSecond = 1'000'000'000;
  const bool wholeSeconds =
      recorded.modifiedNs % kSecond == 0 && recorded.changedNs % kSecond == 0;
  const qint64 granule = wholeSeconds ? kCoarsestFileTimeNs : kFineFileTimeNs;
  return same && recorded.local && now.local && recorded.seenNs - lastChange >= granule &&
         now.seenNs >= recorded.seenNs;
}

DiskState DiskStateOf(const QString &path, const QByteArray &bytes) {
  return DiskStateOf(path, bytes.size(), HashOfContent(bytes));
}

DiskState DiskStateOf(const QString &path, qint64 size, size_t hash) {
  DiskState state;
  state.known = true;
  state.size = size;
  state.hash = hash;
  if (!path.isEmpty()) {
    state.stamp = StampOf(path);
    const qint64 ms = state.stamp.modifiedNs / 1'000'000;
    state.modified = state.stamp.valid ? QDateTime::fromMSecsSinceEpoch(ms, Qt::UTC)
                                       : QFileInfo(path).lastModified();
  }
  return state;
}

ProfileSnapshot ReadProfileSnapshot(const QString &path) {
  ProfileSnapshot snapshot;
  ProfileReadResult &result = snapshot.read;
  FileReadResult read = ReadWholeFile(path, kMaxReadFileBytes);
  result.status = read.status;
  result.refusal = read.refusal;
  result.error = std::move(read.error);
  if (read.status != ReadStatus::Ok)
    return snapshot;
  snapshot.state = StateOfRead(path, read.bytes, read.opened);
  try {
    if (!ProfileStore::FromFileBytes(std::move(read.bytes), kMaxProfileLines, snapshot.store)) {
      result.status = ReadStatus::Unreadable;
      result.refusal = ReadRefusal::TooLarge;
      result.error = QStringLiteral("It holds more than %1 lines").arg(kMaxProfileLines);
      snapshot.state = {};
    }
  } catch (const std::bad_alloc &) {
    snapshot.store.Clear();
    result.status = ReadStatus::Unreadable;
    result.error = QStringLiteral("Not enough memory");
    snapshot.state = {};
  }
  return snapshot;
}

DiskCheck CheckDiskState(const QString &path, const DiskState &recorded) {
  DiskCheck check;
  if (!recorded.known)
    return check;
  const FileStamp before = StampOf(path);
  if (StampVouches(recorded.stamp, before)) {
    check.now = recorded;
    return check;
  }
  FileReadResult read = ReadWholeFile(path, kMaxReadFileBytes);
  switch (read.status) {
  case ReadStatus::Missing:
    return check; // nothing there to overwrite
  case ReadStatus::Unreadable:
    // A file the program will not read (huge, or a folder in its place) is not its own save.
    // One it merely cannot open now is left to the save to report.
    if (read.refusal == ReadRefusal::None)
      return check;
    check.changed = true;
    check.readable = false;
    check.now.known = true;
    check.now.modified = QFileInfo(path).lastModified();
    return check;
  case ReadStatus::Ok:
    break;
  }
  check.now = StateOfRead(path, read.bytes, before);
  check.changed = check.now.size != recorded.size || check.now.hash != recorded.hash;
  check.bytes = std::move(read.bytes);
  return check;
}

QString KeptCopyPath(const QString &profilePath, const QDateTime &modified) {
  const QString stem = profilePath + u'.' +
                       (modified.isValid() ? modified.toLocalTime() : QDateTime::currentDateTime())
                           .toString(QStringLiteral("yyyy-MM-dd_HH-mm-ss"));
  QString path = stem + QStringLiteral(".kept");
  for (int n = 2; QFileInfo::exists(path) || QFileInfo(path).isSymLink(); ++n)
    path = stem + QStringLiteral("-%1.kept").arg(n);
  return path;
}

FileResult KeepDiskCopy(const QString &profilePath, const QString &keptPath,
                        const DiskCheck &check) {
  if (check.readable)
    return WriteWholeFile(keptPath, check.bytes);
  QFile file(profilePath);
  if (!file.rename(keptPath))
    return FileResult::FailureAt(QDir::toNativeSeparators(keptPath), file.errorString());
  return FileResult::Success();
}

} // namespace aimwright
