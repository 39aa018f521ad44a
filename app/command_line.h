#pragma once

#include <QString>

#include <optional>

class QCoreApplication;

namespace aimwright {

// What the command line asks of this run.
struct CommandLine {
  QString dataDir; // empty: the usual data directory; else absolute, ending with a separator
};

// The first look, with a core application only, so that it needs no display: --help and
// --version print and end the program with 0; an unknown option (other than Qt's own, which
// the window's application takes) or a missing value prints the reason and gives false.
bool CheckCommandLine(const QCoreApplication &core);

// Reads the window application's arguments (Qt's own options already taken out). Ends the
// program like QCommandLineParser::process on errors; returns nothing (after printing why) when
// an option's value cannot be used.
std::optional<CommandLine> ParseCommandLine(const QCoreApplication &app);

// The data directory named by --data-dir: absolute, cleaned, ending with a separator; empty
// when `value` names no directory at all (the empty text).
QString DataDirectoryFromOption(const QString &value);

} // namespace aimwright
