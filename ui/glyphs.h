#pragma once

#include <QIcon>

namespace aimwright {

// The small pictures of the list buttons (Goals, Mastermind 20, Critical 6 pages), drawn here so
// they look the same under every style and need no image files.
enum class Glyph { MoveUp, MoveDown, Edit, Delete };
QIcon GlyphIcon(Glyph glyph);

} // namespace aimwright
