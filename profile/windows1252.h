#pragma once

#include <QByteArray>
#include <QByteArrayView>
#include <QString>
#include <QStringView>

namespace aimwright {

// Profile files and settings hold Windows-1252 bytes. Every byte value decodes to exactly one
// character and encodes back to the same byte; the five bytes the code page leaves undefined
// (0x81, 0x8D, 0x8F, 0x90, 0x9D) map to U+0081, U+008D, U+008F, U+0090, U+009D.

// The character of one byte.
char16_t Windows1252Char(unsigned char byte);

// Appends the text of `bytes` to `out`.
void DecodeWindows1252(QByteArrayView bytes, QString &out);
QString DecodeWindows1252(QByteArrayView bytes);

// Appends the bytes of `text` to `out`. Returns false at the first character the code page
// cannot store (and sets `badIndex` to its position); `out` then holds the bytes before it.
bool EncodeWindows1252(QStringView text, QByteArray &out, qsizetype *badIndex = nullptr);

// True when every character of `text` can be stored in a profile file.
bool IsWindows1252Text(QStringView text);

// The characters of `text` that a profile line cannot hold — those the code page cannot store,
// and CR and LF, which would split the line — each once, in order of first appearance. Empty
// when the whole text can be stored.
QString CharactersNotStorableInLine(QStringView text);

} // namespace aimwright
