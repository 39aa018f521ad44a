// Any settings bytes give a code, without crashing, and a code written back reads the same.
#include <cstdint>
#include <cstdlib>

#include "profile/rtf_text.h"
#include "profile/settings_file.h"

using namespace aimwright;

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size) {
  const QByteArray input(reinterpret_cast<const char *>(data), qsizetype(size));
  const QString code = SettingsCodeFromBytes(input);
  if (code.contains(u'\r') || code.contains(u'\n'))
    abort();
  QString text;
  if (!RtfToPlainText(PlainTextToRtf(code), text) || text != code + u'\n')
    abort();
  return 0;
}
