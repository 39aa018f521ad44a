#pragma once

#include <QString>

#include "session/history.h"

namespace aimwright {

// The Edit menu's "Undo ..." / "Redo ..." in the language of `code`, naming the step it would
// take back or again (`next`; none: the bare command, shown disabled).
QString UndoMenuText(const QString &code, bool redo, const StepName *next);

} // namespace aimwright
