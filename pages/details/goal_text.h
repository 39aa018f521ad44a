#pragma once

#include <QObject>
#include <QString>
#include <QStringList>

#include "ui/app_context.h"

namespace aimwright {

class ProfileTextEdit;

// The text pages (Visions, Rewards, Success Stories) keep one record per line of their text,
// under the active goal's key. While a page is shown, its field shows the goal's records of
// its tag, which are the store's page lines: taken out of the others when the page is shown,
// set again at each change of the text, joined to the others at the end when it is left.
class PageText {
public:
  // With `needsGoal`, no active goal means no records; `skipEmpty` leaves empty lines out.
  PageText(AppContext &ctx, ProfileTextEdit *field, QString tag, bool needsGoal, bool skipEmpty);
  ~PageText();
  PageText(const PageText &) = delete;
  PageText &operator=(const PageText &) = delete;

  // Shown: the goal's records leave the others and go above (or below) what the field holds.
  void Take(bool above);
  // Left: the records join the others and the field is emptied. Without the goal the records
  // need, nothing is stored and the text stays in the field.
  void Store();
  // Whether the text differs from what the page was shown with.
  bool Changed() const;

private:
  QStringList Records() const;
  void Follow();

  AppContext &ctx_;
  ProfileTextEdit *field_;
  QString tag_;
  bool needsGoal_;
  bool skipEmpty_;
  quint64 ticket_ = 0; // the store's page lines are this text's while it is valid
  QMetaObject::Connection following_;
};

} // namespace aimwright
