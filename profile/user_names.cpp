#include "profile/user_names.h"

#include <QFile>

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
  // The profile's file name must fit the file system's limit on one name.
  return QFile::encodeName(name + QStringLiteral(".gol")).size() <= kMaxFileNameBytes;
}

} // namespace aimwright
