#pragma once

class QLocale;
class QString;
class QWidget;

namespace aimwright {

// The program's name and version, for the command line as for the windows; needs only a core
// application.
void SetUpApplicationIdentity();

// Qt's own words (a box's Yes and No, the print dialog) in the language of `locale`, as the
// desktop's other Qt programs show them; false when Qt has no translation for it. A second call
// replaces the first.
bool LoadQtTranslations(const QLocale &locale);

// Qt's own words in the language of the program's code: English, French or Spanish for "E",
// "F" or "S", the system's language for a code that names none.
void UseQtWordsOf(const QString &languageCode);

// What main() sets on the application before the window exists (the identity and Qt's words in
// the system's language, until the window knows the program's); tests that look at the real
// windows set it up the same way.
void SetUpApplication();

// The program's mark on its windows, in every size it ships; windows made after that take it at
// once. A second call does nothing.
void UseWindowIcon();
// Decoding the icon's sizes costs as much as a page of controls (1.3 ms), and done before the
// window's first frame it delays that frame and the window's map: `window` gets it once its
// first frame is painted, or a second after it is shown if it is never painted (minimised).
void UseWindowIconAfterFirstFrame(QWidget *window);

} // namespace aimwright
