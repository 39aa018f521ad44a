#include "profile/session_records.h"

#include <QHash>

#include <deque>

namespace aimwright {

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

  // The idea lines, in store order, leave the store.
  QList<IdeaItem> items;
  store.RemoveLinesIf([&](const QString &line) {
    if (!line.startsWith(ideaPrefix))
      return false;
    items.append({line.mid(ideaPrefix.size()), false});
    return true;
  });

  // Each Critical 6 line marks the first unmarked item of its text, letter case ignored. The
  // unmarked items of one text wait in list order, so the lines can be taken in any order.
  QHash<QString, std::deque<qsizetype>> unmarked;
  for (qsizetype i = 0; i < items.size(); ++i) {
    if (!HasCriticalMark(items[i].text))
      unmarked[items[i].text.toCaseFolded()].push_back(i);
  }
  if (!unmarked.isEmpty()) {
    for (const QString &line : store.Lines()) {
      if (!line.startsWith(markPrefix))
        continue;
      const auto waiting =
          unmarked.find(QStringView(line).mid(markPrefix.size()).toString().toCaseFolded());
      if (waiting == unmarked.end() || waiting->empty())
        continue;
      IdeaItem &item = items[waiting->front()];
      waiting->pop_front();
      item.text.prepend(kCriticalMark);
    }
  }

  // A completion line ticks the item whose key it equals, the text read as it now shows; of
  // equal items the lowest takes every such line. The lines that tick leave the store.
  QHash<QString, qsizetype> byKey;
  for (qsizetype i = 0; i < items.size(); ++i)
    byKey.insert(tickPrefix + u'[' + items[i].text + u']', i); // the lowest stays
  if (!byKey.isEmpty()) {
    store.RemoveLinesIf([&](const QString &line) {
      if (!line.startsWith(tickPrefix))
        return false;
      const auto owner = byKey.constFind(line);
      if (owner == byKey.constEnd())
        return false;
      items[*owner].ticked = true;
      return true;
    });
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
  for (const QString &line : SessionIdeaLines(goal, name, items))
    store.AppendLine(line);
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
