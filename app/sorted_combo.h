#pragma once

#include <QString>

class QComboBox;

namespace aimwright {

// Combo boxes whose lists keep their entries sorted (the user box, the session box): inserts
// `text` at its place, comparing case-insensitively as the user reads the list. Returns the row.
int InsertSorted(QComboBox *box, const QString &text);

} // namespace aimwright
