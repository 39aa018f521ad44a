#pragma once

#include <QString>
#include <QStringList>

class QPrinter;

namespace aimwright {

class Dialogs;

// Lays `lines` out on `printer`'s pages: 14-point text, each line wrapped at the width of the
// printable area (at word boundaries, or anywhere in a word longer than the width), a new page
// whenever the next display line does not fit. The printer must be set up and not yet begun.
// False when the print system failed (the printer or the output file could not be opened, a page
// could not be started or the job not finished).
bool LayOutReport(QPrinter &printer, const QStringList &lines);

// One report as one print job titled `jobTitle`: the print dialog (through `dialogs`, so it can
// be answered in tests), then the pages. Cancel prints nothing. A failure of the print system
// shows the error box in the language of `languageCode`. True when the report was printed.
bool PrintReport(Dialogs &dialogs, const QString &languageCode, const QString &jobTitle,
                 const QStringList &lines);

} // namespace aimwright
