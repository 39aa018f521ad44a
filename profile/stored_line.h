#pragma once

#include <QByteArrayView>
#include <QChar>
#include <QString>
#include <QStringView>

namespace aimwright {

// One line as the store keeps it, without copying: the file's Windows-1252 bytes, one byte per
// character (so positions and lengths are those of the text), or, for the rare line holding what
// a profile file cannot store, its text. Compared with text character by character.
class StoredLine {
public:
  static StoredLine OfBytes(QByteArrayView bytes) { return StoredLine(bytes, {}, false); }
  static StoredLine OfText(QStringView text) { return StoredLine({}, text, true); }

  qsizetype size() const { return wide_ ? text_.size() : bytes_.size(); }
  bool isEmpty() const { return size() == 0; }
  QChar at(qsizetype i) const;
  StoredLine sliced(qsizetype pos) const;
  StoredLine sliced(qsizetype pos, qsizetype n) const;
  StoredLine first(qsizetype n) const { return sliced(0, n); }
  // Whole characters, as QStringView's: exact, letter case counts.
  bool startsWith(QStringView text) const;
  bool endsWith(QStringView text) const;
  bool operator==(QStringView text) const;
  bool operator!=(QStringView text) const { return !(*this == text); }
  bool operator==(const StoredLine &other) const;
  QString toString() const;
  // The line's bytes as a profile file holds them; only for a line that is not wide.
  QByteArrayView bytes() const { return bytes_; }
  bool isWide() const { return wide_; }

private:
  StoredLine(QByteArrayView bytes, QStringView text, bool wide)
      : bytes_(bytes), text_(text), wide_(wide) {}
  QByteArrayView bytes_;
  QStringView text_;
  bool wide_ = false;
};

} // namespace aimwright
