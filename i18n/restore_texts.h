#pragma once

#include <QLocale>
#include <QString>

namespace aimwright {

// The words of the File menu's restore command and of its dialog, in the language of a code
// (English when the code names no language).
struct RestoreTexts {
  QString command;  // the File menu item
  QString caption;  // the dialog's title
  QString copiesOf; // %1: the user
  QString noUser;   // no user chosen: no copies to show
  QString whenColumn;
  QString goalsColumn;
  QString linesColumn;
  QString goalNames; // the goals of the selected copy
  QString restore;
  QString deletedUsers;
  QString userColumn;
  QString deletedColumn;
  QString copiesColumn;
  QString bringBack;
  QString deleteNow;
  QString close;
  QLocale locale; // dates and times are shown the way this language writes them
};

RestoreTexts RestoreTextsFor(const QString &code);

// A copy's or a deletion's date and time as the dialog shows it.
QString BackupTimeText(const RestoreTexts &texts, const class QDateTime &when);

} // namespace aimwright
