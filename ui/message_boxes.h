#pragma once

#include <QString>
#include <QStringList>

#include "i18n/messages.h"
#include "profile/file_result.h"
#include "ui/dialogs.h"

namespace aimwright {

// The catalogue's boxes shown through `Dialogs`: the words are chosen by the language code
// (i18n/messages.h), the kind of box gives the buttons and the icon.

// Shows `id` when SelectText gives it words; a question's answer is dropped, an input box is
// shown and its answer dropped.
void ShowMessage(Dialogs &dialogs, const QString &languageCode, Msg id,
                 const QStringList &args = {});

// Asks the question `id`; true only when it was shown and answered Yes. With a code that names
// no language nothing is shown and the answer is false.
bool AskYes(Dialogs &dialogs, const QString &languageCode, Msg id, const QStringList &args = {});

// Shows the input box `id` preset with `preset`: OK gives the field's text (also an empty one),
// Cancel gives the preset. When no box is shown (a code that names no language) the caller gets
// the preset too, exactly as after Cancel.
QString AskInput(Dialogs &dialogs, const QString &languageCode, Msg id, const QString &preset,
                 const QStringList &args = {});

// The error box `id` (FileNotSaved, FileNotRead, FileNotDeleted) for `failure`: its file and the
// system's reason, in the language of the code.
void ShowFileError(Dialogs &dialogs, const QString &languageCode, Msg id, const FileResult &result);

// Shows the choice box `id`; returns the index of the button pressed (`escapeButton` when the
// box was closed or not shown).
int AskChoice(Dialogs &dialogs, const QString &languageCode, Msg id, const QStringList &args,
              int defaultButton, int escapeButton, Dialogs::Icon icon = Dialogs::Icon::Error);

} // namespace aimwright
