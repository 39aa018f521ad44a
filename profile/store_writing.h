#pragma once

#include <QByteArray>

#include "profile/content_hash.h"
#include "profile/file_result.h"
#include "profile/file_replacement.h"
#include "profile/profile_store.h"

namespace aimwright {

// What streaming a store's file bytes found.
struct StoreWriting {
  FileResult written;   // the bytes went to the new file (or why not)
  qint64 size = 0;      // bytes streamed
  LazyContentHash hash; // of those bytes
  // Known only when the file as last read was given: the bytes are those very bytes.
  bool sameAsBefore = false;
};

// Streams `store`'s file bytes into `file` (already opened with `opened`; after a failure the
// bytes are still hashed and compared), hashing them on the way: one pass over the store, no
// second copy of the profile in memory. `before`, when given, is the file as last read, of
// the same size: the bytes are compared with it on the way, stretches handed from where they
// lie in it without a look.
StoreWriting StreamStoreBytes(const ProfileStore &store, FileReplacement &file,
                              FileResult opened, const QByteArray *before);

} // namespace aimwright
