#include "app/command_line.h"

#include <QCommandLineParser>
#include <QCoreApplication>
#include <QDir>

#include <cstdio>
#include <cstring>

#include "profile/data_directory.h"

namespace aimwright {

bool AsksOnlyForText(int argc, char **argv) {
  for (int i = 1; i < argc; ++i) {
    for (const char *option : {"--help", "-h", "--help-all", "--version", "-v", "-?"})
      if (std::strcmp(argv[i], option) == 0)
        return true;
  }
  return false;
}

QString DataDirectoryFromOption(const QString &value) {
  if (value.isEmpty())
    return QString();
  QString dir = QDir::cleanPath(QDir(value).absolutePath());
  if (!dir.endsWith(u'/'))
    dir += u'/';
  return dir;
}

std::optional<CommandLine> ParseCommandLine(const QCoreApplication &app) {
  QCommandLineParser parser;
  parser.setApplicationDescription(
      QStringLiteral("Plan your goals: priorities, visions, rewards, Mastermind sessions and "
                     "the Critical 6 tasks, one profile per user."));
  parser.addHelpOption();
  parser.addVersionOption();
  const QCommandLineOption dataDir(
      QStringLiteral("data-dir"),
      QStringLiteral("Use DIR as the data directory (profiles and settings), created when it "
                     "does not exist, instead of %1.")
          .arg(QDir::toNativeSeparators(DefaultDataDirectory())),
      QStringLiteral("DIR"));
  parser.addOption(dataDir);
  parser.process(app); // prints and exits for --help, --version and errors

  CommandLine options;
  if (!parser.positionalArguments().isEmpty()) {
    std::fprintf(stderr, "%s: unexpected argument '%s'. Try --help.\n",
                 qPrintable(QCoreApplication::applicationName().toLower()),
                 qPrintable(parser.positionalArguments().constFirst()));
    return std::nullopt;
  }
  if (parser.isSet(dataDir)) {
    options.dataDir = DataDirectoryFromOption(parser.value(dataDir));
    if (options.dataDir.isEmpty()) {
      std::fprintf(stderr, "%s: --data-dir needs a directory, not an empty text.\n",
                   qPrintable(QCoreApplication::applicationName().toLower()));
      return std::nullopt;
    }
  }
  return options;
}

} // namespace aimwright
