#include "session/autosave.h"

#include <QElapsedTimer>

namespace aimwright {

Autosave::Autosave(ProfileSession &session, QObject *parent)
    : QObject(parent), session_(session) {
  timer_.setInterval(kLookMs);
  connect(&timer_, &QTimer::timeout, this, &Autosave::Look);
  clockMs = [started = std::make_shared<QElapsedTimer>()] {
    if (!started->isValid())
      started->start();
    return started->elapsed();
  };
}

void Autosave::Start() {
  timer_.start();
}

void Autosave::Stop() {
  timer_.stop();
}

void Autosave::Look() {
  if (!session_.Loaded()) {
    dirty_ = false;
    return;
  }
  if (canSaveNow && !canSaveNow())
    return;
  // A save or a load since the last look: what the file holds is the new baseline.
  if (session_.MatchedEpoch() != epoch_) {
    epoch_ = session_.MatchedEpoch();
    mark_ = session_.MatchedMark();
    dirty_ = false;
  }
  const qint64 now = clockMs();
  if (const quint64 mark = session_.ChangeMark(); mark != mark_) {
    mark_ = mark;
    changedAt_ = now;
    if (!dirty_)
      firstChangeAt_ = now;
    dirty_ = true;
  }
  if (!dirty_ || (now - changedAt_ < kQuietMs && now - firstChangeAt_ < kLongestMs))
    return;
  // Whatever comes of it, the next try waits for the next change.
  dirty_ = false;
  const SaveOutcome outcome = session_.Save(SaveReason::Autosave);
  epoch_ = session_.MatchedEpoch();
  if (report)
    report(outcome);
}

} // namespace aimwright
