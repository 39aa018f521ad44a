#pragma once

#include <QObject>
#include <QTimer>

#include <functional>

#include "session/profile_session.h"

namespace aimwright {

// Writes the loaded profile through the door within about two seconds of the last change, so a
// crash, a power cut or a logout loses at most the last moments of typing. It looks every
// quarter second whether the store changed (its change counter, not the whole profile); a save
// writes only when the bytes differ from the file. A failed save is tried again at the next
// change.
class Autosave : public QObject {
  Q_OBJECT

public:
  static constexpr int kLookMs = 250;     // how often to look for a change
  static constexpr int kQuietMs = 1500;   // a pause in typing this long saves
  static constexpr int kLongestMs = 8000; // typing without a pause still saves this often

  explicit Autosave(ProfileSession &session, QObject *parent = nullptr);

  // False while the program is inside a handler (a box open in the middle of a command, a list
  // popped up): the command's change may be half made then.
  std::function<bool()> canSaveNow;
  // What became of a save the autosave made.
  std::function<void(const SaveOutcome &)> report;
  // Milliseconds of a steady clock; tests drive it.
  std::function<qint64()> clockMs;

  void Start();
  void Stop();
  // One look: notes a change, saves when one is due. The timer calls it.
  void Look();
  bool ChangeWaiting() const { return dirty_; }

private:
  ProfileSession &session_;
  QTimer timer_;
  quint64 epoch_ = ~quint64(0);
  quint64 mark_ = 0;
  bool dirty_ = false;
  qint64 changedAt_ = 0;
  qint64 firstChangeAt_ = 0;
};

} // namespace aimwright
