/*
 * Keeps a profile's lines as spans into buffers instead of as strings: text_ holds the file's
 * bytes as read, added_ holds Windows-1252 bytes of lines set since, and wide_ holds lines those
 * bytes cannot carry, as text. Edits only rearrange spans, and bytes they drop are counted off
 * live_; Freed then calls Reclaim, which packs the bytes still in use into text_ once the unused
 * part grows large. A shown page's lines sit apart in pageLines_, gated by a ticket, and join the
 * spans when the page ends. Each change bumps revision_.
 */
#include "profile/profile_store.h"

#include <algorithm>
#include <cstring>
#include <utility>
#include <vector>

#include "profile/line_ends.h"
#include "profile/line_scan.h"
#include "profile/windows1252.h"

namespace aimwright {

using store_internal::Split;
using store_internal::SplitCrLfLines;

namespace {

// The largest buffer a span can point into.
constexpr qsizetype kMaxBuffer = qsizetype(0x7FFF'FFFF);
// The longest line kept as bytes.
constexpr qsizetype kMaxLineBytes = qsizetype(0x7FFF'FFFF);

} // namespace

bool ProfileStore::FromFileBytes(QByteArray bytes, qsizetype maxLines, ProfileStore &out,
                                 LazyContentHash *hashOfBytes) {
  // Cleared first, so every false return leaves `out` empty.
  out.Clear();
  if (bytes.size() > kMaxBuffer)
    return false;
  const char *data = bytes.constData();
  const qsizetype size = bytes.size();
  QList<Span> spans;
  qsizetype live = 0;
  const Split split = SplitCrLfLines(data, size, maxLines, spans, live);
  if (split == Split::TooManyLines)
    return false;
  // The fast split stops at a CR not followed by LF; the general walk starts over and handles that
  // case too.
  if (split == Split::LoneReturn) {
    spans.clear();
    live = 0;
    const bool whole = ForEachProfileLine(bytes, [&](qsizetype start, qsizetype end) {
      if (spans.size() == maxLines)
        return false;
      spans.append({quint32(start), quint32(end - start)});
      live += end - start;
      return true;
    });
    if (!whole)
      return false;
  }
  // Example: 100 lines in a list of capacity 200 gives 200 > 100 + 25 + 16, so it is squeezed.
  if (spans.capacity() > spans.size() + spans.size() / 4 + 16)
    spans.squeeze(); // fewer lines than the first stretch promised
  out.text_ = std::move(bytes);
  out.spans_ = std::move(spans);
  out.live_ = live;
  ++out.revision_;
  // A file of many short lines holds more line ends than text: its bytes are moved together at
  // once, so their hash is taken first.
  const bool reclaim = out.WorthReclaiming();
  // Reclaim rewrites text_ in place, so the hash of the bytes as read must be worked out before it
  // runs; otherwise it is left to be computed lazily from the shared, unchanged text_.
  if (hashOfBytes) {
    *hashOfBytes =
        reclaim ? LazyContentHash(HashOfContent(out.text_)) : LazyContentHash(out.text_);
  }
  if (reclaim)
    out.Reclaim();
  return true;
}

StoredLine ProfileStore::LineOf(const Span &span) const {
  if (span.IsWide())
    return StoredLine::OfText(wide_.at(span.start));
  // Offset() is the place within whichever buffer the span's flag selects.
  const char *buffer = span.IsAdded() ? added_.constData() : text_.constData();
  return StoredLine::OfBytes(QByteArrayView(buffer + span.Offset(), span.size));
}

StoredLine ProfileStore::Line(qsizetype index) const {
  return LineOf(spans_.at(index));
}

ProfileStore::Span ProfileStore::Encode(QStringView line) {
  // Reclaim empties added_, so this keeps span starts within what a span can point to.
  if (added_.size() + line.size() > kMaxBuffer)
    Reclaim();
  const qsizetype start = added_.size();
  bool storable = line.size() <= kMaxLineBytes && start + line.size() <= kMaxBuffer &&
                  EncodeWindows1252(line, added_);
  if (storable) {
    const char *encoded = added_.constData() + start;
    const std::size_t length = std::size_t(line.size());
    // An encoded CR or LF would split the line when the file is read again, so such a line is kept
    // as wide text instead.
    storable = !std::memchr(encoded, '\r', length) && !std::memchr(encoded, '\n', length);
  }
  if (!storable) {
    // Kept as it is, so that the save can say which line and which character.
    added_.truncate(start);
    wide_.append(line.toString());
    wideChars_ += line.size();
    // The size field of a wide span holds the kWide marker; its start is an index into wide_, not
    // a byte offset.
    return {quint32(wide_.size() - 1), Span::kWide};
  }
  // One byte per character, so the line's length is the bytes it adds.
  live_ += line.size();
  return {quint32(start) | Span::kAdded, quint32(line.size())};
}

void ProfileStore::Freed(qsizetype bytes) {
  live_ -= bytes;
  if (WorthReclaiming())
    Reclaim();
}

// The lines' bytes moved together at the front of the file's buffer, in the order they lie in
// the buffers (the file's first, then the added one), so that each move within the file's buffer
// is towards its front and nothing is overwritten before it is moved; the buffer is cut to them
// and the added one emptied. The wide lines still in use move up the same way.
void ProfileStore::Reclaim() {
  bool inOrder = true;
  quint32 last = 0;
  for (const Span &span : spans_) {
    if (span.IsWide())
      continue;
    // The added flag is part of start as stored, so an added span seen after a file span keeps the
    // order.
    if (span.start < last) {
      inOrder = false;
      break;
    }
    last = span.start;
  }
  // Added lines are moved into text_, so it may need more room than it has now; data() below also
  // makes a shared copy of the store stop sharing these bytes.
  if (text_.size() < live_)
    text_.resize(live_);
  char *base = text_.data();
  const char *added = added_.constData();
  quint32 to = 0;
  const auto move = [&](Span &span) {
    const char *from = span.IsAdded() ? added + span.Offset() : base + span.start;
    if (from != base + to)
      std::memmove(base + to, from, span.size);
    span.start = to;
    to += span.size;
  };
  if (inOrder) {
    for (Span &span : spans_) {
      if (!span.IsWide())
        move(span);
    }
  } else {
    // Start and place side by side in one word: sorting those sorts the lines by where they lie.
    std::vector<quint64> order;
    order.reserve(std::size_t(spans_.size()));
    for (qsizetype i = 0; i < spans_.size(); ++i) {
      if (!spans_[i].IsWide())
        order.push_back(quint64(spans_[i].start) << 32 | quint64(i));
    }
    std::sort(order.begin(), order.end());
    for (const quint64 key : order)
      move(spans_[qsizetype(key & 0xFFFF'FFFFu)]);
  }
  text_.truncate(to);
  text_.squeeze();
  added_ = QByteArray();
  // Wide lines no longer named by any span are dropped here; the kept ones are renumbered in span
  // order.
  if (!wide_.isEmpty()) {
    QStringList kept;
    for (Span &span : spans_) {
      if (span.IsWide()) {
        kept.append(std::move(wide_[span.start]));
        span.start = quint32(kept.size() - 1);
      }
    }
    wide_ = std::move(kept);
  }
}

namespace {

// IsGoalRecord for every line of a walk: the record's prefix ("[V][goal]") is encoded once, so a
// line kept as bytes is one memcmp (each byte stands for one character and no other, so equal
// bytes are equal text). A goal the file cannot hold matches only lines kept as text.
class GoalRecordMatch {
public:
  GoalRecordMatch(QStringView tag, QStringView goal) : tag_(tag), goal_(goal) {
    const QString prefix = RecordPrefix(tag, goal);
    encodable_ = EncodeWindows1252(prefix, prefix_);
  }
  bool operator()(const StoredLine &line) const {
    if (line.isWide())
      return IsGoalRecord(line, tag_, goal_);
    const QByteArrayView bytes = line.bytes();
    return encodable_ && bytes.size() >= prefix_.size() &&
           std::memcmp(bytes.data(), prefix_.constData(), std::size_t(prefix_.size())) == 0;
  }

private:
  // Views only: the match must not outlive the tag and goal it was built from.
  QStringView tag_;
  QStringView goal_;
  QByteArray prefix_;
  bool encodable_ = false;
};

} // namespace

QStringList ProfileStore::CollectGoalRecords(QStringView tag, QStringView goal) const {
  QStringList payloads;
  const GoalRecordMatch isRecord(tag, goal);
  // Only the lines outside the shown page are searched.
  for (const Span &span : spans_) {
    const StoredLine line = LineOf(span);
    if (isRecord(line))
      payloads.append(RecordPayload(line, tag, goal));
  }
  return payloads;
}

void ProfileStore::RemoveGoalRecords(QStringView tag, QStringView goal) {
  RemoveLinesIf(GoalRecordMatch(tag, goal));
}

QStringList ProfileStore::TakeGoalRecords(QStringView tag, QStringView goal) {
  QStringList payloads;
  const GoalRecordMatch isRecord(tag, goal);
  // Payloads are gathered inside the drop test, so they come out in store order, from the same
  // pass that removes them.
  RemoveLinesIf([&](const StoredLine &line) {
    if (!isRecord(line))
      return false;
    payloads.append(RecordPayload(line, tag, goal));
    return true;
  });
  return payloads;
}

void ProfileStore::RemoveTaggedLines(QStringView tag) {
  RemoveLinesIf([&](const StoredLine &line) { return HasTag(line, tag); });
}

void ProfileStore::AppendLine(const QString &line) {
  spans_.append(Encode(line));
  ++revision_;
}

void ProfileStore::AppendGoalRecord(QStringView tag, QStringView goal, QStringView payload) {
  QString line = RecordPrefix(tag, goal);
  line += payload;
  AppendLine(line);
}

void ProfileStore::SetLine(qsizetype index, const QString &line) {
  const Span old = spans_.at(index);
  spans_[index] = Encode(line);
  // The old wide line's length is read before Freed, because a Reclaim there renumbers and drops
  // wide_ entries.
  if (old.IsWide())
    wideChars_ -= wide_.at(old.start).size();
  ++revision_;
  Freed(old.Size());
}

void ProfileStore::InsertLine(qsizetype index, const QString &line) {
  spans_.insert(index, Encode(line));
  ++revision_;
}

void ProfileStore::DeleteLine(qsizetype index) {
  const Span old = spans_.at(index);
  spans_.removeAt(index);
  if (old.IsWide())
    wideChars_ -= wide_.at(old.start).size();
  ++revision_;
  Freed(old.Size());
}

void ProfileStore::InsertLinesAt(const QList<qsizetype> &places, const QStringList &lines) {
  if (lines.isEmpty())
    return;
  QList<Span> merged;
  merged.reserve(spans_.size() + lines.size());
  qsizetype next = 0;
  // Places must be at most Count(). Example: lines A B, places {0, 2}, new lines {x, y} give x A B
  // y; lines that share a place keep their given order.
  for (qsizetype place = 0; place <= spans_.size(); ++place) {
    for (; next < lines.size() && places.at(next) == place; ++next)
      merged.append(Encode(lines.at(next)));
    if (place < spans_.size())
      merged.append(spans_.at(place));
  }
  spans_ = std::move(merged);
  ++revision_;
}

void ProfileStore::Splice(const QList<qsizetype> &drop, const QList<qsizetype> &addPlaces,
                          const QStringList &addLines) {
  if (drop.isEmpty() && addLines.isEmpty())
    return;
  QList<Span> result;
  result.reserve(spans_.size() - drop.size() + addLines.size());
  qsizetype nextDrop = 0;
  qsizetype nextAdd = 0;
  qsizetype freed = 0;
  // addPlaces count places in the result. Example: A B C with drop {1} and x at place 1: A is
  // kept, then x goes in at result size 1, B is dropped and C is kept, giving A x C.
  const auto addDue = [&] {
    for (; nextAdd < addLines.size() && addPlaces.at(nextAdd) == result.size(); ++nextAdd)
      result.append(Encode(addLines.at(nextAdd)));
  };
  for (qsizetype i = 0; i < spans_.size(); ++i) {
    addDue();
    if (nextDrop < drop.size() && drop.at(nextDrop) == i) {
      ++nextDrop;
      const Span &gone = spans_.at(i);
      freed += gone.Size();
      if (gone.IsWide())
        wideChars_ -= wide_.at(gone.start).size();
      continue;
    }
    result.append(spans_.at(i));
  }
  addDue();
  for (; nextAdd < addLines.size(); ++nextAdd) // places past the end: in order, at the end
    result.append(Encode(addLines.at(nextAdd)));
  spans_ = std::move(result);
  ++revision_;
  // Freed runs once for all dropped lines, so at most one Reclaim follows.
  Freed(freed);
}

quint64 ProfileStore::StartPage(quint64 held) {
  // A page shown again with its own open ticket keeps its lines and ticket unchanged.
  if (held != 0 && held == pageTicket_)
    return held;
  EndPage(pageTicket_);
  // Unique among all stores: a copy's page, or the page of a store since replaced, is not this.
  static quint64 lastTicket = 0;
  pageTicket_ = ++lastTicket;
  return pageTicket_;
}

bool ProfileStore::SetPageLines(quint64 ticket, const QStringList &lines) {
  if (ticket == 0 || ticket != pageTicket_)
    return false;
  // Unchanged lines return without bumping the revision, so watchers see no change.
  if (lines == pageLines_)
    return true;
  pageLines_ = lines;
  pageBytes_.clear();
  pageSize_ = 0;
  bool storable = true;
  for (const QString &line : lines) {
    // The size counts one byte a character plus CR LF, whether or not the lines encode; encoding
    // stops at the first line that cannot be stored.
    pageSize_ += line.size() + 2;
    if (storable)
      storable = LineNotStorable(line, 1).isEmpty() && EncodeWindows1252(line, pageBytes_);
    if (storable)
      pageBytes_.append("\r\n", 2);
  }
  // NotStorable names the line; no bytes are handed out meanwhile.
  if (!storable)
    pageBytes_.clear();
  ++revision_;
  return true;
}

void ProfileStore::EndPage(quint64 ticket) {
  if (ticket == 0 || ticket != pageTicket_)
    return;
  pageTicket_ = 0;
  // The ticket is closed even when there are no lines to append.
  if (pageLines_.isEmpty())
    return;
  for (const QString &line : std::exchange(pageLines_, QStringList()))
    spans_.append(Encode(line));
  pageBytes_.clear();
  pageSize_ = 0;
  ++revision_;
}

void ProfileStore::Clear() {
  pageTicket_ = 0;
  pageLines_ = QStringList();
  pageBytes_ = QByteArray();
  pageSize_ = 0;
  text_ = QByteArray();
  added_ = QByteArray();
  spans_ = QList<Span>();
  wide_ = QStringList();
  live_ = 0;
  wideChars_ = 0;
  // The revision still rises, so an emptied store never looks unchanged to a watcher.
  ++revision_;
}

QStringList ProfileStore::Lines() const {
  QStringList lines;
  lines.reserve(FileLineCount());
  for (const Span &span : spans_)
    lines.append(LineOf(span).toString());
  lines += pageLines_;
  return lines;
}

void ProfileStore::ReplaceAll(const QStringList &lines) {
  Clear();
  qsizetype total = 0;
  for (const QString &line : lines)
    total += line.size();
  // One byte a character, so added_ is allocated once for every line.
  added_.reserve(total);
  spans_.reserve(lines.size());
  for (const QString &line : lines)
    spans_.append(Encode(line));
}

void ProfileStore::Adopt(ProfileStore &&other) {
  // Both stores get a revision past either old one, so a watcher of either sees a change and no
  // revision goes back.
  const quint64 revision = std::max(revision_, other.revision_) + 1;
  text_ = std::exchange(other.text_, QByteArray());
  added_ = std::exchange(other.added_, QByteArray());
  spans_ = std::exchange(other.spans_, QList<Span>());
  wide_ = std::exchange(other.wide_, QStringList());
  live_ = std::exchange(other.live_, 0);
  wideChars_ = std::exchange(other.wideChars_, 0);
  pageLines_ = std::exchange(other.pageLines_, QStringList());
  pageBytes_ = std::exchange(other.pageBytes_, QByteArray());
  pageSize_ = std::exchange(other.pageSize_, 0);
  pageTicket_ = std::exchange(other.pageTicket_, 0);
  revision_ = revision;
  other.revision_ = revision;
}

qsizetype ProfileStore::RecordLineCount() const {
  qsizetype count = 0;
  for (const Span &span : spans_)
    count += IsRecordLine(LineOf(span));
  // Page lines count here too, unlike the record walks.
  for (const QString &line : pageLines_)
    count += IsRecordLine(line);
  return count;
}

QString ProfileStore::NotStorable(qsizetype firstNumber) const {
  // Without wide lines every span is storable, so only the page can fail.
  if (wide_.isEmpty())
    return PageNotStorable(firstNumber);
  for (qsizetype i = 0; i < spans_.size(); ++i) {
    if (!spans_[i].IsWide())
      continue;
    const QString why = LineNotStorable(wide_.at(spans_[i].start), firstNumber + i);
    // A wide line that LineNotStorable accepts was kept as text for its length alone.
    return !why.isEmpty() ? why
                          : QStringLiteral("line %1 is longer than a profile file can hold")
                                .arg(firstNumber + i);
  }
  return PageNotStorable(firstNumber);
}

QString ProfileStore::PageNotStorable(qsizetype firstNumber) const {
  // Non-empty page bytes mean every page line was encoded.
  if (pageLines_.isEmpty() || !pageBytes_.isEmpty())
    return QString();
  for (qsizetype i = 0; i < pageLines_.size(); ++i) {
    const QString &line = pageLines_.at(i);
    QByteArray bytes;
    if (!LineNotStorable(line, 1).isEmpty() || !EncodeWindows1252(line, bytes))
      return LineNotStorable(line, firstNumber + spans_.size() + i);
  }
  return QString();
}

bool operator==(const ProfileStore &a, const ProfileStore &b) {
  // Compares text, not buffers: stores holding the same lines in different buffers are equal.
  if (a.Count() != b.Count() || a.PageLines() != b.PageLines())
    return false;
  for (qsizetype i = 0; i < a.Count(); ++i) {
    if (!(a.Line(i) == b.Line(i)))
      return false;
  }
  return true;
}

} // namespace aimwright
