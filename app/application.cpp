#include "app/application.h"

#include <QApplication>
#include <QEvent>
#include <QIcon>
#include <QLibraryInfo>
#include <QLocale>
#include <QTimer>
#include <QTranslator>
#include <QWidget>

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
  static bool used = false;
  if (used)
    return;
  used = true;
  // The same mark the launcher shows.
  QIcon icon;
  for (int size : {16, 24, 32, 48, 64, 128, 256})
    icon.addFile(QStringLiteral(":/icons/aimwright-%1.png").arg(size), QSize(size, size));
  QApplication::setWindowIcon(icon);
}

namespace {

// Sets the icon once the watched window's first frame is painted: the paint event queues it, so
// it runs when the frame is on the screen.
class FirstFrameWatch : public QObject {
public:
  using QObject::QObject;

protected:
  bool eventFilter(QObject *watched, QEvent *event) override {
    if (event->type() == QEvent::Paint) {
      watched->removeEventFilter(this);
      QTimer::singleShot(0, this, [this] {
        UseWindowIcon();
        deleteLater();
      });
    }
    return false;
  }
};

} // namespace

void UseWindowIconAfterFirstFrame(QWidget *window) {
  auto *watch = new FirstFrameWatch(window);
  window->installEventFilter(watch);
  QTimer::singleShot(1000, watch, [watch] {
    UseWindowIcon();
    watch->deleteLater();
  });
}

} // namespace aimwright
