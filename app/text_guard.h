#pragma once

class QLineEdit;
class QString;

namespace aimwright {

struct AppContext;

// Keeps a text field to what a profile line can hold. A typed or pasted character the file
// could not store (or a line break) is taken back at once and the user is told which ones, so
// nothing is ever changed silently on its way to the file.
void GuardProfileText(QLineEdit *field, AppContext &ctx);

// Checks a text that came from elsewhere (an input box) the same way. Returns true when it can
// be stored; otherwise shows the message and returns false.
bool AcceptProfileText(const QString &text, AppContext &ctx);

} // namespace aimwright
