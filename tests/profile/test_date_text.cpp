/*
 * Checks the date text that profile files carry: the format strings derived from a locale, what
 * DateText writes for a date and time under a locale, and what ReadDateText recovers from a text.
 * Each check pairs a _data slot that fills QTest rows with a slot that fetches one row and
 * compares, and QTest runs the pair once per row. The round-trip checks feed DateText's output
 * back into ReadDateText, under the same locale or under a different one, and expect the same day
 * back. A text that cannot be read comes back as an empty optional, which the rows write as an
 * invalid QDate.
 */
#include <QTest>

#include "profile/date_text.h"

using namespace aimwright;

class TestDateText : public QObject {
  Q_OBJECT

private slots:
  void formats_data();
  void formats();
  void writes_data();
  void writes();
  void reads_data();
  void reads();
  void readsWhatAnyLocaleWrites_data();
  void readsWhatAnyLocaleWrites();
  void everyDayOfALeapYearRoundTrips_data();
  void everyDayOfALeapYearRoundTrips();
};

// Every expected date form has a four-digit year, and every expected time form ends at seconds
// with no zone field.
void TestDateText::formats_data() {
  QTest::addColumn<QString>("locale");
  QTest::addColumn<QString>("date");
  QTest::addColumn<QString>("time");
  QTest::newRow("en_US widens yy") << "en_US"
                                   << "M/d/yyyy"
                                   << "h:mm:ss AP";
  QTest::newRow("de_DE widens yy") << "de_DE"
                                   << "dd.MM.yyyy"
                                   << "HH:mm:ss";
  QTest::newRow("fr_FR keeps yyyy") << "fr_FR"
                                    << "dd/MM/yyyy"
                                    << "HH:mm:ss";
  QTest::newRow("fa_IR zone in brackets") << "fa_IR"
                                          << "yyyy/M/d"
                                          << "H:mm:ss";
}

// Both functions take only the locale, so each row depends on Qt's locale data for that name.
void TestDateText::formats() {
  QFETCH(QString, locale);
  QFETCH(QString, date);
  QFETCH(QString, time);
  QCOMPARE(FullYearShortDateFormat(QLocale(locale)), date);
  QCOMPARE(LongTimeFormatWithoutZone(QLocale(locale)), time);
}

void TestDateText::writes_data() {
  QTest::addColumn<QString>("locale");
  QTest::addColumn<QDate>("date");
  QTest::addColumn<QTime>("time");
  QTest::addColumn<QString>("text");
  const QDate march1(2008, 3, 1);
  // The expected texts show kPickerTimeOfDay as 19:54:20; en_US writes it in 12-hour form with PM,
  // while fr_FR and de_DE write it in 24-hour form.
  QTest::newRow("en_US") << "en_US" << march1 << kPickerTimeOfDay << "3/1/2008 7:54:20 PM";
  QTest::newRow("fr_FR") << "fr_FR" << march1 << kPickerTimeOfDay << "01/03/2008 19:54:20";
  QTest::newRow("de_DE") << "de_DE" << march1 << kPickerTimeOfDay << "01.03.2008 19:54:20";
  QTest::newRow("de_DE last century, full year")
      << "de_DE" << QDate(1999, 12, 31) << kPickerTimeOfDay << "31.12.1999 19:54:20";
  // A midnight time counts as no time, so only the date is written.
  QTest::newRow("midnight: no time") << "en_US" << march1 << QTime(0, 0) << "3/1/2008";
  // Forms the profile file cannot store fall back to the United States form.
  QTest::newRow("ja_JP") << "ja_JP" << march1 << kPickerTimeOfDay << "3/1/2008 7:54:20 PM";
  // Like ja_JP, ar_EG is expected to give ASCII digits in the US order, not the locale's own
  // digits.
  QTest::newRow("ar_EG digits") << "ar_EG" << march1 << kPickerTimeOfDay << "3/1/2008 7:54:20 PM";
}

void TestDateText::writes() {
  QFETCH(QString, locale);
  QFETCH(QDate, date);
  QFETCH(QTime, time);
  QFETCH(QString, text);
  // Each row is also read back under its own locale, so every written form is checked as a round
  // trip; only the day comes back, because ReadDateText yields a QDate.
  QCOMPARE(DateText(date, time, QLocale(locale)), text);
  QCOMPARE(ReadDateText(text, QLocale(locale)), std::optional<QDate>(date));
}

void TestDateText::reads_data() {
  QTest::addColumn<QString>("locale");
  QTest::addColumn<QString>("text");
  QTest::addColumn<QDate>("date"); // invalid: not readable
  const QDate march1(2008, 3, 1);
  QTest::newRow("own form") << "en_US"
                            << "3/1/2008 7:54:20 PM" << march1;
  QTest::newRow("older US file under de_DE") << "de_DE"
                                             << "3/1/2008 7:54:20 PM" << march1;
  QTest::newRow("older US file under fr_FR") << "fr_FR"
                                             << "3/1/2008 7:54:20 PM" << march1;
  QTest::newRow("date without time") << "de_DE"
                                     << "01.03.2008" << march1;
  // A date alone that reads both ways: this machine's order of day and month decides.
  QTest::newRow("US date without time under de_DE") << "de_DE"
                                                    << "3/1/2008" << QDate(2008, 1, 3);
  // Under ja_JP the same text reads month first and gives 1 March.
  QTest::newRow("US date without time under ja_JP") << "ja_JP"
                                                    << "3/1/2008" << march1;
  // The ISO form reads the same way under any locale.
  QTest::newRow("ISO date") << "fr_FR"
                            << "2008-03-01" << march1;
  // A two-digit year is refused even though the time that follows is well formed.
  QTest::newRow("two-digit year is never guessed") << "en_US"
                                                   << "3/1/08 7:54:20 PM" << QDate();
  QTest::newRow("two-digit year, date only") << "de_DE"
                                             << "01.03.08" << QDate();
  QTest::newRow("garbage") << "en_US"
                           << "next spring" << QDate();
  QTest::newRow("empty") << "en_US"
                         << "" << QDate();
  // 30 February is rejected rather than rolled over into March.
  QTest::newRow("impossible day") << "en_US"
                                  << "2/30/2008 7:54:20 PM" << QDate();
  // Forms of other regional settings.
  QTest::newRow("German text under en_US") << "en_US"
                                           << "01.03.2008 19:54:20" << march1;
  QTest::newRow("French text under C") << "C"
                                       << "24/12/2026 19:54:20" << QDate(2026, 12, 24);
  // With a 24-hour time after it, "5/12/2027" reads day first even under en_US.
  QTest::newRow("Spanish day first, 24 h, under en_US")
      << "en_US"
      << "5/12/2027 19:54:20" << QDate(2027, 12, 5);
  // Without a time only the reader's order decides: month-first en_US gives 12 May, and the
  // day-first locales give 5 December.
  QTest::newRow("ambiguous date alone under en_US") << "en_US"
                                                    << "5/12/2027" << QDate(2027, 5, 12);
  QTest::newRow("ambiguous date alone under es_ES") << "es_ES"
                                                    << "5/12/2027" << QDate(2027, 12, 5);
  QTest::newRow("ambiguous date alone under en_GB") << "en_GB"
                                                    << "5/12/2027" << QDate(2027, 12, 5);
  QTest::newRow("ambiguous date alone under fr_FR") << "fr_FR"
                                                    << "5/12/2027" << QDate(2027, 12, 5);
  QTest::newRow("two-digit year under C") << "C"
                                          << "3/1/08" << QDate();
  QTest::newRow("garbage under C") << "C"
                                   << "24/12/2026 next spring" << QDate();
  // An impossible hour makes the whole text unreadable, even though its date part is valid.
  QTest::newRow("hour past the day") << "en_US"
                                     << "24/12/2026 25:54:20" << QDate();
  // A 24-hour hour followed by PM contradicts itself, so the text is refused.
  QTest::newRow("24 h time with PM") << "en_US"
                                     << "24/12/2026 19:54:20 PM" << QDate();
  // 31 cannot be a month and 31 February does not exist, so neither order yields a date.
  QTest::newRow("impossible day, day first") << "en_US"
                                             << "31/02/2026 19:54:20" << QDate();
}

void TestDateText::reads() {
  QFETCH(QString, locale);
  QFETCH(QString, text);
  QFETCH(QDate, date);
  const std::optional<QDate> read = ReadDateText(text, QLocale(locale));
  // Comparing presence with validity lets an invalid expected date stand for "no result", and the
  // value is compared only when one came back.
  QCOMPARE(read.has_value(), date.isValid());
  if (read)
    QCOMPARE(*read, date);
}

// A profile moves between machines: what DateText writes under one locale reads as the same day
// under every other, with its time (24 h or AM/PM) or without. 24 December cannot be read with
// day and month swapped; 5 December with its time is told apart by the time's form.
void TestDateText::readsWhatAnyLocaleWrites_data() {
  QTest::addColumn<QString>("writer");
  QTest::addColumn<QString>("reader");
  QTest::addColumn<QDate>("date");
  QTest::addColumn<QTime>("time");
  // Ten locales as writers times ten as readers times three moments gives 300 rows.
  const char *const locales[] = {"fr_FR", "es_ES", "en_US", "en_GB", "de_DE",
                                 "C",     "ja_JP", "sv_SE", "fr_CA", "es_US"};
  struct Moment {
    QDate date;
    QTime time;
  };
  // The midnight moment makes DateText write a date alone, so it also tests the date-only text
  // across locales.
  const Moment moments[] = {{QDate(2026, 12, 24), kPickerTimeOfDay},
                            {QDate(2026, 12, 24), QTime(0, 0)},
                            {QDate(2027, 12, 5), kPickerTimeOfDay}};
  for (const char *writer : locales)
    for (const char *reader : locales)
      for (const Moment &m : moments)
        QTest::addRow("%s read under %s, %s", writer, reader,
                      qPrintable(m.date.toString(Qt::ISODate) +
                                 (m.time == QTime(0, 0) ? QString() : u' ' + m.time.toString())))
            << writer << reader << m.date << m.time;
}

void TestDateText::readsWhatAnyLocaleWrites() {
  QFETCH(QString, writer);
  QFETCH(QString, reader);
  QFETCH(QDate, date);
  QFETCH(QTime, time);
  const QString text = DateText(date, time, QLocale(writer));
  QCOMPARE(ReadDateText(text, QLocale(reader)), std::optional<QDate>(date));
}

void TestDateText::everyDayOfALeapYearRoundTrips_data() {
  QTest::addColumn<QString>("locale");
  for (const char *name : {"en_US", "fr_FR", "de_DE", "en_GB", "ja_JP"})
    QTest::newRow(name) << name;
}

void TestDateText::everyDayOfALeapYearRoundTrips() {
  QFETCH(QString, locale);
  const QLocale here(locale);
  // The loop covers all 366 days of 2024, 29 February included, and stops once addDays crosses
  // into 2025.
  for (QDate d(2024, 1, 1); d.year() == 2024; d = d.addDays(1)) {
    const QString text = DateText(d, kPickerTimeOfDay, here);
    QCOMPARE(ReadDateText(text, here), std::optional<QDate>(d));
  }
}

// QTEST_GUILESS_MAIN builds a main with a QCoreApplication, so no display is needed.
QTEST_GUILESS_MAIN(TestDateText)
#include "test_date_text.moc"
