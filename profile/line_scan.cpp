#include "profile/line_scan.h"

#include <algorithm>

#ifdef __SSE2__
#include <emmintrin.h>
#endif

namespace aimwright::store_internal {

namespace {

// Bit i set where byte i of the 32 at `p` is `c`.
quint32 MaskOf32(const char *p, char c) {
#ifdef __SSE2__
  const __m128i wanted = _mm_set1_epi8(c);
  const __m128i low = _mm_loadu_si128(reinterpret_cast<const __m128i *>(p));
  const __m128i high = _mm_loadu_si128(reinterpret_cast<const __m128i *>(p + 16));
  return quint32(_mm_movemask_epi8(_mm_cmpeq_epi8(low, wanted))) |
         (quint32(_mm_movemask_epi8(_mm_cmpeq_epi8(high, wanted))) << 16);
#else
  quint32 mask = 0;
  for (int i = 0; i < 32; ++i)
    mask |= quint32(p[i] == c) << i;
  return mask;
#endif
}

// The LFs among `size` bytes: bytes compared 16 at a time and counted in byte lanes, folded
// before a lane can overflow (no population count, which this processor baseline lacks).
qsizetype CountLineFeeds(const char *data, qsizetype size) {
  qsizetype count = 0;
  qsizetype i = 0;
#ifdef __SSE2__
  const __m128i lineFeed = _mm_set1_epi8('\n');
  while (size - i >= 16) {
    const qsizetype stretchEnd = i + std::min<qsizetype>((size - i) / 16, 255) * 16;
    __m128i lanes = _mm_setzero_si128();
    for (; i < stretchEnd; i += 16) {
      const __m128i bytes = _mm_loadu_si128(reinterpret_cast<const __m128i *>(data + i));
      lanes = _mm_sub_epi8(lanes, _mm_cmpeq_epi8(bytes, lineFeed));
    }
    const __m128i sums = _mm_sad_epu8(lanes, _mm_setzero_si128());
    count += _mm_cvtsi128_si32(sums) + _mm_cvtsi128_si32(_mm_unpackhi_epi64(sums, sums));
  }
#endif
  for (; i < size; ++i)
    count += data[i] == '\n';
  return count;
}

} // namespace

// The lines of a file whose every CR stands before an LF, found in one pass over its bytes,
// 32 at a time: each LF ends a line (its CR left out), and the last line may have no LF. The
// places are written straight into `spans`, sized from the line ends of the first stretch and
// grown, rarely, from what the pass has seen. Stops at the first CR without its LF.
Split SplitCrLfLines(const char *data, qsizetype size, qsizetype maxLines, QList<Span> &spans,
                     qsizetype &live) {
  const auto estimate = [size, maxLines](qsizetype lines, qsizetype seen) {
    const double perByte = double(lines) / double(std::max<qsizetype>(seen, 1));
    return std::min(qsizetype(perByte * double(size) * 1.05) + 64, maxLines);
  };
  const qsizetype sample = std::min<qsizetype>(size, 16 * 1024);
  spans.resize(estimate(CountLineFeeds(data, sample) + 1, sample));
  Span *out = spans.data();
  Span *limit = out + spans.size();
  qsizetype start = 0;
  // Rare: more lines than the first stretch promised. Out of the loop's way.
  const auto grow = [&](qsizetype seen) {
    const qsizetype count = out - spans.data();
    if (count == maxLines)
      return false;
    spans.resize(std::max(estimate(count, seen), std::min(count * 2, maxLines)));
    out = spans.data() + count;
    limit = spans.data() + spans.size();
    return true;
  };
  // The line ending at the LF at `lf`; its CR, if any, stands just before (checked already).
  const auto put = [&](qsizetype lf, bool returnBefore) {
    const qsizetype end = lf - qsizetype(returnBefore);
    *out++ = Span{quint32(start), quint32(end - start)};
    live += end - start;
    start = lf + 1;
  };
  quint32 carriedReturn = 0; // a CR in the last byte of the stretch before
  qsizetype i = 0;
  for (; i + 32 <= size; i += 32) {
    quint32 lineFeeds = MaskOf32(data + i, '\n');
    const quint32 returns = MaskOf32(data + i, '\r');
    // Each CR needs an LF in the next byte.
    const quint32 returnsBefore = (returns << 1) | carriedReturn;
    if (returnsBefore & ~lineFeeds)
      return Split::LoneReturn;
    carriedReturn = returns >> 31;
    for (; lineFeeds != 0; lineFeeds &= lineFeeds - 1) {
      const int bit = __builtin_ctz(lineFeeds);
      if (out == limit && !grow(i + bit))
        return Split::TooManyLines;
      put(i + bit, (returnsBefore >> bit) & 1);
    }
  }
  for (; i < size; ++i) {
    if (carriedReturn && data[i] != '\n')
      return Split::LoneReturn;
    const bool returnBefore = carriedReturn;
    carriedReturn = data[i] == '\r';
    if (data[i] == '\n') {
      if (out == limit && !grow(i))
        return Split::TooManyLines;
      put(i, returnBefore);
    }
  }
  if (carriedReturn)
    return Split::LoneReturn; // a CR as the file's last byte
  if (start < size) {
    if (out == limit && !grow(size))
      return Split::TooManyLines;
    put(size, false);
  }
  spans.resize(out - spans.data());
  return Split::Done;
}

} // namespace aimwright::store_internal
