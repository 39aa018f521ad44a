#include "app/application.h"

#include <QApplication>
#include <QIcon>

namespace aimwright {

void SetUpApplicationIdentity() {
  QCoreApplication::setApplicationName(QStringLiteral("Aimwright"));
  QCoreApplication::setApplicationVersion(QStringLiteral(AIMWRIGHT_VERSION));
  // No display name: Qt would append it to every window title ("New User — Aimwright"), and
  // each box's title is exactly its own caption.
}

void SetUpApplication() {
  SetUpApplicationIdentity();
  // The same mark the launcher shows; the desktop file name lets a Wayland or X session match
  // the window to its launcher.
  QIcon icon;
  for (int size : {16, 24, 32, 48, 64, 128, 256})
    icon.addFile(QStringLiteral(":/icons/aimwright-%1.png").arg(size), QSize(size, size));
  QApplication::setWindowIcon(icon);
  QGuiApplication::setDesktopFileName(QStringLiteral("example.aimwright.Aimwright"));
}

} // namespace aimwright
