#pragma once

#include <QCollator>
#include <QString>

namespace aimwright {

// The order people expect of names in a list (users, sessions): the system locale's
// collation, letter case ignored (then deciding ties), numbers by value. QtCore only, so the
// session box and what is made without a window (exports) sort alike.
QCollator NameCollator();
// Negative, zero or positive as for QString::compare; total, and the same on every run.
int CompareNames(const QCollator &collator, const QString &a, const QString &b);

} // namespace aimwright
