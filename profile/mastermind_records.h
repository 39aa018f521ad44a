#pragma once

#include <QList>
#include <QString>
#include <QStringList>
#include <QStringView>

#include "profile/profile_store.h"

namespace aimwright {

// One item of a session's idea list: its text as the list shows it (with the Critical 6 mark
// "[C]" in front when the idea is on that list) and its tick (completed).
struct IdeaItem {
  QString text;
  bool ticked = false;
  friend bool operator==(const IdeaItem &, const IdeaItem &) = default;
};

// "[" + session name + "]".
QString SessionKey(QStringView name);
// The mark the idea list puts in front of an idea that is on the Critical 6 list.
inline constexpr QStringView kCriticalMark = u"[C]";
// An item whose text begins with the mark counts as marked.
bool HasCriticalMark(QStringView itemText);
// The item's text without a leading mark: what the store holds.
QString IdeaText(QStringView itemText);

// The ideas of session `name` of `goal`, in store order, taken out of the store with their
// completion lines; the ideas with a Critical 6 line of the same goal and session carry the
// mark (one line marks one item, the upper first, letter case ignored), and each item is ticked
// by the completion lines equal to its own key (the lowest of equal items takes them all).
QList<IdeaItem> LoadSessionIdeas(ProfileStore &store, QStringView goal, QStringView name);

// The lines the list is stored as: per item, its completion line when ticked, then its idea
// line, both without the mark.
QStringList SessionIdeaLines(QStringView goal, QStringView name, const QList<IdeaItem> &items);
void StoreSessionIdeas(ProfileStore &store, QStringView goal, QStringView name,
                       const QList<IdeaItem> &items);

// The session lines of `goal` for the session box's `entries` (sorted, its create entry left
// out by the caller, who knows it by its flag), last to first, without empty entries;
// neighbouring equal names give one line. A session is never recognised by its words: one named
// like a create entry of any language is a session like any other.
QStringList SessionNameLines(QStringView goal, const QStringList &entries);
void StoreSessionNames(ProfileStore &store, QStringView goal, const QStringList &entries);

} // namespace aimwright
