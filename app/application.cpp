#include "app/application.h"

#include <QApplication>

namespace aimwright {

void SetUpApplication() {
  QApplication::setApplicationName(QStringLiteral("Aimwright"));
  QApplication::setApplicationVersion(QStringLiteral(AIMWRIGHT_VERSION));
  // No display name: Qt would append it to every window title ("New User — Aimwright"), and
  // each box's title is exactly its own caption.
}

} // namespace aimwright
