/*
 * Every operation branches on wide_: a wide line uses QStringView's own methods, and a byte line
 * works byte by byte through Windows1252Char. No QString is built except in toString.
 */
#include "profile/stored_line.h"

#include "profile/windows1252.h"

namespace aimwright {

namespace {

// Byte `b` stands for character `c`.
bool SameChar(char b, char16_t c) {
  // The cast keeps bytes 0x80..0xFF from turning negative before the comparison.
  const auto byte = static_cast<unsigned char>(b);
  // ASCII stands for itself: no table look-up for the tags and most text.
  return byte < 0x80 ? c == byte : Windows1252Char(byte) == c;
}

bool BytesEqualText(const char *bytes, const char16_t *text, qsizetype n) {
  for (qsizetype i = 0; i < n; ++i) {
    if (!SameChar(bytes[i], text[i]))
      return false;
  }
  return true;
}

} // namespace

QChar StoredLine::at(qsizetype i) const {
  return wide_ ? text_.at(i) : QChar(Windows1252Char(static_cast<unsigned char>(bytes_.at(i))));
}

StoredLine StoredLine::sliced(qsizetype pos) const {
  return wide_ ? OfText(text_.sliced(pos)) : OfBytes(bytes_.sliced(pos));
}

StoredLine StoredLine::sliced(qsizetype pos, qsizetype n) const {
  return wide_ ? OfText(text_.sliced(pos, n)) : OfBytes(bytes_.sliced(pos, n));
}

bool StoredLine::startsWith(QStringView text) const {
  if (wide_)
    return text_.startsWith(text);
  // One byte is one character, so the size check alone keeps the comparison inside bytes_.
  return bytes_.size() >= text.size() && BytesEqualText(bytes_.data(), text.utf16(), text.size());
}

bool StoredLine::endsWith(QStringView text) const {
  if (wide_)
    return text_.endsWith(text);
  return bytes_.size() >= text.size() &&
         BytesEqualText(bytes_.data() + bytes_.size() - text.size(), text.utf16(), text.size());
}

bool StoredLine::operator==(QStringView text) const {
  // Equal sizes plus a matching start means every character matches.
  return size() == text.size() && startsWith(text);
}

bool StoredLine::operator==(const StoredLine &other) const {
  // Each byte maps to one character and back, so equal bytes mean equal text.
  if (!wide_ && !other.wide_)
    return bytes_ == other.bytes_;
  // A wide line meets a byte line through the text overload, so equal characters compare equal
  // whichever way they are stored.
  if (wide_)
    return other == text_;
  return *this == other.text_;
}

QString StoredLine::toString() const {
  return wide_ ? text_.toString() : DecodeWindows1252(bytes_);
}

} // namespace aimwright
