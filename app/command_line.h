#pragma once

#include <QString>

#include <optional>

class QCoreApplication;

namespace aimwright {

// What the command line asks of this run.
struct CommandLine {
  QString dataDir; // empty: the usual data directory; else absolute, ending with a separator
};

// True when the arguments mention --help, -h, --help-all, --version or -v: those only print,
// so they are answered before any display is opened.
bool AsksOnlyForText(int argc, char **argv);

// Reads the application's arguments. --help and --version print and end the program with 0;
// an unknown option or a missing value prints the reason and ends it with 1. Returns nothing
// (after printing why) when an option's value cannot be used; the caller ends with 1.
std::optional<CommandLine> ParseCommandLine(const QCoreApplication &app);

// The data directory named by --data-dir: absolute, cleaned, ending with a separator; empty
// when `value` names no directory at all (the empty text).
QString DataDirectoryFromOption(const QString &value);

} // namespace aimwright
