#include "profile/session_records.h"

#include <QHash>

#include <optional>

namespace aimwright {

namespace {

// The hash of a text with letter case ignored, as the list controls search; equal texts,
// with or without regard to case, hash alike, so one hash per idea serves both lookups.
size_t CaseBlindHash(QStringView text) {
  // Four folded characters to a word, one multiply per word.
  quint64 hash = quint64(text.size()) * 0x9E3779B97F4A7C15ULL;
  quint64 word = 0;
  int filled = 0;
  for (const QChar c : text) {
    quint64 folded = c.unicode();
    if (folded < 0x80) {
      if (folded - u'A' < 26u)
        folded += u'a' - u'A';
    } else {
      folded = c.toCaseFolded().unicode();
    }
    word = (word << 16) | folded;
    if (++filled == 4) {
      hash = (hash ^ word) * 0x100000001b3ULL;
      hash ^= hash >> 32;
      word = 0;
      filled = 0;
    }
  }
  hash = (hash ^ word) * 0x9E3779B97F4A7C15ULL;
  return size_t(hash ^ (hash >> 29));
}

// A text with its hash worked out once; compared with or without regard to case.
template <Qt::CaseSensitivity Case> struct HashedText {
  QStringView text;
  size_t hash;
  explicit HashedText(QStringView t) : text(t), hash(CaseBlindHash(t)) {}
  HashedText(QStringView t, size_t h) : text(t), hash(h) {}
  friend bool operator==(const HashedText &a, const HashedText &b) {
    return a.text.compare(b.text, Case) == 0;
  }
  friend size_t qHash(const HashedText &key, size_t seed) { return key.hash ^ seed; }
};
using CaseBlind = HashedText<Qt::CaseInsensitive>;
using Exact = HashedText<Qt::CaseSensitive>;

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

  // One pass: the idea lines leave the store in store order; the session's Critical 6 and
  // completion lines are noted, the latter with the place they keep.
  QList<IdeaItem> items;
  QStringList markLines;
  QStringList tickLines;
  QList<qsizetype> tickPlaces;
  qsizetype kept = 0;
  store.RemoveLinesIf([&](const QString &line) {
    // The tag's letter first: most lines are other records and need no longer look.
    const QChar letter = line.size() > 3 ? line.at(1) : QChar();
    if (letter == u'I' && line.startsWith(ideaPrefix)) {
      items.append({line.mid(ideaPrefix.size()), false});
      return true;
    }
    if (letter == u'C' && line.startsWith(markPrefix)) {
      markLines.append(line);
    } else if (letter == u'K' && line.startsWith(tickPrefix)) {
      tickLines.append(line);
      tickPlaces.append(kept);
    }
    ++kept;
    return false;
  });

  // Each Critical 6 line marks the first unmarked item of its text, letter case ignored: the
  // first n such items of a text are marked when n lines name it.
  QList<size_t> hashes;
  if (!markLines.isEmpty() || !tickLines.isEmpty()) {
    hashes.reserve(items.size());
    for (const IdeaItem &item : items)
      hashes.append(CaseBlindHash(item.text));
  }
  if (!markLines.isEmpty()) {
    QHash<CaseBlind, qsizetype> marksLeft;
    for (const QString &line : markLines)
      ++marksLeft[CaseBlind(QStringView(line).mid(markPrefix.size()))];
    for (qsizetype i = 0; i < items.size(); ++i) {
      IdeaItem &item = items[i];
      if (HasCriticalMark(item.text))
        continue;
      const auto left = marksLeft.find(CaseBlind(item.text, hashes[i]));
      if (left == marksLeft.end() || *left == 0)
        continue;
      --*left;
      item.text.prepend(kCriticalMark);
      hashes[i] = CaseBlindHash(item.text);
    }
  }

  // A completion line ticks the item whose key it equals, the text read as it now shows (so
  // with its mark); of equal items the lowest takes every such line. Those lines leave the
  // store.
  if (!tickLines.isEmpty()) {
    QList<std::optional<Exact>> named;
    named.reserve(tickLines.size());
    QHash<Exact, qsizetype> owner;
    for (const QString &line : tickLines) {
      const QStringView key = QStringView(line).mid(tickPrefix.size());
      if (key.size() >= 2 && key.front() == u'[' && key.back() == u']') {
        named.append(Exact(key.mid(1, key.size() - 2)));
        owner.insert(*named.last(), -1);
      } else {
        named.append(std::nullopt);
      }
    }
    for (qsizetype i = 0; i < items.size(); ++i) {
      if (const auto found = owner.find(Exact(items[i].text, hashes[i])); found != owner.end())
        *found = i;
    }
    QList<qsizetype> dropPlaces;
    for (qsizetype t = 0; t < tickLines.size(); ++t) {
      const qsizetype item = named[t] ? owner.value(*named[t], -1) : -1;
      if (item < 0)
        continue;
      items[item].ticked = true;
      dropPlaces.append(tickPlaces[t]);
    }
    if (!dropPlaces.isEmpty()) {
      qsizetype place = 0;
      qsizetype next = 0;
      store.RemoveLinesIf([&](const QString &) {
        const bool drop = next < dropPlaces.size() && dropPlaces[next] == place;
        next += drop;
        ++place;
        return drop;
      });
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

QStringList SessionNameLines(QStringView goal, const QStringList &entries,
                             QStringView newSessionEntry) {
  const QString prefix = RecordPrefix(Tag::M, goal);
  QStringList lines;
  for (qsizetype i = entries.size() - 1; i >= 0; --i) {
    const QString &entry = entries[i];
    if (entry.isEmpty() || entry == newSessionEntry)
      continue;
    QString line = prefix + entry;
    if (lines.isEmpty() || lines.last() != line)
      lines.append(std::move(line));
  }
  return lines;
}

void StoreSessionNames(ProfileStore &store, QStringView goal, const QStringList &entries,
                       QStringView newSessionEntry) {
  for (const QString &line : SessionNameLines(goal, entries, newSessionEntry))
    store.AppendLine(line);
}

} // namespace aimwright
