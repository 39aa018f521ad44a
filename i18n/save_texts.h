#pragma once

#include <QString>

namespace aimwright {

// The window's status line while its changes are held back at the person's word (the profile
// was changed on disk and the question was cancelled), in the language of a code (English when
// the code names no language). %1: the user.
QString SavesHeldBackText(const QString &code);

} // namespace aimwright
