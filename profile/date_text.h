#pragma once

#include <QDate>
#include <QLocale>
#include <QString>
#include <QTime>

#include <optional>

namespace aimwright {

// The time of day every target date is written with: the date picker keeps it through every
// change of date.
inline const QTime kPickerTimeOfDay = QTime(19, 54, 20);

// The locale's short date format with every year written in full ("yy" becomes "yyyy"), so a
// date never reads back in the wrong century.
QString FullYearShortDateFormat(const QLocale &locale);
// The locale's long time format without its time-zone field.
QString LongTimeFormatWithoutZone(const QLocale &locale);

// The text of a "[D]" record: the locale's short date with a four-digit year, one blank and the
// long time of day; the time is left out at exactly midnight. Under en_US, March 1, 2008 at
// 19:54:20 is "3/1/2008 7:54:20 PM". Where the locale's form could not be stored in a profile
// file or would not read back (other scripts, other digits), the United States form is written.
QString DateText(QDate date, QTime time = kPickerTimeOfDay, const QLocale &locale = QLocale());

// The date part of DateText alone: the locale's short date with a four-digit year ("2/14/2008"
// under en_US), or the United States form where the locale's could not be stored.
QString DateOnlyText(QDate date, const QLocale &locale = QLocale());

// The date of a "[D]" text written by DateText under any locale, with or without its time, or
// of an ISO date ("2008-03-01"): a profile moves between machines and their regional settings.
// The forms of `locale` are tried first, then the United States form of older files and ISO
// dates, then the forms of every other locale Qt knows, the program's own languages' first; a
// text more than one of them reads (a date alone, "5/12/2027") takes the first. Nothing for any
// other text: a date that cannot be read is never guessed.
std::optional<QDate> ReadDateText(const QString &text, const QLocale &locale = QLocale());

} // namespace aimwright
