#include <QApplication>
#include <QDate>

#include "app/pages_dlg.h"
#include "app/qt_dialogs.h"
#include "profile/data_directory.h"

int main(int argc, char *argv[]) {
  QApplication app(argc, argv);
  QApplication::setApplicationName(QStringLiteral("Aimwright"));
  // No display name: Qt would append it to every window title ("New User — Aimwright"), and
  // each box's title is its own caption.

  aimwright::QtDialogs dialogs(nullptr);
  aimwright::TPagesDlg window(aimwright::DefaultDataDirectory(), dialogs,
                              [] { return QDate::currentDate(); });
  dialogs.SetParent(&window);
  window.show();
  return app.exec();
}
