#include <QApplication>
#include <QDate>

#include "app/application.h"
#include "app/command_line.h"
#include "app/pages_dlg.h"
#include "profile/data_directory.h"
#include "ui/qt_dialogs.h"

int main(int argc, char *argv[]) {
  // The options are read once before any display is opened: --help and --version only print,
  // and a mistyped option is reported even where no window could be shown.
  {
    QCoreApplication core(argc, argv);
    aimwright::SetUpApplicationIdentity();
    switch (aimwright::CheckCommandLine(core)) {
    case aimwright::CommandLineCheck::Answered:
      return 0;
    case aimwright::CommandLineCheck::Refused:
      return 1;
    case aimwright::CommandLineCheck::Start:
      break;
    }
  }

  QApplication app(argc, argv);
  aimwright::SetUpApplication();
  const std::optional<aimwright::CommandLine> options = aimwright::ParseCommandLine(app);
  if (!options)
    return 1;

  aimwright::QtDialogs dialogs(nullptr);
  aimwright::TPagesDlg window(options->dataDir.isEmpty() ? aimwright::DefaultDataDirectory()
                                                         : options->dataDir,
                              dialogs, [] { return QDate::currentDate(); });
  dialogs.SetParent(&window);
  aimwright::UseWindowIconAfterFirstFrame(&window);
  window.show();
  return app.exec();
}
