#include "profile/date_text.h"

#include <QDateTime>

#include "profile/windows1252.h"

namespace aimwright {

namespace {

const QLocale &UnitedStates() {
  static const QLocale us(QLocale::English, QLocale::UnitedStates);
  return us;
}

constexpr QStringView kUsDate = u"M/d/yyyy";
constexpr QStringView kUsTime = u"h:mm:ss AP";

// Calls `field(letter, run)` for every run of one letter outside quoted literals and copies
// everything else; the field returns its replacement.
template <typename Field> QString RewriteFields(QStringView format, Field field) {
  QString out;
  qsizetype i = 0;
  while (i < format.size()) {
    const QChar c = format[i];
    if (c == u'\'') {
      // A quoted literal, with '' standing for one quote, is copied as it is.
      const qsizetype start = i++;
      while (i < format.size() && format[i] != u'\'')
        ++i;
      out += format.sliced(start, qMin(i + 1, format.size()) - start);
      ++i;
      continue;
    }
    qsizetype end = i;
    while (end < format.size() && format[end] == c)
      ++end;
    if (c.isLetter())
      out += field(c, end - i);
    else
      out += format.sliced(i, end - i);
    i = end;
  }
  return out;
}

// A parse counts only when the value prints back as the very same text: the parser would take
// "3/1/08" as the year 8 under "M/d/yyyy", and a wrong date is worse than none.
std::optional<QDate> ParseDate(const QString &text, const QLocale &locale, const QString &format) {
  const QDate date = locale.toDate(text, format);
  if (!date.isValid() || locale.toString(date, format) != text)
    return std::nullopt;
  return date;
}

std::optional<QDate> ParseDateTime(const QString &text, const QLocale &locale,
                                   const QString &format) {
  const QDateTime value = locale.toDateTime(text, format);
  if (!value.isValid() || locale.toString(value, format) != text)
    return std::nullopt;
  return value.date();
}

} // namespace

QString FullYearShortDateFormat(const QLocale &locale) {
  return RewriteFields(locale.dateFormat(QLocale::ShortFormat), [](QChar letter, qsizetype run) {
    if (letter == u'y')
      return QStringLiteral("yyyy");
    return QString(run, letter);
  });
}

QString LongTimeFormatWithoutZone(const QLocale &locale) {
  QString format =
      RewriteFields(locale.timeFormat(QLocale::LongFormat), [](QChar letter, qsizetype run) {
        return letter == u't' ? QString() : QString(run, letter);
      });
  // What framed the zone ("(t)", " t") goes with it.
  format.remove(QStringLiteral("()"));
  format.remove(QStringLiteral("[]"));
  return format.simplified();
}

QString DateText(QDate date, QTime time, const QLocale &locale) {
  const bool withTime = time != QTime(0, 0);
  const QString dateFormat = FullYearShortDateFormat(locale);
  const QString timeFormat = LongTimeFormatWithoutZone(locale);
  QString text = locale.toString(date, dateFormat);
  if (withTime)
    text += u' ' + locale.toString(time, timeFormat);
  if (IsWindows1252Text(text) && ReadDateText(text, locale) == date)
    return text;
  QString us = UnitedStates().toString(date, kUsDate.toString());
  if (withTime)
    us += u' ' + UnitedStates().toString(time, kUsTime.toString());
  return us;
}

QString DateOnlyText(QDate date, const QLocale &locale) {
  // Midnight is the time DateText leaves out.
  return DateText(date, QTime(0, 0), locale);
}

std::optional<QDate> ReadDateText(const QString &text, const QLocale &locale) {
  const QString dateFormat = FullYearShortDateFormat(locale);
  const QString timeFormat = LongTimeFormatWithoutZone(locale);
  const QString usDate = kUsDate.toString();
  const QString usDateTime = usDate + u' ' + kUsTime.toString();
  if (auto d = ParseDateTime(text, locale, dateFormat + u' ' + timeFormat))
    return d;
  if (auto d = ParseDateTime(text, UnitedStates(), usDateTime))
    return d;
  if (auto d = ParseDate(text, locale, dateFormat))
    return d;
  if (auto d = ParseDate(text, UnitedStates(), usDate))
    return d;
  if (const QDate iso = QDate::fromString(text, Qt::ISODate); iso.isValid())
    return iso;
  if (const QDateTime iso = QDateTime::fromString(text, Qt::ISODate); iso.isValid())
    return iso.date();
  return std::nullopt;
}

} // namespace aimwright
