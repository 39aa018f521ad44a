#pragma once

#include <QString>
#include <QStringView>

namespace aimwright {

// The text of an idea or task line ("[I]", "[K]" or "[C]" + goal key + "[" + session + "]" +
// text) of `goal`: everything after the first "]" that follows the goal key, so a text may hold
// brackets of its own ("Buy [new] shoes"). A line without a session key gives its whole payload,
// so no text is ever hidden. `line` must begin with RecordPrefix(tag, goal).
QString TaskText(QStringView line, QStringView tag, QStringView goal);

// The same from the payload alone (the line without tag and goal key).
QStringView TaskTextOfPayload(QStringView payload);

} // namespace aimwright
