#pragma once

#include <QChar>
#include <QString>
#include <QStringView>

class QLineEdit;

namespace aimwright {

struct AppContext;

// Every way a person can break a line — CR LF, CR, LF, U+2028 (Shift+Enter in a Qt text
// field), U+2029 — as one LF.
QString WithPlainLineBreaks(QStringView text);
// True for CR, LF, U+2028 and U+2029.
bool IsLineBreak(QChar c);
// The text up to its first line break.
QString FirstLine(const QString &text);

// Keeps a one-line text field to what a profile line can hold. What is inserted (typed,
// pasted, dropped, composed) keeps only its first line, as a one-line field should; a character
// the file could not store is taken back at once and the user is told which ones, so nothing is
// ever changed silently on its way to the file.
void GuardProfileText(QLineEdit *field, AppContext &ctx);

// Checks a text that came from elsewhere (an input box) the same way. Returns true when it can
// be stored; otherwise shows the message and returns false.
bool AcceptProfileText(const QString &text, AppContext &ctx);

} // namespace aimwright
