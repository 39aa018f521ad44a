#include "profile/store_writing.h"

#include <algorithm>
#include <cstring>
#include <memory>

namespace aimwright {

StoreWriting StreamStoreBytes(const ProfileStore &store, FileReplacement &file,
                              FileResult opened, const QByteArray *before) {
  StoreWriting out;
  out.written = opened;
  ContentHash hash;
  qint64 compared = 0;
  bool sameAsBefore = before != nullptr;
  // Stretches of the file as read go to the new file from where they lie. Lines the store holds
  // otherwise come a line and its CR LF at a time: gathered by plain copies into one piece.
  constexpr qsizetype kStretch = 4096;
  const qsizetype chunkSize = qsizetype(std::min<qint64>(qint64(64) << 10, store.FileSize()));
  const std::unique_ptr<char[]> chunk(new char[std::size_t(chunkSize) + 1]);
  qsizetype used = 0;
  const auto pass = [&](QByteArrayView bytes) {
    hash.Add(bytes);
    if (sameAsBefore) {
      const char *there = before->constData() + compared;
      sameAsBefore = compared + bytes.size() <= before->size() &&
                     (bytes.data() == there || QByteArrayView(there, bytes.size()) == bytes);
      compared += bytes.size();
    }
    if (out.written)
      out.written = file.Write(bytes);
  };
  const auto put = [&](QByteArrayView bytes) {
    const bool whole = bytes.size() >= kStretch;
    if (whole || used + bytes.size() > chunkSize) {
      if (used > 0)
        pass(QByteArrayView(chunk.get(), used));
      used = 0;
      if (whole || bytes.size() > chunkSize)
        return pass(bytes);
    }
    if (!bytes.isEmpty())
      std::memcpy(chunk.get() + used, bytes.data(), std::size_t(bytes.size()));
    used += bytes.size();
  };
  store.ForEachFileBytes(put);
  pass(QByteArrayView(chunk.get(), used));
  out.size = hash.Size();
  out.hash = LazyContentHash(hash.Finish());
  out.sameAsBefore = sameAsBefore && compared == before->size();
  return out;
}

} // namespace aimwright
