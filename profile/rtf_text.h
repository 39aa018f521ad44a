#pragma once

#include <QByteArray>
#include <QString>

namespace aimwright {

// True when the bytes open like a Rich Text Format document ("{\rtf", after optional blanks).
bool LooksLikeRtf(const QByteArray &bytes);

// Plain text of a Rich Text Format document, as a rich-text edit control would show it:
// paragraph ends (\par) and line breaks (\line) become "\n", \'hh is a Windows-1252 byte,
// \uN is the character N (its fallback skipped per \ucN), destinations such as the font and
// colour tables and every \* group are dropped, unknown control words are ignored.
// Returns false (and leaves `text` empty) when the bytes are not RTF at all. Never reads past
// the end and never recurses: hostile nesting, unbalanced braces or truncated escapes only
// shorten the text.
bool RtfToPlainText(const QByteArray &bytes, QString &text);

// A Rich Text Format document of one paragraph holding `text` (a single line), the way a
// rich-text edit control saves it: header with font table, the text, "\par", closing brace.
// Characters outside ASCII are written as \'hh (Windows-1252) or \uN? escapes.
QByteArray PlainTextToRtf(const QString &text);

} // namespace aimwright
