#include "profile/windows1252.h"

#include <array>
#include <cstdint>
#include <cstring>

namespace aimwright {
namespace {

// Characters of bytes 0x80..0x9F. The five bytes the code page leaves undefined keep their C1
// control code point so that they survive a load and save unchanged.
constexpr std::array<char16_t, 32> kHighControls = {
    0x20AC, 0x0081, 0x201A, 0x0192, 0x201E, 0x2026, 0x2020, 0x2021, 0x02C6, 0x2030, 0x0160,
    0x2039, 0x0152, 0x008D, 0x017D, 0x008F, 0x0090, 0x2018, 0x2019, 0x201C, 0x201D, 0x2022,
    0x2013, 0x2014, 0x02DC, 0x2122, 0x0161, 0x203A, 0x0153, 0x009D, 0x017E, 0x0178};

// Byte for a character, or -1 when the code page cannot store it.
int ByteOf(char16_t c) {
  if (c < 0x80 || (c >= 0xA0 && c <= 0xFF))
    return c;
  for (int i = 0; i < 32; ++i) {
    if (kHighControls[i] == c)
      return 0x80 + i;
  }
  return -1;
}

} // namespace

char16_t Windows1252Char(unsigned char byte) {
  return byte - 0x80u < 0x20u ? kHighControls[byte - 0x80] : char16_t(byte);
}

void DecodeWindows1252(QByteArrayView bytes, QString &out) {
  const qsizetype start = out.size();
  if (start == 0)
    out = QString::fromLatin1(bytes); // Qt's vectorised widening, then the 32 bytes that differ
  else
    out.append(QLatin1StringView(bytes));
  // Most lines are ASCII: find the first byte with the high bit, eight bytes at a time, and
  // leave at once when there is none.
  const char *raw = bytes.data();
  const qsizetype size = bytes.size();
  qsizetype first = 0;
  for (; first + 8 <= size; first += 8) {
    std::uint64_t eight;
    std::memcpy(&eight, raw + first, sizeof eight);
    if (eight & 0x8080808080808080u)
      break;
  }
  while (first < size && static_cast<unsigned char>(raw[first]) < 0x80)
    ++first;
  if (first == size)
    return;
  char16_t *text = reinterpret_cast<char16_t *>(out.data()) + start;
  for (qsizetype i = first; i < size; ++i) {
    const char16_t c = text[i];
    if (c - 0x80u < 0x20u)
      text[i] = kHighControls[c - 0x80];
  }
}

QString DecodeWindows1252(QByteArrayView bytes) {
  QString text;
  DecodeWindows1252(bytes, text);
  return text;
}

bool EncodeWindows1252(QStringView text, QByteArray &out, qsizetype *badIndex) {
  const qsizetype start = out.size();
  out.resize(start + text.size());
  char *dst = out.data() + start;
  const char16_t *src = text.utf16();
  const qsizetype size = text.size();
  qsizetype i = 0;
  while (i < size) {
    // Runs of ASCII, four characters at a time: the common case of every profile line.
    while (i + 4 <= size) {
      std::uint64_t four;
      std::memcpy(&four, src + i, sizeof four);
      if (four & 0xFF80FF80FF80FF80u)
        break;
      dst[i] = char(src[i]);
      dst[i + 1] = char(src[i + 1]);
      dst[i + 2] = char(src[i + 2]);
      dst[i + 3] = char(src[i + 3]);
      i += 4;
    }
    if (i >= size)
      break;
    const int b = ByteOf(src[i]);
    if (b < 0) {
      out.truncate(start + i);
      if (badIndex)
        *badIndex = i;
      return false;
    }
    dst[i++] = static_cast<char>(b);
  }
  return true;
}

bool IsWindows1252Text(QStringView text) {
  for (const QChar c : text) {
    if (ByteOf(c.unicode()) < 0)
      return false;
  }
  return true;
}

QString CharactersNotStorableInLine(QStringView text) {
  QString bad;
  for (qsizetype i = 0; i < text.size(); ++i) {
    const QChar c = text[i];
    const bool breaksLine = c == u'\r' || c == u'\n';
    if (!breaksLine && ByteOf(c.unicode()) >= 0)
      continue;
    // A character outside the basic plane is two code units; keep them together.
    const qsizetype width = c.isHighSurrogate() && i + 1 < text.size() ? 2 : 1;
    const QStringView one = text.sliced(i, width);
    if (!bad.contains(one))
      bad += one;
    i += width - 1;
  }
  return bad;
}

} // namespace aimwright
