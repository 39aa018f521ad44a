#include "profile/user_names.h"

namespace aimwright {

bool IsSafeUserName(const QString &name) {
  if (name.isEmpty() || name.startsWith(u'.') || name.endsWith(u'.') || name.endsWith(u' '))
    return false;
  for (const QChar c : name) {
    const char16_t u = c.unicode();
    if (u < 0x20 || (u >= 0x7F && u < 0xA0))
      return false;
    if (QStringView(u"/\\:*?\"<>|").contains(c))
      return false;
  }
  return true;
}

} // namespace aimwright
