#pragma once

#include <QString>
#include <QStringList>

namespace aimwright {

// The words of the File menu's export command and of its save dialog, in the language of a
// code (English when the code names no language). The exported files themselves are English
// in every language, like the printed reports.
struct ExportTexts {
  QString command;   // the File menu item
  QString caption;   // the save dialog's title; %1: the user
  QStringList types; // the dialog's file types, one per export format (export_formats.h order)
  QString noUser;    // the command's tip while no user is chosen
  QString ownFile;   // why a data folder's own file is not replaced by an export
  QString profileFile; // why an existing profile file elsewhere is not replaced either
};

ExportTexts ExportTextsFor(const QString &code);

} // namespace aimwright
