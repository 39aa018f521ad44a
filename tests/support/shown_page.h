#pragma once

#include <QStringList>

#include "session/profile_session.h"

namespace aimwright::testing {

// What the shown page holds, as a page keeps it: the store's page lines, set at each change.
class ShownPage {
public:
  explicit ShownPage(ProfileSession &session) : session_(session) {}
  ShownPage &operator=(const QStringList &lines) {
    Set(lines);
    return *this;
  }
  ShownPage &operator<<(const QString &line) {
    Set(Lines() << line);
    return *this;
  }
  void clear() { Set({}); }
  QStringList Lines() const { return session_.Store().PageLines(); }
  operator QStringList() const { return Lines(); }

private:
  void Set(const QStringList &lines) {
    ProfileStore &store = session_.Store();
    ticket_ = store.StartPage(ticket_);
    store.SetPageLines(ticket_, lines);
  }
  ProfileSession &session_;
  quint64 ticket_ = 0;
};

} // namespace aimwright::testing
