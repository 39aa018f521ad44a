#include "session/history.h"

#include <QHash>

#include <algorithm>

#include "profile/disk_state.h"

namespace aimwright {

namespace {

// A point and the store share the file's bytes as read: a line at the same place of that buffer
// is the same line without a look at its bytes.
bool SameLine(const StoredLine &a, const StoredLine &b) {
  if (!a.isWide() && !b.isWide() && a.bytes().data() == b.bytes().data())
    return a.bytes().size() == b.bytes().size();
  return a == b;
}

size_t HashOf(const StoredLine &line) {
  return line.isWide() ? qHash(line.toString()) : HashOfContent(line.bytes());
}

qsizetype LinesBytes(const QStringList &lines) {
  qsizetype bytes = 0;
  for (const QString &line : lines)
    bytes += line.size() * qsizetype(sizeof(QChar)) + 32; // the text and its header
  return bytes;
}

} // namespace

void ProfileHistory::Reset(const ProfileStore &content) {
  point_ = content;
  done_.clear();
  undone_.clear();
}

// The lines both have in common are found in one walk: the same start and end are skipped, and
// in between each line is kept when the other side has it at that moment, else counted as
// removed (the older side) or added (the newer side), by how many of it each side still holds.
// Not always the fewest lines, but every change a command makes (lines removed anywhere, lines
// changed where they stand, lines put at the end) costs only its own lines.
bool ProfileHistory::MovedToTheEnd(const ProfileStore &older, const ProfileStore &newer,
                                   qsizetype head, qsizetype tailOlder, qsizetype tailNewer,
                                   Step &step) {
  if (tailOlder - head != tailNewer - head)
    return false;
  // The lines that stay are passed in step; the others must be, in their order, what the newer
  // side holds after them.
  QList<qsizetype> moved;
  qsizetype j = head;
  for (qsizetype i = head; i < tailOlder; ++i) {
    if (j < tailNewer && SameLine(older.Line(i), newer.Line(j)))
      ++j;
    else
      moved.append(i);
  }
  if (moved.isEmpty() || tailNewer - j != moved.size())
    return false;
  for (qsizetype k = 0; k < moved.size(); ++k)
    if (!SameLine(older.Line(moved[k]), newer.Line(j + k)))
      return false;
  for (qsizetype k = 0; k < moved.size(); ++k) {
    step.olderPlaces.append(moved[k]);
    step.olderLines.append(older.LineAt(moved[k]));
    step.newerPlaces.append(j + k);
    step.newerLines.append(newer.LineAt(j + k));
  }
  return true;
}

ProfileHistory::Step ProfileHistory::Compare(const ProfileStore &older, const ProfileStore &newer) {
  Step step;
  const qsizetype n = older.Count();
  const qsizetype m = newer.Count();
  qsizetype head = 0;
  while (head < n && head < m && SameLine(older.Line(head), newer.Line(head)))
    ++head;
  qsizetype tailOlder = n;
  qsizetype tailNewer = m;
  while (tailOlder > head && tailNewer > head &&
         SameLine(older.Line(tailOlder - 1), newer.Line(tailNewer - 1))) {
    --tailOlder;
    --tailNewer;
  }
  if (MovedToTheEnd(older, newer, head, tailOlder, tailNewer, step))
    return step;
  QHash<size_t, qsizetype> olderLeft;
  QHash<size_t, qsizetype> newerLeft;
  QList<size_t> olderHashes;
  QList<size_t> newerHashes;
  olderHashes.reserve(tailOlder - head);
  newerHashes.reserve(tailNewer - head);
  for (qsizetype i = head; i < tailOlder; ++i) {
    olderHashes.append(HashOf(older.Line(i)));
    ++olderLeft[olderHashes.last()];
  }
  for (qsizetype j = head; j < tailNewer; ++j) {
    newerHashes.append(HashOf(newer.Line(j)));
    ++newerLeft[newerHashes.last()];
  }
  const auto dropOlder = [&](qsizetype i) {
    step.olderPlaces.append(i);
    step.olderLines.append(older.LineAt(i));
    --olderLeft[olderHashes[i - head]];
  };
  const auto addNewer = [&](qsizetype j) {
    step.newerPlaces.append(j);
    step.newerLines.append(newer.LineAt(j));
    --newerLeft[newerHashes[j - head]];
  };
  qsizetype i = head;
  qsizetype j = head;
  while (i < tailOlder || j < tailNewer) {
    if (i < tailOlder && j < tailNewer && olderHashes[i - head] == newerHashes[j - head] &&
        SameLine(older.Line(i), newer.Line(j))) {
      --olderLeft[olderHashes[i - head]];
      --newerLeft[newerHashes[j - head]];
      ++i;
      ++j;
    } else if (i < tailOlder && newerLeft.value(olderHashes[i - head]) == 0) {
      dropOlder(i++);
    } else if (j < tailNewer && olderLeft.value(newerHashes[j - head]) == 0) {
      addNewer(j++);
    } else if (i < tailOlder) {
      dropOlder(i++); // a line that moved: it comes back where the newer side has it
    } else {
      addNewer(j++);
    }
  }
  return step;
}

bool ProfileHistory::OnlyMoved(const Step &step) {
  if (step.olderLines.size() != step.newerLines.size())
    return false;
  QStringList older = step.olderLines;
  QStringList newer = step.newerLines;
  std::sort(older.begin(), older.end());
  std::sort(newer.begin(), newer.end());
  return older == newer;
}

bool ProfileHistory::SameLines(const ProfileStore &content) const {
  if (content.Count() != point_.Count() || content.FileSize() != point_.FileSize())
    return false;
  Step step = Compare(point_, content);
  return OnlyMoved(step);
}

namespace {

// Where each of `count` lines stands once `drop` (their places) leave and lines are put at
// `addPlaces` (places in the result); -1 for a line dropped.
QList<qsizetype> PlacesAfter(qsizetype count, const QList<qsizetype> &drop,
                             const QList<qsizetype> &addPlaces) {
  QList<qsizetype> places(count);
  qsizetype d = 0;
  qsizetype a = 0;
  qsizetype next = 0;
  for (qsizetype i = 0; i < count; ++i) {
    if (d < drop.size() && drop[d] == i) {
      places[i] = -1;
      ++d;
      continue;
    }
    while (a < addPlaces.size() && addPlaces[a] == next) {
      ++a;
      ++next;
    }
    places[i] = next++;
  }
  return places;
}

} // namespace

ProfileHistory::Step ProfileHistory::Compose(const Step &first, const Step &second,
                                             const ProfileStore &middle, const ProfileStore &last) {
  const qsizetype firstCount = middle.Count() - first.newerPlaces.size() + first.olderPlaces.size();
  const QList<qsizetype> toMiddle = PlacesAfter(firstCount, first.olderPlaces, first.newerPlaces);
  const QList<qsizetype> toLast =
      PlacesAfter(middle.Count(), second.olderPlaces, second.newerPlaces);
  Step step;
  QList<bool> keptInLast(last.Count(), false);
  qsizetype droppedFirst = 0;
  for (qsizetype i = 0; i < firstCount; ++i) {
    const qsizetype m = toMiddle[i];
    if (m < 0) {
      step.olderPlaces.append(i);
      step.olderLines.append(first.olderLines[droppedFirst++]);
      continue;
    }
    if (toLast[m] < 0) {
      step.olderPlaces.append(i);
      step.olderLines.append(middle.LineAt(m));
      continue;
    }
    keptInLast[toLast[m]] = true;
  }
  for (qsizetype j = 0; j < last.Count(); ++j) {
    if (!keptInLast[j]) {
      step.newerPlaces.append(j);
      step.newerLines.append(last.LineAt(j));
    }
  }
  return step;
}

ProfileHistory::Step ProfileHistory::Reversed(const Step &step) {
  Step back;
  back.olderPlaces = step.newerPlaces;
  back.olderLines = step.newerLines;
  back.newerPlaces = step.olderPlaces;
  back.newerLines = step.olderLines;
  return back;
}

bool ProfileHistory::Follow(const ProfileStore &content) {
  // A different count or size cannot be the same lines: most saves of a change end here, at no
  // cost to a large profile.
  if (content.Count() != point_.Count() || content.FileSize() != point_.FileSize())
    return false;
  Step moved = Compare(point_, content);
  if (moved.olderPlaces.isEmpty() || !OnlyMoved(moved))
    return false;
  // The neighbours' other ends stay as they were; only the end at the point moves with it:
  // the last step goes on with the move, the next one starts by moving back.
  const auto keep = [](Step &step, Step composed) {
    composed.name = std::move(step.name);
    composed.bytes = BytesOf(composed);
    step = std::move(composed);
  };
  if (!done_.isEmpty()) {
    Step &last = done_.last();
    keep(last, Compose(last, moved, point_, content));
  }
  if (!undone_.isEmpty()) {
    Step &next = undone_.last();
    keep(next, Compose(Reversed(moved), next, point_,
                       Apply(point_, next.olderPlaces, next.newerPlaces, next.newerLines)));
  }
  point_ = content;
  Trim();
  return true;
}

ProfileStore ProfileHistory::Apply(const ProfileStore &from, const QList<qsizetype> &drop,
                                   const QList<qsizetype> &addPlaces, const QStringList &addLines) {
  ProfileStore result = from;
  result.Splice(drop, addPlaces, addLines);
  return result;
}

bool ProfileHistory::Record(const ProfileStore &content, const StepName &name) {
  Step step = Compare(point_, content);
  if (step.olderPlaces.isEmpty() && step.newerPlaces.isEmpty())
    return false;
  step.name = name;
  step.bytes = BytesOf(step);
  done_.append(std::move(step));
  undone_.clear();
  Trim();
  point_ = content;
  return true;
}

void ProfileHistory::Trim() {
  qsizetype kept = StepBytes();
  while (done_.size() > kMaxSteps || (kept > kMaxStepBytes && done_.size() > 1)) {
    kept -= done_.first().bytes;
    done_.removeFirst();
  }
}

// One step from `from` to `to`: back, the newer lines leave and the older come again; forth,
// the other way round.
std::optional<ProfileStore> ProfileHistory::Move(QList<Step> &from, QList<Step> &to, bool back,
                                                 StepName *name) {
  if (from.isEmpty())
    return std::nullopt;
  Step step = from.takeLast();
  point_ = back ? Apply(point_, step.newerPlaces, step.olderPlaces, step.olderLines)
                : Apply(point_, step.olderPlaces, step.newerPlaces, step.newerLines);
  if (name)
    *name = step.name;
  to.append(std::move(step));
  return point_;
}

std::optional<ProfileStore> ProfileHistory::Undo(StepName *name) {
  return Move(done_, undone_, true, name);
}

std::optional<ProfileStore> ProfileHistory::Redo(StepName *name) {
  return Move(undone_, done_, false, name);
}

qsizetype ProfileHistory::BytesOf(const Step &step) {
  return LinesBytes(step.olderLines) + LinesBytes(step.newerLines) +
         (step.olderPlaces.size() + step.newerPlaces.size()) * qsizetype(sizeof(qsizetype)) +
         (step.name.subject.size() + step.name.place.goal.size() + step.name.place.session.size() +
          step.name.place.item.size()) *
             qsizetype(sizeof(QChar));
}

qsizetype ProfileHistory::StepBytes() const {
  qsizetype bytes = 0;
  for (const QList<Step> *side : {&done_, &undone_}) {
    for (const Step &step : *side)
      bytes += step.bytes;
  }
  return bytes;
}

} // namespace aimwright
