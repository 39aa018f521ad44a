#pragma once

#include <QString>

namespace aimwright {

// Outcome of writing a file: on failure `error` is the system's reason, ready to show.
struct FileResult {
  bool ok = true;
  QString error;

  static FileResult Success() { return {}; }
  static FileResult Failure(QString reason) { return {false, std::move(reason)}; }
  explicit operator bool() const { return ok; }
};

} // namespace aimwright
