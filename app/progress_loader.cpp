/*
 * Finds the function that makes the progress window: one set by SetProgressWindowMaker wins, else
 * a shared library is searched for in the program's folder, then the module folder, once per run.
 */
#include "app/progress_loader.h"

#include <QCoreApplication>
#include <QDir>
#include <QLibrary>
#include <QStringList>

namespace aimwright {

namespace {

// A function-local static, so the maker is nullptr until set, whatever the order of static
// initialisation.
ProgressWindowMaker &SetMaker() {
  static ProgressWindowMaker maker = nullptr;
  return maker;
}

} // namespace

void SetProgressWindowMaker(ProgressWindowMaker maker) {
  SetMaker() = maker;
}

ProgressMakerLoad LoadProgressWindowMaker() {
  if (SetMaker())
    return {SetMaker(), QString()};
  // Runs once: later calls get the same outcome, failure included, without searching again.
  static ProgressMakerLoad loaded = [] {
    ProgressMakerLoad out;
    const QString here = QCoreApplication::applicationDirPath();
    const QStringList folders = {here, QDir::cleanPath(here + u'/' + AIMWRIGHT_MODULE_DIR)};
    for (const QString &folder : folders) {
      QLibrary module(folder + QStringLiteral("/libaimwright-progress.so"));
      if (!module.load()) {
        if (out.error.isEmpty())
          out.error = module.errorString();
        continue;
      }
      // When the symbol is missing, the next folder is still tried.
      out.maker = reinterpret_cast<ProgressWindowMaker>(module.resolve(kProgressMakerSymbol));
      out.error = out.maker ? QString() : module.errorString();
      if (out.maker)
        break; // kept loaded for the program's life
    }
    return out;
  }();
  return loaded;
}

} // namespace aimwright
