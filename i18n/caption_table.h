#pragma once

#include <QString>
#include <QStringList>

#include <optional>

namespace aimwright {

// The caption table built into the program: 174 lines "[L][Component]caption", one triple per
// component in a fixed order, English at 3i, French at 3i + 1, Spanish at 3i + 2.
constexpr int kCaptionKeyCount = 58;

// The table as built into the program (a resource), line by line, read once.
const QStringList &CaptionTable();

// The names of the 58 components the table captions, in the table's order.
const QStringList &CaptionKeys();

// The caption of key position `index` in language `code`, read from the one line where it must
// stand: line 3 * index + offset of `code`. Nothing when that line does not hold the component's
// key right after its language tag (the component then keeps its caption), when the code names
// no language, or when the table is too short. The caption is the rest of the line, as it is:
// "&" access letters, "&&" and trailing blanks included; it may be empty.
std::optional<QString> CaptionAt(const QStringList &table, int index, const QString &code);

} // namespace aimwright
