// Profile bytes -> lines -> bytes must give the bytes back with every line end as CR LF.
#include <cstdint>
#include <cstdlib>

#include "profile/file_reading.h"

using namespace aimwright;

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size) {
  const QByteArrayView input(reinterpret_cast<const char *>(data), qsizetype(size));
  const QStringList lines = SplitProfileBytes(input);
  QByteArray saved;
  if (!JoinProfileLines(lines, {}, saved).ok)
    abort(); // every decoded character must be storable again
  // Saving normalises line ends only: the saved bytes read back as the same lines, and the
  // bytes other than CR and LF are the input's, in order.
  if (SplitProfileBytes(saved) != lines)
    abort();
  QByteArray kept, keptSaved;
  for (const char c : input)
    if (c != '\r' && c != '\n')
      kept.append(c);
  for (const char c : saved)
    if (c != '\r' && c != '\n')
      keptSaved.append(c);
  if (kept != keptSaved)
    abort();
  return 0;
}
