#pragma once

#include <QString>
#include <QStringList>

class QWidget;
class QPrinter;

namespace aimwright {

// Every box the program shows goes through this interface, so tests can answer them.
class Dialogs {
public:
  enum class Icon { None, Exclamation, Error };
  enum class Buttons { Ok, YesNo, YesNoCancel };
  enum class Answer { Ok, Yes, No, Cancel };

  virtual ~Dialogs() = default;

  // A message with an OK button.
  virtual void Notice(const QString &text, const QString &caption, Icon icon = Icon::None) = 0;
  // A question; returns the button pressed (closing the box counts as Cancel, or No for YesNo).
  virtual Answer Question(const QString &text, const QString &caption, Buttons buttons,
                          Icon icon) = 0;
  // An input box with OK and Cancel: OK gives the field's text (also an empty one), Cancel the
  // preset.
  virtual QString Input(const QString &caption, const QString &prompt, const QString &preset) = 0;
  // The platform's error box for a failure the program survives (a file it could not write).
  virtual void Error(const QString &text) = 0;
  // A box whose buttons carry their own words, left to right; returns the index of the button
  // pressed. Enter presses `defaultButton`; closing the box (Escape, the title bar) gives
  // `escapeButton`.
  virtual int Choose(const QString &text, const QString &caption, const QStringList &buttons,
                     int defaultButton, int escapeButton, Icon icon) = 0;
  // The print dialog; false when cancelled.
  virtual bool Print(QPrinter &printer) = 0;

  // The system's save dialog, offering the file types `types` ("CSV table (*.csv)"), the one at
  // `type` chosen first, and `suggested` as the file. The chosen file and the type chosen with
  // it, as SaveChoiceForName makes them of what was typed; an empty path when cancelled.
  struct SaveChoice {
    QString path;
    int type = 0;
  };
  virtual SaveChoice SaveFile(const QString &caption, const QString &suggested,
                              const QStringList &types, int type) = 0;
};

// What a name given in a save dialog means, decided the same way for every dialog: a suffix
// that one of `types` offers (in any letter case) chooses that type, whichever type was chosen;
// any other name gets the suffix of the type at `type` added ("plan" -> "plan.md", "plan.txt"
// -> "plan.txt.md"). An empty path stays empty.
Dialogs::SaveChoice SaveChoiceForName(const QString &path, const QStringList &types, int type);

} // namespace aimwright
