#pragma once

#include <QAccessible>

namespace aimwright {

// From the first call on, the accessibility layer gives every widget of class `Widget` (and of
// its subclasses) the interface `Interface`, made from the widget; later calls change nothing.
template <typename Widget, typename Interface> void InstallAccessibleInterface() {
  static const bool installed = [] {
    QAccessible::installFactory([](const QString &, QObject *object) -> QAccessibleInterface * {
      if (auto *widget = qobject_cast<Widget *>(object))
        return new Interface(widget);
      return nullptr;
    });
    return true;
  }();
  Q_UNUSED(installed);
}

} // namespace aimwright
