#include <QApplication>
#include <QDate>

#include "app/application.h"
#include "app/pages_dlg.h"
#include "ui/qt_dialogs.h"
#include "profile/data_directory.h"

int main(int argc, char *argv[]) {
  QApplication app(argc, argv);
  aimwright::SetUpApplication();

  aimwright::QtDialogs dialogs(nullptr);
  aimwright::TPagesDlg window(aimwright::DefaultDataDirectory(), dialogs,
                              [] { return QDate::currentDate(); });
  dialogs.SetParent(&window);
  window.show();
  return app.exec();
}
