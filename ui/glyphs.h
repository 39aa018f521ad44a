#pragma once

#include <QIcon>
#include <QString>

class QToolButton;
class QWidget;

namespace aimwright {

// The small pictures of the list buttons (Goals, Mastermind 20, Critical 6 pages), drawn here so
// they look the same under every style and need no image files.
enum class Glyph { MoveUp, MoveDown, Edit, Delete };
QIcon GlyphIcon(Glyph glyph);

// A picture button of a list, disabled until a row is chosen, reachable with Tab; `spoken` is
// its name and tooltip (a page that names its buttons by language may set them later).
QToolButton *MakeGlyphButton(QWidget *parent, const char *name, Glyph glyph,
                             const QString &spoken = {});

} // namespace aimwright
