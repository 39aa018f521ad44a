#pragma once

#include <QString>

class QComboBox;

namespace aimwright {

// The order people expect of names in a list: the system locale's collation, letter case
// ignored (then deciding ties). Negative, zero or positive as for QString::compare.
int CompareAsPeopleSort(const QString &a, const QString &b);

// Combo boxes whose lists keep their entries sorted (the user box, the session box): inserts
// `text` at its place, in the order people sort names. Returns the row.
int InsertSorted(QComboBox *box, const QString &text);

} // namespace aimwright
