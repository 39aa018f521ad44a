#include "profile/mastermind_records.h"

#include <QHash>

#include <cstring>

#include <optional>
#include <vector>

namespace aimwright {

namespace {

// The hash of a text with letter case ignored, as the list controls search; equal texts,
// with or without regard to case, hash alike, so one hash per idea serves both lookups.
size_t CaseBlindHash(QStringView text) {
  // Four folded characters to a word, one multiply per word. A word of plain ASCII (most
  // ideas) is folded in one go: every 16-bit lane holding 'A'..'Z' gets its 0x20 bit.
  constexpr quint64 kAsciiLanes = 0xFF80FF80FF80FF80ULL;
  constexpr quint64 kHighBits = 0x0080008000800080ULL;
  const QChar *c = text.data();
  const qsizetype n = text.size();
  quint64 hash = quint64(n) * 0x9E3779B97F4A7C15ULL;
  qsizetype i = 0;
  for (; i + 4 <= n; i += 4) {
    quint64 word;
    std::memcpy(&word, c + i, sizeof word);
    if ((word & kAsciiLanes) == 0) {
      const quint64 atLeastA = word + 0x003F003F003F003FULL;   // bit 7 set from 'A' up
      const quint64 pastZ = word + 0x0025002500250025ULL;      // bit 7 set from '[' up
      word |= ((atLeastA & ~pastZ) & kHighBits) >> 2;
    } else {
      word = 0;
      for (int k = 3; k >= 0; --k)
        word = (word << 16) | c[i + k].toCaseFolded().unicode();
    }
    hash = (hash ^ word) * 0x100000001b3ULL;
    hash ^= hash >> 32;
  }
  quint64 word = 0;
  for (qsizetype k = n - 1; k >= i; --k)
    word = (word << 16) | c[k].toCaseFolded().unicode();
  hash = (hash ^ word) * 0x9E3779B97F4A7C15ULL;
  return size_t(hash ^ (hash >> 29));
}

// A text with its hash worked out once; compared with or without regard to case.
template <Qt::CaseSensitivity Case> struct HashedText {
  QStringView text;
  size_t hash;
  explicit HashedText(QStringView t) : text(t), hash(CaseBlindHash(t)) {}
  HashedText(QStringView t, size_t h) : text(t), hash(h) {}
  // QHash keeps no hashes: it compares the keys of every slot it probes, so the hashes are
  // compared first, and equal texts (the common hit) before the slower case-blind compare.
  friend bool operator==(const HashedText &a, const HashedText &b) {
    if (a.hash != b.hash || a.text.size() != b.text.size())
      return false;
    return a.text == b.text || (Case == Qt::CaseInsensitive && a.text.compare(b.text, Case) == 0);
  }
  friend size_t qHash(const HashedText &key, size_t seed) { return key.hash ^ seed; }
};
using CaseBlind = HashedText<Qt::CaseInsensitive>;
using Exact = HashedText<Qt::CaseSensitive>;

// A bit per hash value's low bits: an item whose bit is clear is in no table, and most items
// of a large session are in none, so most lookups end here.
class HashFilter {
public:
  void Add(size_t hash) { bits_[Slot(hash)] |= Bit(hash); }
  bool MayHold(size_t hash) const { return bits_[Slot(hash)] & Bit(hash); }

private:
  static constexpr size_t kBits = size_t(1) << 16;
  static size_t Slot(size_t hash) { return (hash & (kBits - 1)) >> 6; }
  static quint64 Bit(size_t hash) { return quint64(1) << (hash & 63); }
  std::vector<quint64> bits_ = std::vector<quint64>(kBits / 64);
};

} // namespace

QString SessionKey(QStringView name) {
  return u'[' + name.toString() + u']';
}

bool HasCriticalMark(QStringView itemText) {
  return itemText.startsWith(kCriticalMark);
}

QString IdeaText(QStringView itemText) {
  return (HasCriticalMark(itemText) ? itemText.mid(kCriticalMark.size()) : itemText).toString();
}

QList<IdeaItem> LoadSessionIdeas(ProfileStore &store, QStringView goal, QStringView name) {
  const QString session = GoalKey(goal) + SessionKey(name);
  const QString ideaPrefix = Tag::I + session;
  const QString markPrefix = Tag::C + session;
  const QString tickPrefix = Tag::K + session;

  // One pass: the idea lines and the session's completion lines leave the store in store
  // order (a completion line naming no idea goes back afterwards, to the place it had among
  // the lines kept); the session's Critical 6 lines are noted.
  QList<IdeaItem> items;
  // Each idea's hash is taken while its line is at hand, not in a later sweep over the items.
  QList<size_t> hashes;
  QStringList markLines;
  QStringList tickLines;
  QList<qsizetype> tickPlaces;
  qsizetype kept = 0;
  store.RemoveLinesIf([&](const StoredLine &line) {
    // The tag's letter first: most lines are other records and need no longer look.
    const QChar letter = line.size() > 3 ? line.at(1) : QChar();
    if (letter == u'I' && line.startsWith(ideaPrefix)) {
      QString text = line.sliced(ideaPrefix.size()).toString();
      hashes.append(CaseBlindHash(text));
      items.append({std::move(text), false});
      return true;
    }
    if (letter == u'K' && line.startsWith(tickPrefix)) {
      tickLines.append(line.toString());
      tickPlaces.append(kept);
      return true;
    }
    if (letter == u'C' && line.startsWith(markPrefix))
      markLines.append(line.toString());
    ++kept;
    return false;
  });

  // Each Critical 6 line marks the first unmarked item of its text, letter case ignored: the
  // first n such items of a text are marked when n lines name it.
  if (!markLines.isEmpty()) {
    QHash<CaseBlind, qsizetype> marksLeft;
    HashFilter marked;
    for (const QString &line : markLines) {
      const CaseBlind text(QStringView(line).mid(markPrefix.size()));
      ++marksLeft[text];
      marked.Add(text.hash);
    }
    for (qsizetype i = 0; i < items.size(); ++i) {
      // The lookup first: it reads the item's text only when the hashes agree.
      if (!marked.MayHold(hashes[i]))
        continue;
      IdeaItem &item = items[i];
      const auto left = marksLeft.find(CaseBlind(item.text, hashes[i]));
      if (left == marksLeft.end() || *left == 0 || HasCriticalMark(item.text))
        continue;
      --*left;
      item.text.prepend(kCriticalMark);
      hashes[i] = CaseBlindHash(item.text);
    }
  }

  // A completion line ticks the item whose key it equals, the text read as it now shows (so
  // with its mark); of equal items the lowest takes every such line. Those lines stay out of
  // the store; the others go back to their places.
  if (!tickLines.isEmpty()) {
    QList<std::optional<Exact>> named;
    named.reserve(tickLines.size());
    QHash<Exact, qsizetype> owner;
    HashFilter ticked;
    for (const QString &line : tickLines) {
      const QStringView key = QStringView(line).mid(tickPrefix.size());
      if (key.size() >= 2 && key.front() == u'[' && key.back() == u']') {
        named.append(Exact(key.mid(1, key.size() - 2)));
        owner.insert(*named.last(), -1);
        ticked.Add(named.last()->hash);
      } else {
        named.append(std::nullopt);
      }
    }
    for (qsizetype i = 0; i < items.size(); ++i) {
      if (!ticked.MayHold(hashes[i]))
        continue;
      if (const auto found = owner.find(Exact(items[i].text, hashes[i])); found != owner.end())
        *found = i;
    }
    QList<qsizetype> keep; // the completion lines that tick nothing, in store order
    for (qsizetype t = 0; t < tickLines.size(); ++t) {
      const qsizetype item = named[t] ? owner.value(*named[t], -1) : -1;
      if (item < 0)
        keep.append(t);
      else
        items[item].ticked = true;
    }
    if (!keep.isEmpty()) {
      QList<qsizetype> places;
      QStringList back;
      for (const qsizetype t : keep) {
        places.append(tickPlaces[t]);
        back.append(std::move(tickLines[t]));
      }
      store.InsertLinesAt(places, back);
    }
  }
  return items;
}

QStringList SessionIdeaLines(QStringView goal, QStringView name, const QList<IdeaItem> &items) {
  const QString session = GoalKey(goal) + SessionKey(name);
  QStringList lines;
  lines.reserve(items.size() * 2);
  for (const IdeaItem &item : items) {
    const QString idea = IdeaText(item.text);
    if (item.ticked)
      lines.append(Tag::K + session + u'[' + idea + u']');
    lines.append(Tag::I + session + idea);
  }
  return lines;
}

void StoreSessionIdeas(ProfileStore &store, QStringView goal, QStringView name,
                       const QList<IdeaItem> &items) {
  const QString session = GoalKey(goal) + SessionKey(name);
  for (const IdeaItem &item : items) {
    const QStringView idea =
        HasCriticalMark(item.text) ? QStringView(item.text).mid(kCriticalMark.size()) : item.text;
    if (item.ticked) {
      QString tick = Tag::K + session + u'[';
      tick.append(idea).append(u']');
      store.AppendLine(tick);
    }
    QString line = Tag::I + session;
    store.AppendLine(line.append(idea));
  }
}

QStringList SessionNameLines(QStringView goal, const QStringList &entries) {
  const QString prefix = RecordPrefix(Tag::M, goal);
  QStringList lines;
  for (qsizetype i = entries.size() - 1; i >= 0; --i) {
    const QString &entry = entries[i];
    if (entry.isEmpty())
      continue;
    QString line = prefix + entry;
    if (lines.isEmpty() || lines.last() != line)
      lines.append(std::move(line));
  }
  return lines;
}

void StoreSessionNames(ProfileStore &store, QStringView goal, const QStringList &entries) {
  for (const QString &line : SessionNameLines(goal, entries))
    store.AppendLine(line);
}

} // namespace aimwright
