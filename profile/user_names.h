#pragma once

#include <QString>

namespace aimwright {

// A user name becomes a file name in the data directory. It must stay a plain, visible file
// name there: not empty, no path separators, no control characters, none of : * ? " < > |
// (not allowed on Windows), not "." or "..", not starting with "." (hidden, so never listed
// again), not ending with "." or a blank (Windows drops them, giving another file), and short
// enough that name + ".gol" fits in one file name.
bool IsSafeUserName(const QString &name);

// The longest file name, in bytes, that the usual Linux file systems take.
inline constexpr qsizetype kMaxFileNameBytes = 255;

} // namespace aimwright
