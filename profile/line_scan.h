#pragma once

#include <QList>

#include "profile/store_span.h"

// The store's own scan of a profile file's bytes for its lines, straight into its spans; for
// profile_store.cpp alone. A file with a CR alone is left to ForEachProfileLine (line_ends.h).

namespace aimwright::store_internal {

enum class Split { Done, LoneReturn, TooManyLines };
Split SplitCrLfLines(const char *data, qsizetype size, qsizetype maxLines, QList<Span> &spans,
                     qsizetype &live);

} // namespace aimwright::store_internal
