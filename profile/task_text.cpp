#include "profile/task_text.h"

#include "profile/profile_store.h"

namespace aimwright {

QStringView TaskTextOfPayload(QStringView payload) {
  // A payload that does not open a session key has none to skip: a "]" later in it belongs
  // to the text.
  if (!payload.startsWith(u'['))
    return payload;
  const qsizetype end = payload.indexOf(u']');
  return end < 0 ? payload : payload.sliced(end + 1);
}

QString TaskText(QStringView line, QStringView tag, QStringView goal) {
  const qsizetype prefix = tag.size() + goal.size() + 2;
  if (line.size() < prefix)
    return {};
  return TaskTextOfPayload(line.sliced(prefix)).toString();
}

} // namespace aimwright
