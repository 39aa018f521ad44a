#pragma once

#include <QString>

namespace aimwright {

// Outcome of writing (or removing) a file. On failure `path` names the file and `reason` is the
// system's reason, for a box in the user's language; `error` says both in English, for logs and
// tests.
struct FileResult {
  bool ok = true;
  QString error;
  QString path;
  QString reason;

  static FileResult Success() { return {}; }
  // A failure not about one file in particular (the text itself cannot be stored).
  static FileResult Failure(QString why) {
    FileResult r;
    r.ok = false;
    r.error = why;
    r.reason = std::move(why);
    return r;
  }
  // `verb` is what could not be done ("write", "delete"), for the English text.
  static FileResult FailureAt(QString file, QString why, const char *verb = "write") {
    FileResult r;
    r.ok = false;
    r.error = QStringLiteral("Cannot %1 \"%2\": %3").arg(QLatin1String(verb), file, why);
    r.path = std::move(file);
    r.reason = std::move(why);
    return r;
  }
  explicit operator bool() const { return ok; }
};

} // namespace aimwright
