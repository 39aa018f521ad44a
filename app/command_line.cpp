#include "app/command_line.h"

#include <QCommandLineParser>
#include <QCoreApplication>
#include <QDir>

#include <cstdio>

#include "profile/data_directory.h"

namespace aimwright {

QString DataDirectoryFromOption(const QString &value) {
  if (value.isEmpty())
    return QString();
  QString dir = QDir::cleanPath(QDir(value).absolutePath());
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

bool IsQtOption(const QString &name) {
  for (const char *option : kQtOptions)
    if (name == QLatin1String(option))
      return true;
  return false;
}

struct Parser {
  QCommandLineParser parser;
  QCommandLineOption dataDir{
      QStringLiteral("data-dir"),
      QStringLiteral("Use DIR as the data directory (profiles and settings), created when it "
                     "does not exist, instead of %1.")
          .arg(QDir::toNativeSeparators(DefaultDataDirectory())),
      QStringLiteral("DIR")};

  Parser() {
    parser.setApplicationDescription(
        QStringLiteral("Plan your goals: priorities, visions, rewards, Mastermind sessions and "
                       "the Critical 6 tasks, one profile per user."));
    parser.addHelpOption();
    parser.addVersionOption();
    parser.addOption(dataDir);
  }
};

void PrintError(const QString &text) {
  std::fprintf(stderr, "%s: %s\n", qPrintable(QCoreApplication::applicationName().toLower()),
               qPrintable(text));
}

} // namespace

CommandLineCheck CheckCommandLine(const QCoreApplication &core) {
  Parser p;
  // Qt's own options are single-dash words ("-platform xcb"): read them as such, not as letters.
  p.parser.setSingleDashWordOptionMode(QCommandLineParser::ParseAsLongOptions);
  if (!p.parser.parse(core.arguments())) {
    QStringList unknown = p.parser.unknownOptionNames();
    unknown.removeIf(IsQtOption);
    if (!unknown.isEmpty()) {
      PrintError(QStringLiteral("Unknown option '%1'. Try --help.").arg(unknown.constFirst()));
      return CommandLineCheck::Refused;
    }
    if (p.parser.unknownOptionNames().isEmpty()) { // a missing value, say
      PrintError(p.parser.errorText());
      return CommandLineCheck::Refused;
    }
  }
  if (p.parser.unknownOptionNames().isEmpty() && !p.parser.positionalArguments().isEmpty()) {
    PrintError(QStringLiteral("unexpected argument '%1'. Try --help.")
                   .arg(p.parser.positionalArguments().constFirst()));
    return CommandLineCheck::Refused;
  }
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
  if (p.parser.isSet(QStringLiteral("help")) || p.parser.isSet(QStringLiteral("help-all"))) {
    std::fputs(qPrintable(p.parser.helpText()), stdout);
    return CommandLineCheck::Answered;
  }
  return CommandLineCheck::Start;
}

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
    options.dataDir = DataDirectoryFromOption(parser.value(p.dataDir));
    if (options.dataDir.isEmpty()) {
      PrintError(QStringLiteral("--data-dir needs a directory, not an empty text."));
      return std::nullopt;
    }
  }
  return options;
}

} // namespace aimwright
