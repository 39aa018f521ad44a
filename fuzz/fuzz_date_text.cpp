// A "[D]" payload is whatever the file holds: reading it never crashes, gives only valid dates,
// and a date it reads is written back as a text that reads as the same date.
#include <cstdint>
#include <cstdlib>

#include <QLocale>

#include "profile/date_text.h"
#include "profile/windows1252.h"

using namespace aimwright;

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size) {
  // The first byte picks the locale the program runs under; the rest is the payload's bytes.
  static const QLocale locales[] = {
      QLocale(QLocale::English, QLocale::UnitedStates),  QLocale(QLocale::French, QLocale::France),
      QLocale(QLocale::Spanish, QLocale::Spain),         QLocale(QLocale::German, QLocale::Germany),
      QLocale(QLocale::English, QLocale::UnitedKingdom), QLocale::c()};
  if (size == 0)
    return 0;
  const QLocale &locale = locales[data[0] % std::size(locales)];
  const QString text = DecodeWindows1252(
      QByteArrayView(reinterpret_cast<const char *>(data + 1), qsizetype(size - 1)));
  const std::optional<QDate> date = ReadDateText(text, locale);
  if (!date)
    return 0;
  if (!date->isValid())
    abort();
  if (ReadDateText(DateText(*date, kPickerTimeOfDay, locale), locale) != date)
    abort();
  return 0;
}
