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

// The completion line of an achievement: "[O][G]" + goal + " - Completed " + date.
QString CompletionLine(QStringView goal, QStringView date);

// Archives every record of `goal`, whatever its tag, by putting "[O]" in front of it where it
// stands. Lines that already begin with "[O]" are left alone: a goal named after a tag letter
// ("G", "V") would otherwise match every completion and archived line at the fourth character and
// hide earlier achievements. One pass. Returns how many lines were archived.
qsizetype ArchiveGoalRecords(ProfileStore &store, QStringView goal);

// What the Completed Goals page lists for the completion lines among `lines`, in their order:
// each line without its "[O][G]". A line whose goal text starts with "[" is not a completion
// line of this program (it would have been a goal key) and is not listed.
QStringList CompletedGoalTexts(const ProfileStore &store);

} // namespace aimwright
