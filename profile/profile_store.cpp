#include "profile/profile_store.h"

#include <algorithm>
#include <cstring>
#include <string>
#include <utility>
#include <vector>

#ifdef __SSE2__
#include <emmintrin.h>
#endif

#include "profile/line_ends.h"
#include "profile/windows1252.h"

namespace aimwright {

namespace {

// Byte `b` stands for character `c`.
bool SameChar(char b, char16_t c) {
  const auto byte = static_cast<unsigned char>(b);
  // ASCII stands for itself: no table look-up for the tags and most text.
  return byte < 0x80 ? c == byte : Windows1252Char(byte) == c;
}

bool BytesEqualText(const char *bytes, const char16_t *text, qsizetype n) {
  for (qsizetype i = 0; i < n; ++i) {
    if (!SameChar(bytes[i], text[i]))
      return false;
  }
  return true;
}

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
ProfileStore::Split ProfileStore::SplitCrLfLines(const char *data, qsizetype size,
                                                 qsizetype maxLines, QList<Span> &spans,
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

namespace {

// The largest buffer a span can point into.
constexpr qsizetype kMaxBuffer = qsizetype(0x7FFF'FFFF);
// The longest line kept as bytes.
constexpr qsizetype kMaxLineBytes = qsizetype(0x7FFF'FFFF);

} // namespace

QChar StoredLine::at(qsizetype i) const {
  return wide_ ? text_.at(i) : QChar(Windows1252Char(static_cast<unsigned char>(bytes_.at(i))));
}

StoredLine StoredLine::sliced(qsizetype pos) const {
  return wide_ ? OfText(text_.sliced(pos)) : OfBytes(bytes_.sliced(pos));
}

StoredLine StoredLine::sliced(qsizetype pos, qsizetype n) const {
  return wide_ ? OfText(text_.sliced(pos, n)) : OfBytes(bytes_.sliced(pos, n));
}

bool StoredLine::startsWith(QStringView text) const {
  if (wide_)
    return text_.startsWith(text);
  return bytes_.size() >= text.size() && BytesEqualText(bytes_.data(), text.utf16(), text.size());
}

bool StoredLine::endsWith(QStringView text) const {
  if (wide_)
    return text_.endsWith(text);
  return bytes_.size() >= text.size() &&
         BytesEqualText(bytes_.data() + bytes_.size() - text.size(), text.utf16(), text.size());
}

bool StoredLine::operator==(QStringView text) const {
  return size() == text.size() && startsWith(text);
}

bool StoredLine::operator==(const StoredLine &other) const {
  if (!wide_ && !other.wide_)
    return bytes_ == other.bytes_;
  if (wide_)
    return other == text_;
  return *this == other.text_;
}

QString StoredLine::toString() const {
  return wide_ ? text_.toString() : DecodeWindows1252(bytes_);
}

QString GoalKey(QStringView goal) {
  QString key;
  key.reserve(goal.size() + 2);
  key += u'[';
  key += goal;
  key += u']';
  return key;
}

QString RecordPrefix(QStringView tag, QStringView goal) {
  QString prefix;
  prefix.reserve(tag.size() + goal.size() + 2);
  prefix += tag;
  prefix += u'[';
  prefix += goal;
  prefix += u']';
  return prefix;
}

bool HasTag(QStringView line, QStringView tag) {
  return line.size() >= 3 && line.first(3) == tag;
}

bool HasTag(const StoredLine &line, QStringView tag) {
  return line.size() >= 3 && tag.size() == 3 && line.startsWith(tag);
}

bool IsGoalRecord(QStringView line, QStringView tag, QStringView goal) {
  // Compared piece by piece so no prefix string is built per line.
  const qsizetype length = tag.size() + goal.size() + 2;
  return line.size() >= length && line.first(tag.size()) == tag && line[tag.size()] == u'[' &&
         line.sliced(tag.size() + 1, goal.size()) == goal && line[length - 1] == u']';
}

bool IsGoalRecord(const StoredLine &line, QStringView tag, QStringView goal) {
  const qsizetype length = tag.size() + goal.size() + 2;
  return line.size() >= length && line.startsWith(tag) && line.at(tag.size()) == u'[' &&
         line.at(length - 1) == u']' && line.sliced(tag.size() + 1, goal.size()) == goal;
}

QString RecordPayload(QStringView line, QStringView tag, QStringView goal) {
  const qsizetype length = tag.size() + goal.size() + 2;
  return line.size() > length ? line.sliced(length).toString() : QString();
}

QString RecordPayload(const StoredLine &line, QStringView tag, QStringView goal) {
  const qsizetype length = tag.size() + goal.size() + 2;
  return line.size() > length ? line.sliced(length).toString() : QString();
}

bool IsRecordLine(QStringView line) {
  static constexpr char16_t kLetters[] = u"GSDVRMIKCOU";
  return line.size() >= 3 && line[0] == u'[' && line[2] == u']' &&
         std::char_traits<char16_t>::find(kLetters, 11, line[1].unicode()) != nullptr;
}

bool IsRecordLine(const StoredLine &line) {
  static constexpr char16_t kLetters[] = u"GSDVRMIKCOU";
  return line.size() >= 3 && line.at(0) == u'[' && line.at(2) == u']' &&
         std::char_traits<char16_t>::find(kLetters, 11, line.at(1).unicode()) != nullptr;
}

QString LineNotStorable(QStringView line, qsizetype number) {
  for (const QChar c : line) {
    if (!IsWindows1252Text(QStringView(&c, 1))) {
      const QString code = QString::number(c.unicode(), 16).toUpper().rightJustified(4, u'0');
      return QStringLiteral("line %1 holds the character U+%2, which a profile file cannot store")
          .arg(number)
          .arg(code);
    }
  }
  if (line.contains(u'\r') || line.contains(u'\n'))
    return QStringLiteral("line %1 holds a line break, which a profile line cannot hold")
        .arg(number);
  return QString();
}

bool ProfileStore::FromFileBytes(QByteArray bytes, qsizetype maxLines, ProfileStore &out,
                                 LazyContentHash *hashOfBytes) {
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
  if (spans.capacity() > spans.size() + spans.size() / 4 + 16)
    spans.squeeze(); // fewer lines than the first stretch promised
  out.text_ = std::move(bytes);
  out.spans_ = std::move(spans);
  out.live_ = live;
  ++out.revision_;
  // A file of many short lines holds more line ends than text: its bytes are moved together at
  // once, so their hash is taken first.
  const bool reclaim = out.WorthReclaiming();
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
  const char *buffer = span.IsAdded() ? added_.constData() : text_.constData();
  return StoredLine::OfBytes(QByteArrayView(buffer + span.Offset(), span.size));
}

StoredLine ProfileStore::Line(qsizetype index) const {
  return LineOf(spans_.at(index));
}

ProfileStore::Span ProfileStore::Encode(QStringView line) {
  if (added_.size() + line.size() > kMaxBuffer)
    Reclaim();
  const qsizetype start = added_.size();
  bool storable = line.size() <= kMaxLineBytes && start + line.size() <= kMaxBuffer &&
                  EncodeWindows1252(line, added_);
  if (storable) {
    const char *encoded = added_.constData() + start;
    const std::size_t length = std::size_t(line.size());
    storable = !std::memchr(encoded, '\r', length) && !std::memchr(encoded, '\n', length);
  }
  if (!storable) {
    // Kept as it is, so that the save can say which line and which character.
    added_.truncate(start);
    wide_.append(line.toString());
    wideChars_ += line.size();
    return {quint32(wide_.size() - 1), Span::kWide};
  }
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
    if (span.start < last) {
      inOrder = false;
      break;
    }
    last = span.start;
  }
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
  QStringView tag_;
  QStringView goal_;
  QByteArray prefix_;
  bool encodable_ = false;
};

} // namespace

QStringList ProfileStore::CollectGoalRecords(QStringView tag, QStringView goal) const {
  QStringList payloads;
  const GoalRecordMatch isRecord(tag, goal);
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
  Freed(freed);
}

quint64 ProfileStore::StartPage(quint64 held) {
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
  if (lines == pageLines_)
    return true;
  pageLines_ = lines;
  pageBytes_.clear();
  pageSize_ = 0;
  bool storable = true;
  for (const QString &line : lines) {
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
  added_.reserve(total);
  spans_.reserve(lines.size());
  for (const QString &line : lines)
    spans_.append(Encode(line));
}

void ProfileStore::Adopt(ProfileStore &&other) {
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
  for (const QString &line : pageLines_)
    count += IsRecordLine(line);
  return count;
}

QString ProfileStore::NotStorable(qsizetype firstNumber) const {
  if (wide_.isEmpty())
    return PageNotStorable(firstNumber);
  for (qsizetype i = 0; i < spans_.size(); ++i) {
    if (!spans_[i].IsWide())
      continue;
    const QString why = LineNotStorable(wide_.at(spans_[i].start), firstNumber + i);
    return !why.isEmpty() ? why
                          : QStringLiteral("line %1 is longer than a profile file can hold")
                                .arg(firstNumber + i);
  }
  return PageNotStorable(firstNumber);
}

QString ProfileStore::PageNotStorable(qsizetype firstNumber) const {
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
  if (a.Count() != b.Count() || a.PageLines() != b.PageLines())
    return false;
  for (qsizetype i = 0; i < a.Count(); ++i) {
    if (!(a.Line(i) == b.Line(i)))
      return false;
  }
  return true;
}

} // namespace aimwright
