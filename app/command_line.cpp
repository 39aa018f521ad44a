/*
 * Reads the program's arguments in two passes over the same four options, each building its own
 * Parser. CheckCommandLine runs with a core application only: it lets Qt's own window options
 * through, prints help and version itself, hands --export to RunExport and otherwise returns
 * Start. ParseCommandLine then reads the window application's arguments for the data directory.
 * RunExport reads the profile, builds the chosen format and writes it to a file or standard
 * output. Every refusal is one line on standard error through PrintError, and unread-date warnings
 * come only after a successful write.
 */
#include "app/command_line.h"

#include <QCommandLineParser>
#include <QCoreApplication>
#include <QDir>

#include <cstdio>

#include "export/export_formats.h"
#include "profile/data_directory.h"
#include "session/export_files.h"

namespace aimwright {

// Gives the absolute, cleaned form ending with '/'; for example "data/../x", run from /home/a,
// becomes "/home/a/x/". The empty text gives the empty text, which both callers treat as a
// refusal.
QString DataDirectoryFromOption(const QString &value) {
  if (value.isEmpty())
    return QString();
  QString dir = QDir::cleanPath(QDir(value).absolutePath());
  // cleanPath drops a trailing slash except on the root, so "/" stays "/" and gets no second one.
  if (!dir.endsWith(u'/'))
    dir += u'/';
  return dir;
}

namespace {

// The options QGuiApplication and QApplication take for themselves, with their values, before
// the program sees its arguments.
constexpr const char *kQtOptions[] = {"platform",      "platformpluginpath",
                                      "platformtheme", "plugin",
                                      "qmljsdebugger", "qwindowgeometry",
                                      "qwindowicon",   "qwindowtitle",
                                      "reverse",       "session",
                                      "display",       "geometry",
                                      "style",         "stylesheet",
                                      "widgetcount",   "nograb",
                                      "dograb",        "sync",
                                      "name",          "title",
                                      "visual",        "ncols",
                                      "cmap",          "fn",
                                      "font",          "bg",
                                      "background",    "fg",
                                      "foreground",    "btn",
                                      "button",        "im",
                                      "inputstyle",    "testability"};

// Compares the exact, case-sensitive name without its dashes, which is the form unknownOptionNames
// reports.
bool IsQtOption(const QString &name) {
  for (const char *option : kQtOptions)
    if (name == QLatin1String(option))
      return true;
  return false;
}

// Holds the options as members so that isSet and value can be asked with the same objects that
// were added to the parser. The --data-dir help text names the default directory as it is when the
// Parser is built.
struct Parser {
  QCommandLineParser parser;
  QCommandLineOption dataDir{
      QStringLiteral("data-dir"),
      QStringLiteral("Use DIR as the data directory (profiles and settings), created when it "
                     "does not exist, instead of %1.")
          .arg(QDir::toNativeSeparators(DefaultDataDirectory())),
      QStringLiteral("DIR")};
  QCommandLineOption exportAs{
      QStringLiteral("export"),
      QStringLiteral("Write the profile of the user named by --user as FORMAT and end, without "
                     "a window: md (Markdown), csv (a table) or ics (the target dates as "
                     "calendar events). The profile is only read."),
      QStringLiteral("FORMAT")};
  QCommandLineOption user{QStringLiteral("user"),
                          QStringLiteral("The user whose profile --export writes."),
                          QStringLiteral("NAME")};
  QCommandLineOption output{QStringLiteral("output"),
                            QStringLiteral("Where --export writes (standard output when not "
                                           "given, or for -)."),
                            QStringLiteral("FILE")};

  Parser() {
    parser.setApplicationDescription(
        QStringLiteral("Plan your goals: priorities, visions, rewards, Mastermind sessions and "
                       "the Critical 6 tasks, one profile per user."));
    parser.addHelpOption();
    parser.addVersionOption();
    parser.addOption(dataDir);
    parser.addOption(exportAs);
    parser.addOption(user);
    parser.addOption(output);
  }
};

// Writes "<application name in lower case>: <text>" to standard error.
void PrintError(const QString &text) {
  std::fprintf(stderr, "%s: %s\n", qPrintable(QCoreApplication::applicationName().toLower()),
               qPrintable(text));
}

// Writes all of `bytes` to standard output; false when it could not (a closed pipe, a full disk).
bool WriteToStandardOutput(const QByteArray &bytes) {
  // The flush is checked even after a short write, and ferror catches an error from an earlier
  // write; empty bytes write nothing and count as success.
  const size_t written = std::fwrite(bytes.constData(), 1, size_t(bytes.size()), stdout);
  return std::fflush(stdout) == 0 && written == size_t(bytes.size()) && !std::ferror(stdout);
}

// A date no known form reads is left out of the table's Date column and the calendar: once the
// export is written, one line per goal says so, so that it does not vanish unseen. Markdown
// shows it as written.
void WarnOfUnreadDates(ExportFormat format, const ExportedProfile &profile) {
  // Markdown keeps the date text as written, so there is nothing to warn about.
  if (format == ExportFormat::Markdown)
    return;
  // The profile's texts, without what a terminal would take as its own commands.
  const auto shown = [](QString text) {
    // Every control character, newline and escape included, becomes U+FFFD, so a goal's text stays
    // on its own line and cannot steer the terminal.
    for (QChar &c : text)
      if (c.category() == QChar::Other_Control)
        c = QChar::ReplacementCharacter;
    return text;
  };
  for (const UnreadDate &date : UnreadDates(profile)) {
    // A CSV export warns of both kinds of date; a calendar export warns only of target dates.
    if (date.achievement && format == ExportFormat::ICalendar)
      continue; // the calendar holds target dates only
    PrintError(QStringLiteral("goal '%1': cannot read its %2 '%3'; it is left out of the %4.")
                   .arg(shown(date.goal),
                        date.achievement ? QStringLiteral("achievement date")
                                         : QStringLiteral("target date"),
                        shown(date.text),
                        format == ExportFormat::Csv ? QStringLiteral("Date column")
                                                    : QStringLiteral("calendar")));
  }
}

// Why an export did not write `output`, in one line: which file, and what it is to the program.
QString RefusalText(const QString &output, const ExportWritten &written) {
  // `what` stays empty for ExistingProfile and None, which selects the existing-profile sentence
  // below.
  QString what;
  switch (written.refused) {
  case ExportWritten::Kind::Profile:
    what = QStringLiteral("a profile");
    break;
  case ExportWritten::Kind::Backup:
    what = QStringLiteral("a backup copy of a profile");
    break;
  case ExportWritten::Kind::Lock:
    what = QStringLiteral("the lock of a profile");
    break;
  case ExportWritten::Kind::KeptCopy:
    what = QStringLiteral("a kept copy of a profile");
    break;
  case ExportWritten::Kind::Settings:
    what = QStringLiteral("the settings file");
    break;
  case ExportWritten::Kind::ExistingProfile:
  case ExportWritten::Kind::None:
    break;
  }
  const QString file = QDir::toNativeSeparators(output);
  const QString target = QDir::toNativeSeparators(written.file);
  // A link is named with the file it leads to, which is the one that would be replaced.
  const QString named =
      written.throughLink ? QStringLiteral("%1 (a link to %2)").arg(file, target) : file;
  if (what.isEmpty())
    return QStringLiteral("will not write %1: it is an existing profile file (*.gol); an export "
                          "never replaces one.")
        .arg(named);
  return QStringLiteral("will not write %1: it is %2 of the data folder %3; an export never "
                        "replaces the program's files.")
      .arg(named, what, QDir::toNativeSeparators(written.dataFolder));
}

// --export: the profile read (never written), the format built, the file or standard output
// written. One line on standard error for every way it can fail.
CommandLineCheck RunExport(const Parser &p) {
  // The format is checked before the user, so "--export x" without --user reports the unknown
  // format first.
  const QCommandLineParser &parser = p.parser;
  const QString formatName = parser.value(p.exportAs);
  const std::optional<ExportFormat> format = ExportFormatNamed(formatName);
  if (!format) {
    PrintError(QStringLiteral("unknown export format '%1': use md, csv or ics.").arg(formatName));
    return CommandLineCheck::Refused;
  }
  // Both an absent --user and "--user ''" are refused.
  if (!parser.isSet(p.user) || parser.value(p.user).isEmpty()) {
    PrintError(QStringLiteral("--export needs --user NAME."));
    return CommandLineCheck::Refused;
  }
  const QString user = parser.value(p.user);
  // An empty --data-dir was already refused before RunExport is called, so this never yields the
  // empty text.
  const QString dataDir = parser.isSet(p.dataDir) ? DataDirectoryFromOption(parser.value(p.dataDir))
                                                  : DefaultDataDirectory();
  const ProfileForExport profile = ReadProfileForExport(dataDir, user);
  switch (profile.status) {
  case ProfileForExport::Status::UnknownUser:
    PrintError(QStringLiteral("no user named '%1' in %2.")
                   .arg(user, QDir::toNativeSeparators(dataDir)));
    return CommandLineCheck::Refused;
  case ProfileForExport::Status::Unreadable:
    PrintError(QStringLiteral("cannot read %1: %2.")
                   .arg(QDir::toNativeSeparators(profile.path), profile.error));
    return CommandLineCheck::Refused;
  case ProfileForExport::Status::Read:
    break;
  }
  const ExportedProfile exported = ReadExportedProfile(user, profile.lines);
  const QByteArray bytes = ExportBytes(*format, exported, QDateTime::currentDateTimeUtc());

  const QString output = parser.value(p.output);
  // Without --output, or with "-", the export goes to standard output; the warnings follow on
  // standard error only after all the bytes were written.
  if (!parser.isSet(p.output) || output == QLatin1String("-")) {
    if (!WriteToStandardOutput(bytes)) {
      PrintError(QStringLiteral("cannot write to standard output."));
      return CommandLineCheck::Refused;
    }
    WarnOfUnreadDates(*format, exported);
    return CommandLineCheck::Answered;
  }
  // "--output ''" is set but names nothing, so it is refused rather than treated as standard
  // output.
  if (output.isEmpty()) {
    PrintError(QStringLiteral("--output needs a file name, not an empty text."));
    return CommandLineCheck::Refused;
  }
  // Passing the data directory lets WriteExportFile recognise the program's own files and refuse
  // them.
  const ExportWritten written = WriteExportFile(output, bytes, dataDir);
  switch (written.status) {
  case ExportWritten::Status::Written:
    WarnOfUnreadDates(*format, exported);
    return CommandLineCheck::Answered;
  case ExportWritten::Status::ProgramFile:
    PrintError(RefusalText(output, written));
    return CommandLineCheck::Refused;
  // Failed falls through to the generic message, which carries the write's own reason.
  case ExportWritten::Status::Failed:
    break;
  }
  PrintError(QStringLiteral("cannot write %1: %2.")
                 .arg(QDir::toNativeSeparators(output), written.write.reason));
  return CommandLineCheck::Refused;
}

} // namespace

CommandLineCheck CheckCommandLine(const QCoreApplication &core) {
  Parser p;
  // Qt's own options are single-dash words ("-platform xcb"): read them as such, not as letters.
  p.parser.setSingleDashWordOptionMode(QCommandLineParser::ParseAsLongOptions);
  // parse fails on any unknown option, Qt's included. Only the names left after removing Qt's are
  // errors; when Qt options alone were unknown, parsing goes on.
  if (!p.parser.parse(core.arguments())) {
    QStringList unknown = p.parser.unknownOptionNames();
    unknown.removeIf(IsQtOption);
    if (!unknown.isEmpty()) {
      PrintError(QStringLiteral("Unknown option '%1'. Try --help.").arg(unknown.constFirst()));
      return CommandLineCheck::Refused;
    }
    // No unknown option at all means the failure had another cause, such as an option given
    // without its value.
    if (p.parser.unknownOptionNames().isEmpty()) { // a missing value, say
      PrintError(p.parser.errorText());
      return CommandLineCheck::Refused;
    }
  }
  // Positional arguments are checked only when no unknown option was seen, because the value of a
  // Qt option ("xcb" after "-platform") is read as a positional argument here. ParseCommandLine
  // checks them again once Qt has taken its own options out.
  if (p.parser.unknownOptionNames().isEmpty() && !p.parser.positionalArguments().isEmpty()) {
    PrintError(QStringLiteral("unexpected argument '%1'. Try --help.")
                   .arg(p.parser.positionalArguments().constFirst()));
    return CommandLineCheck::Refused;
  }
  // Checked before --export is handled, so RunExport never sees an empty data directory.
  if (p.parser.isSet(p.dataDir) && p.parser.value(p.dataDir).isEmpty()) {
    PrintError(QStringLiteral("--data-dir needs a directory, not an empty text."));
    return CommandLineCheck::Refused;
  }
  // Printed here rather than by the parser, which would end the program from inside this call.
  if (p.parser.isSet(QStringLiteral("version"))) {
    std::printf("%s %s\n", qPrintable(QCoreApplication::applicationName()),
                qPrintable(QCoreApplication::applicationVersion()));
    return CommandLineCheck::Answered;
  }
  // The help text covers every option this Parser holds.
  if (p.parser.isSet(QStringLiteral("help")) || p.parser.isSet(QStringLiteral("help-all"))) {
    std::fputs(qPrintable(p.parser.helpText()), stdout);
    return CommandLineCheck::Answered;
  }
  // --export ends the run here; the window is never opened.
  if (p.parser.isSet(p.exportAs))
    return RunExport(p);
  // When both --user and --output are given without --export, only --user is named.
  if (p.parser.isSet(p.user) || p.parser.isSet(p.output)) {
    PrintError(QStringLiteral("--%1 goes with --export. Try --help.")
                   .arg(p.parser.isSet(p.user) ? QStringLiteral("user") : QStringLiteral("output")));
    return CommandLineCheck::Refused;
  }
  return CommandLineCheck::Start;
}

// Runs on the window application's arguments, after CheckCommandLine returned Start. process
// therefore only meets what that check already let through.
std::optional<CommandLine> ParseCommandLine(const QCoreApplication &app) {
  Parser p;
  QCommandLineParser &parser = p.parser;
  parser.process(app); // prints and exits for --help, --version and errors

  CommandLine options;
  if (!parser.positionalArguments().isEmpty()) {
    PrintError(QStringLiteral("unexpected argument '%1'. Try --help.")
                   .arg(parser.positionalArguments().constFirst()));
    return std::nullopt;
  }
  if (parser.isSet(p.dataDir)) {
    // An unset --data-dir leaves dataDir empty, which means the default directory; a set but empty
    // one is refused just below.
    options.dataDir = DataDirectoryFromOption(parser.value(p.dataDir));
    if (options.dataDir.isEmpty()) {
      PrintError(QStringLiteral("--data-dir needs a directory, not an empty text."));
      return std::nullopt;
    }
  }
  return options;
}

} // namespace aimwright
