#include "app/application.h"

#include <QApplication>
#include <QIcon>
#include <QLibraryInfo>
#include <QLocale>
#include <QTranslator>

#include <memory>

namespace aimwright {

void SetUpApplicationIdentity() {
  QCoreApplication::setApplicationName(QStringLiteral("Aimwright"));
  QCoreApplication::setApplicationVersion(QStringLiteral(AIMWRIGHT_VERSION));
  // No display name: Qt would append it to every window title ("New User — Aimwright"), and
  // each box's title is exactly its own caption.
}

bool LoadQtTranslations(const QLocale &locale) {
  static QTranslator *qtWords = nullptr;
  if (qtWords) {
    QCoreApplication::removeTranslator(qtWords);
    delete qtWords;
    qtWords = nullptr;
  }
  auto words = std::make_unique<QTranslator>();
  if (!words->load(locale, QStringLiteral("qtbase"), QStringLiteral("_"),
                   QLibraryInfo::path(QLibraryInfo::TranslationsPath)))
    return false;
  qtWords = words.release();
  return QCoreApplication::installTranslator(qtWords);
}

void SetUpApplication() {
  SetUpApplicationIdentity();
  // The program's own texts follow its language setting; the buttons Qt words itself follow
  // the system's, as in every other program on the desktop.
  LoadQtTranslations(QLocale::system());
  // The same mark the launcher shows; the desktop file name lets a Wayland or X session match
  // the window to its launcher.
  QIcon icon;
  for (int size : {16, 24, 32, 48, 64, 128, 256})
    icon.addFile(QStringLiteral(":/icons/aimwright-%1.png").arg(size), QSize(size, size));
  QApplication::setWindowIcon(icon);
  QGuiApplication::setDesktopFileName(QStringLiteral("example.aimwright.Aimwright"));
}

} // namespace aimwright
