#pragma once

#include <QStringView>

#include "profile/profile_store.h"

namespace aimwright {

// The tags whose lines belong to a goal and follow it through a rename or a delete. Success
// story lines ("[U]") and archived lines ("[O]") are deliberately left alone.
inline constexpr QStringView kRenamedTags[] = {u"[R]", u"[D]", u"[V]", u"[I]",
                                               u"[M]", u"[S]", u"[C]", u"[K]"};

// Rewrites the goal key of every record of `oldGoal` (tags above) to `newGoal`, in place; the
// rest of each line stays as it is. One pass. Returns the number of lines changed.
qsizetype RenameGoalRecords(ProfileStore &store, QStringView oldGoal, QStringView newGoal);

// Deletes every record of `goal` with one of the tags above. One pass. Returns how many.
qsizetype DeleteGoalRecords(ProfileStore &store, QStringView goal);

} // namespace aimwright
