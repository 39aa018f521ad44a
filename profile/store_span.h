#pragma once

#include <QtGlobal>

// Where a stored line's bytes are, shared by the store (profile_store.h) and its line scan
// (line_scan.h) and for them alone.

namespace aimwright::store_internal {

// Where a line's bytes are: in the store's text_, or with kAdded set in `start` in added_, or,
// with kWide set in `size`, its place in wide_.
struct Span {
  static constexpr quint32 kWide = 0x8000'0000u;
  static constexpr quint32 kAdded = 0x8000'0000u;
  // No initialisers: a trivial type, whose lists Qt copies, moves and grows as plain memory.
  quint32 start;
  quint32 size;
  bool IsWide() const { return size & kWide; }
  bool IsAdded() const { return start & kAdded; }
  qsizetype Offset() const { return qsizetype(start & ~kAdded); }
  qsizetype Size() const { return IsWide() ? 0 : qsizetype(size); }
  friend bool operator==(const Span &a, const Span &b) {
    return a.start == b.start && a.size == b.size;
  }
};

} // namespace aimwright::store_internal
