#include "profile/date_text.h"

#include <QDateTime>
#include <QList>
#include <QSet>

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

// Whether `format` puts the day before the month ("d/M/yyyy"), as a person used to it reads a
// date that reads both ways.
bool DayBeforeMonth(QStringView format) {
  qsizetype day = -1;
  qsizetype month = -1;
  qsizetype at = 0;
  RewriteFields(format, [&](QChar letter, qsizetype run) {
    if (letter == u'd' && run <= 2 && day < 0)
      day = at;
    if (letter == u'M' && month < 0)
      month = at;
    ++at;
    return QString();
  });
  return day >= 0 && (month < 0 || day < month);
}

// The forms this machine writes, then the United States form of older files where this machine
// puts the month first too, and ISO dates: a date written here costs what it always did.
std::optional<QDate> ReadOwnForms(const QString &text, const QLocale &locale) {
  const QString dateFormat = FullYearShortDateFormat(locale);
  const QString timeFormat = LongTimeFormatWithoutZone(locale);
  if (auto d = ParseDateTime(text, locale, dateFormat + u' ' + timeFormat))
    return d;
  if (auto d = ParseDate(text, locale, dateFormat))
    return d;
  if (!DayBeforeMonth(dateFormat)) {
    const QString usDate = kUsDate.toString();
    if (auto d = ParseDateTime(text, UnitedStates(), usDate + u' ' + kUsTime.toString()))
      return d;
    if (auto d = ParseDate(text, UnitedStates(), usDate))
      return d;
  }
  if (const QDate iso = QDate::fromString(text, Qt::ISODate); iso.isValid())
    return iso;
  if (const QDateTime iso = QDateTime::fromString(text, Qt::ISODate); iso.isValid())
    return iso.date();
  return std::nullopt;
}

// One way some locale writes a "[D]" text: its date alone, or its date and time.
struct WrittenForm {
  QLocale locale;
  QString format;
  // The texts the form writes with every run of digits taken as one '9' ("9/9/9 9:9:9 PM"), one
  // for each half of the day: a text of another shape cannot print back as itself, so it skips
  // the parser, which costs tens of microseconds even to fail. Empty where the form writes
  // names of months or days.
  QString shape;
  QString otherShape;
  bool dayFirst = false;
};

QString Shape(QStringView text) {
  QString shape;
  shape.reserve(text.size());
  for (qsizetype i = 0; i < text.size(); ++i) {
    if (!text[i].isDigit())
      shape += text[i];
    else if (i == 0 || !text[i - 1].isDigit())
      shape += u'9';
  }
  return shape;
}

bool ShapeFits(const WrittenForm &form, const QString &shape) {
  return form.shape.isEmpty() || form.shape == shape || form.otherShape == shape;
}

// The forms of other regional settings, each list in the order an ambiguous text is decided by.
// A text cannot be read both by a form with a time and one without.
struct ForeignFormList {
  QList<WrittenForm> dateTimes;
  QList<WrittenForm> dates;
  QSet<QString> seen; // what decides the texts of each form taken
};

// Adds the form `format` of `locale` unless one that writes the same texts is there already, or
// its texts could not be stored in a profile (other scripts, other digits): none can be in one.
void AddForm(QList<WrittenForm> &forms, QSet<QString> &seen, const QLocale &locale,
             const QString &format, bool withTime) {
  bool names = false;
  bool amPm = false;
  RewriteFields(format, [&](QChar letter, qsizetype run) {
    names = names || ((letter == u'M' || letter == u'd') && run >= 3);
    amPm = amPm || letter == u'a' || letter == u'A';
    return QString();
  });
  QString key = format + u'\n' + locale.zeroDigit();
  if (amPm)
    key += u'\n' + locale.amText() + u'\n' + locale.pmText();
  if (names)
    key += u'\n' + locale.name();
  if (seen.contains(key))
    return;
  seen.insert(key);

  const QDate day(2026, 12, 24);
  const QString pm =
      locale.toString(QDateTime(day, withTime ? QTime(19, 54, 20) : QTime(0, 0)), format);
  const QString am = withTime ? locale.toString(QDateTime(day, QTime(7, 5, 9)), format) : pm;
  if (!IsWindows1252Text(pm) || !IsWindows1252Text(am))
    return;
  if (names)
    forms.append({locale, format, {}, {}, DayBeforeMonth(format)});
  else
    forms.append({locale, format, Shape(pm), Shape(am), DayBeforeMonth(format)});
}

void AddLocale(ForeignFormList &forms, const QLocale &locale) {
  const QString date = FullYearShortDateFormat(locale);
  // Some locales write their date in Latin digits but their time in their own script.
  AddForm(forms.dateTimes, forms.seen, locale, date + u' ' + LongTimeFormatWithoutZone(locale),
          true);
  AddForm(forms.dates, forms.seen, locale, date, false);
}

// Every form of writing a date that Qt's locales give, each once: the United States form of
// older files, the program's own languages' usual locales, their other locales, then every
// other. Made at the first text this machine's forms cannot read, once per process.
const ForeignFormList &ForeignForms() {
  static const ForeignFormList forms = [] {
    ForeignFormList list;
    // The United States form of older files first among those that put the month first.
    AddLocale(list, UnitedStates());
    for (const QLocale &locale :
         {QLocale(QLocale::French, QLocale::France), QLocale(QLocale::Spanish, QLocale::Spain),
          QLocale(QLocale::English, QLocale::UnitedKingdom)})
      AddLocale(list, locale);
    for (const QLocale::Language language : {QLocale::French, QLocale::Spanish, QLocale::English})
      for (const QLocale &locale :
           QLocale::matchingLocales(language, QLocale::AnyScript, QLocale::AnyTerritory))
        AddLocale(list, locale);
    for (const QLocale &locale :
         QLocale::matchingLocales(QLocale::AnyLanguage, QLocale::AnyScript, QLocale::AnyTerritory))
      AddLocale(list, locale);
    return list;
  }();
  return forms;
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
  // Written in the locale's form only where this machine reads it back as the same day.
  if (IsWindows1252Text(text) && ReadOwnForms(text, locale) == date)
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
  if (auto d = ReadOwnForms(text, locale))
    return d;
  // A profile that came from a machine with other regional settings. With its time a text
  // tells its form apart (24 h or AM/PM, which locale's marks); the usual forms come first.
  const QString shape = Shape(text);
  const ForeignFormList &foreign = ForeignForms();
  for (const WrittenForm &form : foreign.dateTimes)
    if (ShapeFits(form, shape))
      if (auto d = ParseDateTime(text, form.locale, form.format))
        return d;
  // A date alone that reads both ways ("5/12/2027") is read in this machine's order of day and
  // month: the forms in that order are tried first.
  const bool dayFirst = DayBeforeMonth(FullYearShortDateFormat(locale));
  for (const bool sameOrder : {true, false})
    for (const WrittenForm &form : foreign.dates)
      if ((form.dayFirst == dayFirst) == sameOrder && ShapeFits(form, shape))
        if (auto d = ParseDate(text, form.locale, form.format))
          return d;
  return std::nullopt;
}

} // namespace aimwright
