#pragma once

#include <QString>

#include <optional>

class QCoreApplication;

namespace aimwright {

// What the command line asks of this run.
struct CommandLine {
  QString dataDir; // empty: the usual data directory; else absolute, ending with a separator
};

enum class CommandLineCheck {
  Start,    // go on and open the window
  Answered, // --help or --version printed, or --export written: end with 0
  Refused,  // the reason printed: end with 1
};

// The first look, with a core application only, so that it needs no display: --help and
// --version print; an unknown option (other than Qt's own, which the window's application
// takes), a missing or empty value or a stray argument prints the reason. --export FORMAT
// --user NAME [--output FILE] exports the user's profile here, reading it only, and ends.
CommandLineCheck CheckCommandLine(const QCoreApplication &core);

// Reads the window application's arguments (Qt's own options already taken out). Ends the
// program like QCommandLineParser::process on errors; returns nothing (after printing why) when
// an option's value cannot be used.
std::optional<CommandLine> ParseCommandLine(const QCoreApplication &app);

// The data directory named by --data-dir: absolute, cleaned, ending with a separator; empty
// when `value` names no directory at all (the empty text).
QString DataDirectoryFromOption(const QString &value);

} // namespace aimwright
