#pragma once
// The profile reader's line ends: CR LF, LF, or a CR alone. One walker for every reader that
// takes a file's bytes line by line, so they all cut the lines at the same places.
#include <QByteArrayView>

#include <cstring>

namespace aimwright {

// Calls line(start, end) for each line of `bytes` in order (`end` is where its line end, or the
// bytes, begin) until it returns false; returns whether every line was handed over. memchr for
// LF, then for CR inside that stretch, both vectorised; the next LF is kept across lines so that
// a file of CR-only line ends stays one pass.
template <typename Line>
bool ForEachProfileLine(QByteArrayView bytes, Line &&line) {
  const char *data = bytes.data();
  const qsizetype size = bytes.size();
  const auto find = [data, size](qsizetype from, qsizetype to, char c) {
    const void *hit = std::memchr(data + from, c, std::size_t(to - from));
    return hit ? static_cast<const char *>(hit) - data : size;
  };
  qsizetype start = 0;
  qsizetype nextLf = -1;
  while (start < size) {
    if (nextLf < start)
      nextLf = find(start, size, '\n');
    const qsizetype cr = find(start, nextLf, '\r');
    const qsizetype end = cr < nextLf ? cr : nextLf;
    if (!line(start, end))
      return false;
    start = end + 1;
    if (end == cr && start < size && data[start] == '\n')
      ++start;
  }
  return true;
}

} // namespace aimwright
