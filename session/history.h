#pragma once

#include <QList>
#include <QString>
#include <QStringList>

#include <optional>

#include "profile/profile_store.h"

namespace aimwright {

// What a person did, for the Edit menu's "Undo ..." and "Redo ...".
enum class StepAction {
  InsertGoal,
  MoveGoal,
  RenameGoal,
  DeleteGoal,
  AchieveGoal,
  MarkGoal,
  SetTargetDate,
  EditVision,
  EditReward,
  EditStory,
  CreateSession,
  InsertIdea,
  EditIdea,
  MoveIdea,
  DeleteIdea,
  CompleteIdea,
  SendIdea,
  EditTask,
  DeleteTask,
  MoveTask,
  CompleteTask,
  Change, // a change no command named (typing not yet left)
};

// Where the change was made, to be shown again when it is undone or redone.
struct StepPlace {
  int page = -1;   // the tab page, -1 for none
  QString goal;    // the active goal then
  QString session; // the Mastermind session then
  QString item;    // the line of a list to select
};

struct StepName {
  StepAction action = StepAction::Change;
  QString subject; // the goal, idea or task it acted on
  StepPlace place;
};

// The way back through one user's changes: at each point (a command done) the profile as it
// stands is compared with the previous point, and only the lines that differ are kept, so a
// step costs what it changed, not the profile's size. The point itself is a copy of the store
// that shares its buffers.
class ProfileHistory {
public:
  static constexpr qsizetype kMaxSteps = 100;
  // What the steps may keep at most; the oldest go first when a step passes it (steps of
  // ordinary commands cost a few hundred bytes, so this only bounds wholesale changes).
  static constexpr qsizetype kMaxStepBytes = qsizetype(64) << 20;

  // Starts again from `content` (a load, a user change): no steps either way.
  void Reset(const ProfileStore &content);
  // The change from the last point to `content`, as one step; false (and nothing kept) when
  // nothing changed. A new step drops the steps that were undone.
  bool Record(const ProfileStore &content, const StepName &name);

  // `content` holds the very lines of the last point, perhaps in another order (a page took
  // some of them out and holds them at the end).
  bool SameLines(const ProfileStore &content) const;
  // The file now holds `content`. When that is the last point's lines in another order (a page
  // took some out and put them back at the end, and a save wrote it), it becomes the point, and
  // the steps on either side of it are taken again from it: undoing the next step gives this
  // file byte for byte, and so does redoing the last one undone. False, and nothing changes,
  // when the lines differ (a change not yet made a step) or stand as they did.
  bool Follow(const ProfileStore &content);

  bool CanUndo() const { return !done_.isEmpty(); }
  bool CanRedo() const { return !undone_.isEmpty(); }
  const StepName &NextUndo() const { return done_.last().name; }
  const StepName &NextRedo() const { return undone_.last().name; }
  // The content before the last step (the last point must be the content now); the step moves
  // to the redo side. Nothing when there is no step.
  std::optional<ProfileStore> Undo(StepName *name = nullptr);
  std::optional<ProfileStore> Redo(StepName *name = nullptr);

  qsizetype StepCount() const { return done_.size() + undone_.size(); }
  // What the steps keep, in bytes (the lines they changed and their places).
  qsizetype StepBytes() const;
  const ProfileStore &Point() const { return point_; }

private:
  // One step: the lines only the older content has (its places there, ascending) and those only
  // the newer has (its places there, ascending); the others are the same lines in the same
  // order in both.
  struct Step {
    StepName name;
    QList<qsizetype> olderPlaces;
    QStringList olderLines;
    QList<qsizetype> newerPlaces;
    QStringList newerLines;
    qsizetype bytes = 0; // what it keeps
  };
  static qsizetype BytesOf(const Step &step);
  // Only the order differs: the lines one side lacks are the very lines the other side lacks.
  static bool OnlyMoved(const Step &step);
  // The change `first` and then `second` make, as one step (its name and size left to the
  // caller): each line is followed through both by its place, no line compared. `middle` is
  // what `first` gives, `last` what `second` gives.
  static Step Compose(const Step &first, const Step &second, const ProfileStore &middle,
                      const ProfileStore &last);
  // The step the other way round.
  static Step Reversed(const Step &step);
  // The oldest steps go while there are too many, or they keep too much.
  void Trim();
  std::optional<ProfileStore> Move(QList<Step> &from, QList<Step> &to, bool back, StepName *name);
  static Step Compare(const ProfileStore &older, const ProfileStore &newer);
  // The change a shown page makes to the order: some lines of the middle (between the common
  // head and tail) taken out and put after the others. One walk, no line hashed; false when the
  // middle is not that.
  static bool MovedToTheEnd(const ProfileStore &older, const ProfileStore &newer, qsizetype head,
                            qsizetype tailOlder, qsizetype tailNewer, Step &step);
  // `from` with `drop` (its places) left out and `add` put at their places in the result.
  static ProfileStore Apply(const ProfileStore &from, const QList<qsizetype> &drop,
                            const QList<qsizetype> &addPlaces, const QStringList &addLines);

  ProfileStore point_;
  QList<Step> done_;
  QList<Step> undone_;
};

} // namespace aimwright
