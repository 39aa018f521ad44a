#include <QApplication>
#include <QDate>

#include "app/application.h"
#include "app/command_line.h"
#include "app/pages_dlg.h"
#include "profile/data_directory.h"
#include "ui/qt_dialogs.h"

int main(int argc, char *argv[]) {
  // --help and --version only print: answer them without a display, before anything else.
  if (aimwright::AsksOnlyForText(argc, argv)) {
    QCoreApplication core(argc, argv);
    aimwright::SetUpApplicationIdentity();
    if (!aimwright::ParseCommandLine(core))
      return 1;
    // "--help" was the value of another option: go on as a normal start.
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
  window.show();
  return app.exec();
}
