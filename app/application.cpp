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

void UseQtWordsOf(const QString &languageCode) {
  // A box's Yes and No stand beside the program's own words: they speak the same language.
  if (languageCode == u"E")
    LoadQtTranslations(QLocale(QLocale::English, QLocale::UnitedStates));
  else if (languageCode == u"F")
    LoadQtTranslations(QLocale(QLocale::French, QLocale::France));
  else if (languageCode == u"S")
    LoadQtTranslations(QLocale(QLocale::Spanish, QLocale::Spain));
  else
    LoadQtTranslations(QLocale::system());
}

void SetUpApplication() {
  SetUpApplicationIdentity();
  // Until the window has read the program's language (and for a message before it can), Qt's
  // own words follow the system's.
  LoadQtTranslations(QLocale::system());
  // The desktop file name lets a Wayland or X session match the window to its launcher.
  QGuiApplication::setDesktopFileName(QStringLiteral("example.aimwright.Aimwright"));
}

void UseWindowIcon() {
  // The same mark the launcher shows.
  QIcon icon;
  for (int size : {16, 24, 32, 48, 64, 128, 256})
    icon.addFile(QStringLiteral(":/icons/aimwright-%1.png").arg(size), QSize(size, size));
  QApplication::setWindowIcon(icon);
}

} // namespace aimwright
