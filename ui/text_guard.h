#pragma once

#include <QChar>
#include <QString>
#include <QStringView>

class QAction;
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

// The keys of the window's `undo` and `redo` commands in every text field of the program (line
// and text fields, spin boxes, dialogs' fields): a field's own undo (or redo) takes them only
// while it has something of its own to undo (or redo); otherwise they reach the commands. Qt's
// fields would take them whatever they hold, and the profile's steps would be out of the keys'
// reach whenever the keyboard is in a field.
void LetFieldsPassUndoKeys(QAction *undo, QAction *redo);

// Empties the field with nothing of its own left to undo: its text became a command's (a goal or
// an idea inserted), so the next Ctrl+Z undoes the command; or it belonged to another user.
void EmptyField(QLineEdit *field);

// Checks a text that came from elsewhere (an input box) the same way. Returns true when it can
// be stored; otherwise shows the message and returns false.
bool AcceptProfileText(const QString &text, AppContext &ctx);

} // namespace aimwright
