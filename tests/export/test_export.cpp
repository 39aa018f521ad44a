// The export formats read back by real readers: Markdown rendered by a CommonMark renderer
// (plain and with GitHub's extensions), CSV by a strict RFC 4180 reader, iCalendar by libical.
// The profile is full of texts that look like markup, separators or escapes.

#include <QDir>
#include <QDirIterator>
#include <QFile>
#include <QFileInfo>
#include <QJsonArray>
#include <QJsonDocument>
#include <QMap>
#include <QProcess>
#include <QRegularExpression>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QTimeZone>
#include <QTest>
#include <QXmlStreamReader>

#include <libical/ical.h>

#include "export/export_formats.h"
#include "export/exported_profile.h"
#include "profile/profile_store.h"
#include "session/export_files.h"
#include "tests/support/file_helpers.h"

using namespace aimwright;
using aimwright::testing::Snapshot;

namespace {

// The user name mixes an ampersand, a hash, square brackets and a non-ASCII letter. ExpectedBlocks
// wants it back verbatim as the level-one heading, so the Markdown export has to neutralise each
// of them.
const QString kUser = QStringLiteral("Zoë & Co #1 [a]");
// The goal text opens like an ordered list item and holds quotes, HTML tags, a pipe, a hash,
// emphasis stars and non-ASCII letters. It must come back untouched in its heading, CSV cells,
// record keys and calendar summary.
const QString kG1 = QStringLiteral("1. Run, \"fast\" <b>now</b> | #1 *€* é");
// This goal opens with "- ". It would be a bullet in Markdown, and in CSV its leading dash makes
// every Goal cell of it get an apostrophe (see cell() in csvRowsOfTheProfile).
const QString kG2 = QStringLiteral("- Save [more] money & $5 ~~now~~");
// This goal has no records at all. It checks the defaults the exports write: "not set" for the
// date and all SMART marks unmet.
const QString kG3 = QStringLiteral("Zoë's > plan `x` ##");
const QString kWeek2 = QStringLiteral("week 2");
// The session name opens with "# ", so it would turn into a heading if the export wrote it raw at
// the start of a line.
const QString kKickOff = QStringLiteral("# Kick-off, \"day\" 1");

// Builds one profile line as tag, goal in brackets, then payload. The tag comes already bracketed,
// so Rec("[V]", "Run", "x") gives "[V][Run]x".
QString Rec(const char *tag, const QString &goal, const QString &payload = {}) {
  return QString::fromLatin1(tag) + u'[' + goal + u']' + payload;
}

// Vision lines that would each be markup at the start of a line, then lines that would turn a
// line above them into a heading or a rule.
const QStringList kVisionFirst = {
    "# Not a heading",
    "## Nor this ##",
    "> not a quote",
    "- not a list",
    "+ not a list",
    "* not a list",
    "1. not ordered",
    "2) not ordered",
    "    four spaces, not code",
    "\ttab, not code",
    "```not a fence",
    "~~~not a fence",
    "| a | b |",
    "| --- | --- |",
    "<div>not html</div>",
    "<!-- not a comment -->",
    "[not a link](http://example.com)",
    "![not an image](x.png)",
    "[ref]: http://example.com/not-a-definition",
    "*not em* _not em_ **not strong** ~~not struck~~ `not code`",
    "back\\slash at the end\\",
    "&amp; &#35; &copy; stay as typed",
    "$x^2$ is no math",
    "see https://example.com/a_b and www.example.com",
    "Commas, \"quotes\" and accents: café, naïve, € 5, œuvre, „low“",
};
// The last line of a paragraph would underline the line above it into a heading.
const QStringList kVisionSecond = {"---", "***", "___", "-", "1.", "  2. indented", "Title", "==="};
// The script tag has to come out as plain paragraph text in the Markdown and as a plain cell in
// the CSV.
const QStringList kReward = {"A trip to Zürich, \"first class\"",
                             "<script>alert(1)</script>"};
// A "---" as the last line of a paragraph would underline the lines above into a setext heading.
// ExpectedBlocks wants all three lines in one paragraph.
const QStringList kStory = {"We did it | 100%", "#hashtag", "---"};

// A profile in the order a session of work leaves it: goal lines last (the Goals page appends
// them when hidden), records of several goals mixed.
QStringList HostileProfile() {
  // Records here come before their goal lines and interleave kinds, so the reader has to match
  // records to goals by key, not by position.
  QStringList lines;
  // This goal's first date carries a time and is in month-first form; it reads as 2008-03-01 under
  // the US locale Hostile() passes. The second goal's date cannot be read and is kept as text.
  lines << Rec("[D]", kG1, "3/1/2008 7:54:20 PM") << Rec("[D]", kG2, "not a date");
  for (const QString &v : kVisionFirst)
    lines << Rec("[V]", kG1, v);
  // An empty vision line sits between the two lists. ExpectedBlocks renders the lists as two
  // paragraphs, and the reader keeps the empty string as a vision entry.
  lines << Rec("[V]", kG1, QString());
  for (const QString &v : kVisionSecond)
    lines << Rec("[V]", kG1, v);
  // A later date line of the same goal does not count.
  lines << Rec("[D]", kG1, "4/1/2009");
  for (const QString &r : kReward)
    lines << Rec("[R]", kG1, r);
  // Sessions as the page stores them, one listed twice; ideas, completions, tasks.
  lines << Rec("[M]", kG1, "Week 10") << Rec("[M]", kG1, kWeek2) << Rec("[M]", kG1, kKickOff)
        << Rec("[M]", kG1, "Week 10");
  // The session key in brackets goes right after the goal key. Ideas, done marks and Critical 6
  // tasks carry goal, then session, then their text.
  const QString w2 = u'[' + kWeek2 + u']';
  const QString ko = u'[' + kKickOff + u']';
  // A [K] record repeats an idea's text in brackets and marks that idea done; the tests show both
  // of them as "task x". The idea "Buy [new] shoes" holds brackets of its own, so the reader must
  // not end the key at the first "]".
  lines << Rec("[K]", kG1, w2 + "[Buy [new] shoes]") << Rec("[I]", kG1, w2 + "Buy [new] shoes")
        << Rec("[I]", kG1, w2 + "- join a club, \"the best\"")
        << Rec("[I]", kG1, w2 + "1) call Ana <3") << Rec("[K]", kG1, ko + "[> ask #team]")
        << Rec("[I]", kG1, ko + "> ask #team");
  // [C] records are the Critical 6 tasks. An idea listed here is flagged as on the list. "Stretch]
  // daily" has a stray closing bracket and no matching idea, yet it is still a task.
  lines << Rec("[C]", kG1, w2 + "- join a club, \"the best\"")
        << Rec("[C]", kG1, w2 + "Stretch] daily") << Rec("[C]", kG1, ko + "+ book a coach");
  for (const QString &s : kStory)
    lines << Rec("[U]", kG1, s);
  // Achievements, and lines that are not.
  lines << "[O][G]Swim | 2k - Completed 2/14/2007"
        << "[O][V][Swim | 2k]archived vision"
        << "[O][G]# Done - Completed soon"
        << "[O][G]No date here"
        << "[O][G][not a goal] - Completed 1/1/2000";
  // The goals in priority order, each after its marks.
  lines << Rec("[S]", kG1, "smxrtl") << "[G]" + kG1 << Rec("[S]", kG2, "xxxxxx") << "[G]" + kG2
        << "[G]" + kG3;
  return lines;
}

// The profile's lines as the store holds and decodes them (Windows-1252).
QStringList AsStored(const QStringList &lines) {
  // Sends the lines through ProfileStore, so the tests see only what storing and decoding keep of
  // them.
  return ProfileStore(lines).Lines();
}

// The US English locale is what makes "3/1/2008" read as March 1, which the Markdown and CSV
// expectations rely on.
ExportedProfile Hostile() {
  return ReadExportedProfile(kUser, AsStored(HostileProfile()), QLocale(QLocale::English,
                                                                        QLocale::UnitedStates));
}

// --- Markdown through a real renderer -------------------------------------------------------

// What the document shows, block by block: "h2 text", "p text" (a hard line break as "\n"),
// "ul", "item text" or "task x text" / "task _ text", "/ul". Anything else the renderer made is
// listed in `unexpected`.
struct Rendered {
  // Block strings in document order, in the forms listed above.
  QStringList blocks;
  // Names of elements the export should never have produced. The Markdown tests require this to
  // stay empty.
  QStringList unexpected;
};

// The text of an element and everything in it; a hard break is a line end.
QString ReadText(QXmlStreamReader &xml, QStringList &unexpected) {
  // Call it while the reader is on a start element. It reads up to the matching end element and
  // collects text and hard breaks, recursing into nested inline elements. Strong and emph are not
  // listed as unexpected, but their delimiters vanish from the text, so the block comparison still
  // catches stray emphasis. Anything else, such as code, link or html_inline, is recorded.
  QString text;
  const QString element = xml.name().toString();
  // Malformed XML makes readNext return Invalid, which ends the loop instead of running forever.
  while (xml.readNext() != QXmlStreamReader::Invalid) {
    if (xml.isEndElement() && xml.name() == element)
      break;
    if (!xml.isStartElement())
      continue;
    const QString name = xml.name().toString();
    // readElementText consumes the text element through its end tag, so the loop does not see that
    // end.
    if (name == u"text")
      text += xml.readElementText();
    else if (name == u"linebreak")
      text += u'\n';
    else if (name == u"strong" || name == u"emph")
      text += ReadText(xml, unexpected);
    else {
      unexpected << name;
      text += ReadText(xml, unexpected);
    }
  }
  return text;
}

// Flattens cmark's XML tree into block strings. Paragraph text is folded into the list item or
// task item that opened just before it.
Rendered ParseRendered(const QByteArray &xmlBytes) {
  Rendered out;
  QXmlStreamReader xml(xmlBytes);
  while (!xml.atEnd()) {
    xml.readNext();
    // End elements are skipped below, so the closing of a list is caught here, before that skip.
    if (xml.isEndElement() && xml.name() == u"list")
      out.blocks << "/ul";
    if (!xml.isStartElement())
      continue;
    const QString name = xml.name().toString();
    if (name == u"document")
      continue;
    if (name == u"item") {
      // A placeholder that the item's paragraph replaces with "item text" or a task form.
      out.blocks << "item";
    } else if (name == u"tasklist") { // an item of GitHub's task lists
      // The tasklist extension puts the checkbox into this attribute, so "[x]" never shows up as
      // text.
      out.blocks << (xml.attributes().value("completed") == u"true" ? "task x" : "task _");
    } else if (name == u"heading") {
      const QString level = xml.attributes().value("level").toString();
      out.blocks << "h" + level + " " + ReadText(xml, out.unexpected);
    } else if (name == u"paragraph") {
      const QString text = ReadText(xml, out.unexpected);
      // A pointer into the list, so the placeholder can be rewritten in place. It is null when no
      // block has been seen yet.
      QString *last = out.blocks.isEmpty() ? nullptr : &out.blocks.last();
      if (last && (*last == "task x" || *last == "task _"))
        *last += u' ' + text;
      else if (last && *last == "item")
        // Plain CommonMark leaves a task item's "[x] " or "[ ] " as text.
        *last = text.startsWith("[x] ")   ? "task x " + text.sliced(4)
                : text.startsWith("[ ] ") ? "task _ " + text.sliced(4)
                                          : "item " + text;
      else
        out.blocks << "p " + text;
    } else if (name == u"list") {
      // An ordered list is reported as unexpected but still recorded as "ul", so the
      // block-by-block comparison stays aligned.
      if (xml.attributes().value("type") != u"bullet")
        out.unexpected << "ordered list";
      out.blocks << "ul";
    } else {
      // Block quotes, code blocks, HTML blocks, thematic breaks and tables all end up here.
      out.unexpected << name;
    }
  }
  // A truncated or broken XML stream shows up as an unexpected entry, so it fails the test instead
  // of giving short block lists quietly.
  if (xml.hasError())
    out.unexpected << "XML: " + xml.errorString();
  return out;
}

// Runs cmark-gfm with XML output plus the given extensions, and feeds the Markdown through stdin.
// A process that fails to start, times out or exits non-zero is returned as a single unexpected
// entry, which the callers' check reports.
Rendered Render(const QString &markdown, const QStringList &extensions) {
  QProcess cmark;
  QStringList args{"--to", "xml", "--unsafe"};
  for (const QString &e : extensions)
    args << "-e" << e;
  cmark.start(QStringLiteral("cmark-gfm"), args);
  if (!cmark.waitForStarted(10000))
    return {{}, {"cmark-gfm did not start"}};
  cmark.write(markdown.toUtf8());
  // Closing the write channel gives cmark-gfm end of input. Without it the renderer would wait,
  // and waitForFinished would time out.
  cmark.closeWriteChannel();
  if (!cmark.waitForFinished(20000) || cmark.exitCode() != 0)
    return {{}, {"cmark-gfm failed"}};
  return ParseRendered(cmark.readAllStandardOutput());
}

// Builds the expected SMART paragraph from five "0"/"1" marks. The met count is passed separately
// and is not derived from the marks. Smart("11011", 4) gives "p SMART: Specific ✓ · Measurable ✓ ·
// Accountable ✗ · Realistic ✓ · Timed ✓ (4 of 5 met)".
QString Smart(const QString &marks, int met) {
  const char *names[] = {"Specific", "Measurable", "Accountable", "Realistic", "Timed"};
  QStringList parts;
  for (int c = 0; c < 5; ++c)
    parts << QString::fromLatin1(names[c]) + (marks[c] == u'1' ? " ✓" : " ✗");
  return "p SMART: " + parts.join(" · ") + QStringLiteral(" (%1 of 5 met)").arg(met);
}

// What a reader sees of the hostile profile, written out by hand.
QStringList ExpectedBlocks() {
  QStringList b;
  // Goal headings are numbered by position. Since kG1 itself starts with "1. ", the rendered
  // heading reads "1. 1. Run…", and the second number must survive as text.
  b << "h1 " + kUser << "h2 1. " + kG1 << Smart("11011", 4) << "p Target date: 2008-03-01";
  // Vision lines are joined by hard breaks into one paragraph per run of non-empty lines. The
  // empty line splits them into two paragraphs.
  b << "h3 Vision" << "p " + kVisionFirst.join(u'\n') << "p " + kVisionSecond.join(u'\n');
  b << "h3 Reward" << "p " + kReward.join(u'\n');
  b << "h3 Mastermind 20";
  // Sessions come in the order the reader returns them. Each has a count line and a task list in
  // which done ideas are ticked.
  b << "h4 Session: " + kKickOff << "p 1 idea (20 asked for), 1 completed."
    << "ul" << "task x > ask #team" << "/ul";
  b << "h4 Session: " + kWeek2 << "p 3 ideas (20 asked for), 1 completed."
    << "ul" << "task x Buy [new] shoes"
    << "task _ - join a club, \"the best\" (on the Critical 6 list)"
    << "task _ 1) call Ana <3" << "/ul";
  // A session without ideas has only its count line and no list.
  b << "h4 Session: Week 10" << "p 0 ideas (20 asked for), 0 completed.";
  // Each Critical 6 item names its session in parentheses.
  b << "h3 Critical 6" << "ul" << "item - join a club, \"the best\" (session week 2)"
    << "item Stretch] daily (session week 2)" << "item + book a coach (session " + kKickOff + ")"
    << "/ul";
  b << "h3 Success story" << "p " + kStory.join(u'\n');
  b << "h2 2. " + kG2 << Smart("00000", 0) << "p Target date: not a date";
  // A goal with no date line says "not set", while an unreadable date shows its text as written.
  b << "h2 3. " + kG3 << Smart("00000", 0) << "p Target date: not set";
  // A readable achievement date is shown in ISO form. Unreadable text stays as written, and an
  // achievement without a date shows only its name.
  b << "h2 Achievements" << "ul" << "item Swim | 2k: completed 2007-02-14"
    << "item # Done: completed soon" << "item No date here" << "/ul";
  return b;
}

// --- CSV through a strict RFC 4180 reader ---------------------------------------------------

// Rows of RFC 4180 text: fields separated by commas, records by CR LF; a quoted field may hold
// commas, doubled quotes and line breaks. Anything else (a quote inside an unquoted field, text
// after a closing quote, a lone LF or CR between records, an unclosed quote) is an error.
struct CsvRead {
  // Complete records only. A partial record at an error is not included.
  QList<QStringList> rows;
  // Empty when the whole text was well formed.
  QString error;
};

// Reads the text field by field. A quoted field runs to a lone closing quote, and an unquoted
// field runs to a comma, CR or LF. After each field there must be a comma or CR LF; a field that
// ends the text without CR LF is an error. Empty text gives no rows and no error.
CsvRead ReadCsv(const QString &text) {
  CsvRead out;
  QStringList row;
  QString field;
  qsizetype i = 0;
  const qsizetype n = text.size();
  // Set when a field starts and cleared after CR LF. Input ending right after a comma, as in
  // "a,b,\r\na,", leaves it set, and that is reported as an unfinished record.
  bool rowOpen = false;
  while (i < n) {
    rowOpen = true;
    field.clear();
    if (text[i] == u'"') {
      ++i;
      for (;;) {
        if (i >= n)
          return {out.rows, "unclosed quote"};
        if (text[i] == u'"') {
          // A doubled quote inside a quoted field is one literal quote. A single quote closes the
          // field.
          if (i + 1 < n && text[i + 1] == u'"') {
            field += u'"';
            i += 2;
            continue;
          }
          ++i;
          break;
        }
        // Commas, CR and LF inside quotes are part of the field.
        field += text[i++];
      }
    } else {
      while (i < n && text[i] != u',' && text[i] != u'\r' && text[i] != u'\n') {
        if (text[i] == u'"')
          return {out.rows, QStringLiteral("quote inside an unquoted field at %1").arg(i)};
        field += text[i++];
      }
    }
    row << field;
    // A field that runs to the end of the text without CR LF fails. RFC 4180 allows that, but this
    // reader demands the terminator.
    if (i >= n)
      return {out.rows, "last record without CR LF"};
    if (text[i] == u',') {
      ++i;
      continue;
    }
    // Only CR followed by LF ends a record. A lone CR or LF, or text after a closing quote, falls
    // through to the error below.
    if (text[i] == u'\r' && i + 1 < n && text[i + 1] == u'\n') {
      i += 2;
      out.rows << row;
      row.clear();
      rowOpen = false;
      continue;
    }
    return {out.rows, QStringLiteral("unexpected character after a field at %1").arg(i)};
  }
  if (rowOpen)
    out.error = "unfinished record";
  return out;
}

// The rows Python's csv module reads, as a spreadsheet's import reads the file: UTF-8 after its
// byte-order mark, the "excel" dialect, strict about malformed quoting.
CsvRead ReadCsvWithPython(const QByteArray &bytes) {
  // decode('utf-8-sig') strips the byte-order mark. newline='' keeps line breaks inside quoted
  // fields as they are, and strict=True makes bad quoting raise, which exits non-zero and returns
  // stderr as the error. The rows come back as a JSON array of string arrays.
  QProcess python;
  python.start(QStringLiteral("python3"),
               {"-c", "import csv, io, json, sys\n"
                      "text = sys.stdin.buffer.read().decode('utf-8-sig')\n"
                      "rows = list(csv.reader(io.StringIO(text, newline=''), strict=True))\n"
                      "sys.stdout.write(json.dumps(rows))\n"});
  if (!python.waitForStarted(10000))
    return {{}, "python3 did not start"};
  python.write(bytes);
  python.closeWriteChannel();
  if (!python.waitForFinished(20000) || python.exitCode() != 0)
    return {{}, "python3 failed: " + QString::fromUtf8(python.readAllStandardError())};
  CsvRead out;
  for (const QJsonValue &row : QJsonDocument::fromJson(python.readAllStandardOutput()).array())
    out.rows << row.toVariant().toStringList();
  return out;
}

// --- iCalendar through libical ----------------------------------------------------------------

struct Event {
  // These fields are compared whole against the expected events, stamp included.
  QString uid;
  QString summary;
  QString description;
  QDate start;
  QDate end;
  bool allDay = false;
  QDateTime stamp;
  // The defaulted equality compares every member, so the tests have to predict the DTSTAMP
  // exactly.
  bool operator==(const Event &) const = default;
};

struct Calendar {
  // Problems found are appended here. It stays empty only when libical found nothing wrong.
  QString error;
  QString prodid;
  QString version;
  QList<Event> events;
};

// Keeps only the calendar date and ignores any time or zone on the value.
QDate DateOf(icaltimetype t) {
  return QDate(t.year, t.month, t.day);
}

// Parses the bytes with libical, checks libical's RFC 5545 restrictions and error properties, and
// copies PRODID, VERSION and each VEVENT into Qt types. The libical tree is freed before
// returning.
Calendar ParseCalendar(const QByteArray &bytes) {
  Calendar out;
  // constData of a QByteArray is NUL-terminated, which the string parser needs.
  icalcomponent *root = icalparser_parse_string(bytes.constData());
  if (!root)
    return {"libical could not parse it", {}, {}, {}};
  if (icalcomponent_isa(root) != ICAL_VCALENDAR_COMPONENT) {
    icalcomponent_free(root);
    return {"not a VCALENDAR", {}, {}, {}};
  }
  // libical's own check of what each component must and may hold (RFC 5545 restrictions);
  // a failure leaves X-LIC-ERROR properties behind.
  if (!icalrestriction_check(root))
    out.error = "restrictions not met";
  // On errors, the whole calendar is serialised into the message so the X-LIC-ERROR properties are
  // shown.
  if (const int errors = icalcomponent_count_errors(root); errors > 0) {
    // The _r variant hands back a string the caller owns, hence the free below.
    char *text = icalcomponent_as_ical_string_r(root);
    out.error += QStringLiteral(" %1 errors: %2").arg(errors).arg(QString::fromUtf8(text));
    free(text);
  }
  if (icalproperty *p = icalcomponent_get_first_property(root, ICAL_PRODID_PROPERTY))
    out.prodid = QString::fromUtf8(icalproperty_get_prodid(p));
  if (icalproperty *p = icalcomponent_get_first_property(root, ICAL_VERSION_PROPERTY))
    out.version = QString::fromUtf8(icalproperty_get_version(p));
  for (icalcomponent *e = icalcomponent_get_first_component(root, ICAL_VEVENT_COMPONENT); e;
       e = icalcomponent_get_next_component(root, ICAL_VEVENT_COMPONENT)) {
    Event event;
    event.uid = QString::fromUtf8(icalcomponent_get_uid(e));
    event.summary = QString::fromUtf8(icalcomponent_get_summary(e));
    // An event without DESCRIPTION leaves the text empty, which the expected events use for goals
    // without vision lines.
    if (const char *d = icalcomponent_get_description(e))
      event.description = QString::fromUtf8(d);
    const icaltimetype start = icalcomponent_get_dtstart(e);
    const icaltimetype end = icalcomponent_get_dtend(e);
    // Counts as all-day only when both DTSTART and DTEND are DATE values.
    event.allDay = start.is_date && end.is_date;
    event.start = DateOf(start);
    event.end = DateOf(end);
    const icaltimetype stamp = icalcomponent_get_dtstamp(e);
    event.stamp = QDateTime::fromSecsSinceEpoch(
        icaltime_as_timet_with_zone(stamp, icaltimezone_get_utc_timezone()), Qt::UTC);
    // DTSTAMP has to be in UTC. A floating or zoned stamp would convert above but is still
    // reported.
    if (!icaltime_is_utc(stamp))
      out.error += " DTSTAMP not in UTC";
    out.events << event;
  }
  // Every value was copied into a Qt type above, so freeing the tree leaves nothing dangling.
  icalcomponent_free(root);
  return out;
}

} // namespace

// Each private slot is one test. A slot ending in _data supplies rows for the slot of the same
// name.
class TestExport : public QObject {
  Q_OBJECT

private slots:
  void readsTheProfileAsThePagesShowIt();
  void readsWhatTheShownPageHolds();
  void markdownRendersAsText_data();
  void markdownRendersAsText();
  void markdownWithoutGoals();
  void csvRoundTripsEveryField();
  void csvRowsOfTheProfile();
  void csvCellsAreNeverFormulas_data();
  void csvCellsAreNeverFormulas();
  void calendarEvents();
  void calendarUidsStayAcrossExports();
  void calendarLinesAreFoldedWhole();
  void formatsByName();
  void exportFileWriter_data();
  void exportFileWriter();
};

void TestExport::readsTheProfileAsThePagesShowIt() {
  const ExportedProfile p = Hostile();
  QCOMPARE(p.user, kUser);
  QStringList goals;
  for (const ExportedGoal &g : p.goals)
    goals << g.text;
  // Goals come in the order of their [G] lines, whatever order their records appear in.
  QCOMPARE(goals, QStringList({kG1, kG2, kG3}));
  const ExportedGoal &g1 = p.goals[0];
  QCOMPARE(g1.smart, (std::array<bool, 5>{true, true, false, true, true}));
  QVERIFY(g1.target && g1.target->date);
  QCOMPARE(*g1.target->date, QDate(2008, 3, 1)); // the first date line counts
  // Vision keeps the empty line between the two lists as an empty string.
  QCOMPARE(g1.vision, kVisionFirst + QStringList{QString()} + kVisionSecond);
  QCOMPARE(g1.reward, kReward);
  QCOMPARE(g1.story, kStory);
  // The session box's order, each name once; ideas as the idea list shows them.
  QCOMPARE(g1.sessions.size(), 3);
  // Each idea is its text, whether it is done, and whether it is on the Critical 6 list.
  // ExpectedBlocks shows these as "task x" and as the "(on the Critical 6 list)" suffix.
  QCOMPARE(g1.sessions[0],
           (ExportedSession{kKickOff, {{QStringLiteral("> ask #team"), true, false}}}));
  QCOMPARE(g1.sessions[1],
           (ExportedSession{kWeek2,
                            {{QStringLiteral("Buy [new] shoes"), true, false},
                             {QStringLiteral("- join a club, \"the best\""), false, true},
                             {QStringLiteral("1) call Ana <3"), false, false}}}));
  QCOMPARE(g1.sessions[2], (ExportedSession{QStringLiteral("Week 10"), {}}));
  // Tasks are (session, text) pairs in record order. "Stretch] daily" is kept even though no idea
  // matches it.
  QCOMPARE(g1.tasks, (QList<ExportedTask>{{kWeek2, QStringLiteral("- join a club, \"the best\"")},
                                          {kWeek2, QStringLiteral("Stretch] daily")},
                                          {kKickOff, QStringLiteral("+ book a coach")}}));
  // A date that cannot be read is kept as text; a goal without lines has none.
  QCOMPARE(p.goals[1].target, (std::optional<ExportedDate>{{"not a date", std::nullopt}}));
  QCOMPARE(p.goals[1].smart, (std::array<bool, 5>{}));
  // A goal with only its [G] line has every other field empty.
  QCOMPARE(p.goals[2], (ExportedGoal{kG3, {}, std::nullopt, {}, {}, {}, {}, {}}));
  QCOMPARE(p.achievements,
           (QList<ExportedAchievement>{
               {QStringLiteral("Swim | 2k"), ExportedDate{"2/14/2007", QDate(2007, 2, 14)}},
               {QStringLiteral("# Done"), ExportedDate{"soon", std::nullopt}},
               {QStringLiteral("No date here"), std::nullopt}}));
}

void TestExport::readsWhatTheShownPageHolds() {
  // Goals whose names begin alike keep their own records, and marks belong to the goal below
  // them only; the lines a shown page holds come after the store's and count like them.
  const QStringList store = {"[V][Run]mine", "[V][Running]not mine", "[S][Running]smartl",
                             "[G]Run", "[D][Running]2024-02-29"};
  const QStringList pending = {"[S][Running]xmxxxx", "[G]Running", "[V][Run]held by the page"};
  // No locale is passed, and the ISO date in the store still reads; a leap day is accepted. Store
  // lines and pending lines are read as one list, store first.
  const ExportedProfile p = ReadExportedProfile("Anna", store + pending);
  QCOMPARE(p.goals.size(), 2);
  QCOMPARE(p.goals[0].text, QString("Run"));
  // Run's vision takes its own line from the store and then the pending one. The "[V][Running]"
  // line stays with Running even though "Run" is a prefix of it.
  QCOMPARE(p.goals[0].vision, QStringList({"mine", "held by the page"}));
  // "[S][Running]smartl" is followed by [G]Run, so it applies to neither goal. Only the pending
  // marks right above [G]Running count.
  QCOMPARE(p.goals[0].smart, (std::array<bool, 5>{}));
  QCOMPARE(p.goals[1].vision, QStringList({"not mine"}));
  QCOMPARE(p.goals[1].smart, (std::array<bool, 5>{false, true, false, false, false}));
  // A date record that comes after all the goal lines still belongs to its goal.
  QCOMPARE(*p.goals[1].target->date, QDate(2024, 2, 29));
  QVERIFY(!p.goals[0].target);
}

void TestExport::markdownRendersAsText_data() {
  QTest::addColumn<QStringList>("extensions");
  // The same blocks must come out with and without the extensions.
  QTest::newRow("CommonMark") << QStringList{};
  QTest::newRow("GitHub's extensions")
      << QStringList{"table", "strikethrough", "autolink", "tagfilter", "tasklist"};
}

void TestExport::markdownRendersAsText() {
  QFETCH(QStringList, extensions);
  // A missing renderer fails the test instead of skipping it.
  QVERIFY2(!QStandardPaths::findExecutable("cmark-gfm").isEmpty(),
           "cmark-gfm is needed (scripts/setup.sh installs it)");
  const QString md = MarkdownExport(Hostile());
  // Only LF line ends, and exactly one newline at the end.
  QVERIFY(!md.contains(u'\r'));
  QVERIFY(md.endsWith(u'\n') && !md.endsWith("\n\n"));
  const Rendered r = Render(md, extensions);
  QVERIFY2(r.unexpected.isEmpty(), qPrintable(r.unexpected.join(", ")));
  const QStringList expected = ExpectedBlocks();
  // Comparing block by block reports the first differing block along with the whole Markdown. The
  // size check afterwards catches extra or missing blocks.
  for (qsizetype i = 0; i < qMin(r.blocks.size(), expected.size()); ++i)
    QVERIFY2(r.blocks[i] == expected[i],
             qPrintable(QStringLiteral("block %1:\n got  %2\n want %3\n\n%4")
                            .arg(i)
                            .arg(r.blocks[i], expected[i], md)));
  QCOMPARE(r.blocks.size(), expected.size());
}

void TestExport::markdownWithoutGoals() {
  // An empty profile still renders the user heading and both placeholder paragraphs.
  const Rendered r = Render(MarkdownExport(ReadExportedProfile("Ben", {})), {});
  QVERIFY2(r.unexpected.isEmpty(), qPrintable(r.unexpected.join(", ")));
  QCOMPARE(r.blocks, QStringList({"h1 Ben", "p No goals yet.", "h2 Achievements",
                                  "p No goal achieved yet."}));
}

void TestExport::csvRoundTripsEveryField() {
  // Every kind of field a person's text gives, including line breaks, which only a text the
  // profile cannot store may hold.
  const QStringList texts = {
      "plain",           "comma, inside",       "\"quoted\"",     "say \"hi\", then go",
      "line\nbreak",     "cr\rlf\r\n",          " leading blank", "trailing blank ",
      "café € œ „low“",  "=1+2",                "",               "\"",
      ",",               "tab\tinside",         "; semicolon",    "'apostrophe",
  };
  QStringList lines;
  for (const QString &t : texts)
    lines << "[V][G, \"1\"]" + t;
  lines << "[G]G, \"1\"";
  const QByteArray bytes = CsvExport(ReadExportedProfile("Anna", lines));
  // The export starts with a UTF-8 byte-order mark, which is stripped before parsing.
  QVERIFY(bytes.startsWith("\xEF\xBB\xBF"));
  const QString text = QString::fromUtf8(bytes.sliced(3));
  // Invalid UTF-8 would decode to replacement characters and re-encode to different bytes.
  QCOMPARE(text.toUtf8(), bytes.sliced(3)); // valid UTF-8
  const CsvRead read = ReadCsv(text);
  QVERIFY2(read.error.isEmpty(), qPrintable(read.error + "\n" + text));
  QCOMPARE(read.rows.first(), QStringList({"Goal", "Record", "Session", "Text", "Done", "Date"}));
  QStringList vision;
  for (const QStringList &row : read.rows) {
    // Every row, the header included, has exactly six fields.
    QCOMPARE(row.size(), 6);
    if (row[1] == "vision") {
      QCOMPARE(row[0], QString("G, \"1\""));
      vision << row[3];
    }
  }
  QStringList expected = texts;
  // Of all these texts only the one starting with "=" changes. A leading apostrophe, blank or
  // semicolon is kept as typed.
  expected.replace(texts.indexOf("=1+2"), "'=1+2"); // never a formula
  QCOMPARE(vision, expected);
}

void TestExport::csvRowsOfTheProfile() {
  const QByteArray bytes = CsvExport(Hostile());
  const CsvRead read = ReadCsv(QString::fromUtf8(bytes.sliced(3)));
  QVERIFY2(read.error.isEmpty(), qPrintable(read.error));
  // Cells that open a formula read with an apostrophe first (csvCellsAreNeverFormulas).
  auto cell = [](const QString &text) {
    // The text is prefixed when its first character is one of = + - @ tab CR. left(1) of an empty
    // text is empty, and QString::contains of an empty string is true, so without the isEmpty test
    // empty cells would gain an apostrophe.
    return QString("=+-@\t\r").contains(text.left(1)) && !text.isEmpty() ? u'\'' + text : text;
  };
  QList<QStringList> expected;
  expected << QStringList{"Goal", "Record", "Session", "Text", "Done", "Date"};
  // Appends one row per SMART criterion for a goal, with Done as yes or no, in the fixed criterion
  // order.
  auto smart = [&](const QString &goal, const QString &marks) {
    const char *names[] = {"Specific", "Measurable", "Accountable", "Realistic", "Timed"};
    for (int c = 0; c < 5; ++c)
      expected << QStringList{cell(goal), "SMART", "", names[c], marks[c] == u'1' ? "yes" : "no",
                              ""};
  };
  // Per goal, the rows go: goal, SMART, target date, vision, reward, sessions each followed by its
  // ideas, Critical 6 tasks, success story.
  expected << QStringList{kG1, "goal", "", "", "", ""};
  smart(kG1, "11011");
  // The date text is kept as written in Text, and the parsed date goes in ISO form in Date.
  expected << QStringList{kG1, "target date", "", "3/1/2008 7:54:20 PM", "", "2008-03-01"};
  for (const QString &v : kVisionFirst + QStringList{QString()} + kVisionSecond)
    expected << QStringList{kG1, "vision", "", cell(v), "", ""};
  for (const QString &r : kReward)
    expected << QStringList{kG1, "reward", "", r, "", ""};
  // A session name starting with "#" is not a formula trigger and stays bare. Idea and task texts
  // starting with "-" or "+" get the apostrophe.
  expected << QStringList{kG1, "session", kKickOff, "", "", ""}
           << QStringList{kG1, "idea", kKickOff, "> ask #team", "yes", ""}
           << QStringList{kG1, "session", kWeek2, "", "", ""}
           << QStringList{kG1, "idea", kWeek2, "Buy [new] shoes", "yes", ""}
           << QStringList{kG1, "idea", kWeek2, "'- join a club, \"the best\"", "no", ""}
           << QStringList{kG1, "idea", kWeek2, "1) call Ana <3", "no", ""}
           << QStringList{kG1, "session", "Week 10", "", "", ""}
           << QStringList{kG1, "Critical 6 task", kWeek2, "'- join a club, \"the best\"", "no", ""}
           << QStringList{kG1, "Critical 6 task", kWeek2, "Stretch] daily", "no", ""}
           << QStringList{kG1, "Critical 6 task", kKickOff, "'+ book a coach", "no", ""};
  for (const QString &s : kStory)
    expected << QStringList{kG1, "success story", "", cell(s), "", ""};
  expected << QStringList{cell(kG2), "goal", "", "", "", ""};
  smart(kG2, "00000");
  // kG2 starts with "-", so its Goal cell is prefixed on every row, including those from smart(),
  // which applies cell itself.
  expected << QStringList{cell(kG2), "target date", "", "not a date", "", ""};
  // kG3 has no date record, so it gets no target date row.
  expected << QStringList{kG3, "goal", "", "", "", ""};
  smart(kG3, "00000");
  // Achievement rows put the name in Goal and the date text in Text, with the ISO date only when
  // the text could be read.
  expected << QStringList{"Swim | 2k", "achievement", "", "2/14/2007", "", "2007-02-14"}
           << QStringList{"# Done", "achievement", "", "soon", "", ""}
           << QStringList{"No date here", "achievement", "", "", "", ""};
  for (qsizetype i = 0; i < qMin(read.rows.size(), expected.size()); ++i)
    QCOMPARE(read.rows[i], expected[i]);
  QCOMPARE(read.rows.size(), expected.size());
}

void TestExport::csvCellsAreNeverFormulas_data() {
  // A cell a spreadsheet would compute or follow gets an apostrophe before the text as typed;
  // any other stays exactly as typed.
  QTest::addColumn<QString>("cell");
  QTest::addColumn<QString>("read");
  QTest::newRow("minus") << "-5 kg by June" << "'-5 kg by June";
  QTest::newRow("plus") << "+2 clients" << "'+2 clients";
  QTest::newRow("equals, a link") << "=HYPERLINK(\"http://x\",\"y\")"
                                  << "'=HYPERLINK(\"http://x\",\"y\")";
  // Only the first character is checked, so the later "+" and "|" change nothing beyond the one
  // leading apostrophe.
  QTest::newRow("a command") << "-2+3+cmd|' /C calc'!A0" << "'-2+3+cmd|' /C calc'!A0";
  QTest::newRow("at") << "@SUM(A1)" << "'@SUM(A1)";
  QTest::newRow("tab") << "\tx" << "'\tx";
  QTest::newRow("carriage return") << "\rx" << "'\rx";
  QTest::newRow("a figure") << "5 kg" << "5 kg";
  QTest::newRow("a dash inside") << "a-b" << "a-b";
  // An apostrophe is not a trigger, so a text that already starts with one is not doubled.
  QTest::newRow("an apostrophe already") << "'=1" << "'=1";
  // A blank before the minus means no prefix, because only the very first character counts.
  QTest::newRow("a blank first") << " -5" << " -5";
}

void TestExport::csvCellsAreNeverFormulas() {
  QFETCH(QString, cell);
  QFETCH(QString, read);
  // The text in every column a person's words reach: the goal, the session, the text of a
  // date, a vision line, an idea, a task and an achievement.
  const QString key = u'[' + cell + u']';
  // A date, a vision line, a session, an idea, a task and an achievement whose name and date text
  // are both the cell, then the goal itself.
  const QStringList lines = {"[D]" + key + cell,
                             "[V]" + key + cell,
                             "[M]" + key + cell,
                             "[I]" + key + key + cell,
                             "[C]" + key + key + cell,
                             "[O][G]" + cell + " - Completed " + cell,
                             "[G]" + cell};
  // Python's reader checks the file the way a spreadsheet import would read it, byte-order mark
  // included.
  const QByteArray bytes = CsvExport(ReadExportedProfile("Anna", AsStored(lines)));
  const CsvRead got = ReadCsvWithPython(bytes);
  QVERIFY2(got.error.isEmpty(), qPrintable(got.error));
  // Header, goal, five SMART rows, then one row each for the target date, vision, session, idea,
  // task and achievement. These dates are never readable, so Date stays empty.
  QList<QStringList> expected = {{"Goal", "Record", "Session", "Text", "Done", "Date"},
                                 {read, "goal", "", "", "", ""}};
  for (const char *name : {"Specific", "Measurable", "Accountable", "Realistic", "Timed"})
    expected << QStringList{read, "SMART", "", name, "no", ""};
  expected << QStringList{read, "target date", "", read, "", ""}
           << QStringList{read, "vision", "", read, "", ""}
           << QStringList{read, "session", read, "", "", ""}
           << QStringList{read, "idea", read, read, "no", ""}
           << QStringList{read, "Critical 6 task", read, read, "no", ""}
           << QStringList{read, "achievement", "", read, "", ""};
  QCOMPARE(got.rows, expected);
}

namespace {

// Semicolons, commas, quotes and a backslash need escaping in iCalendar text. The many multi-byte
// letters force folds that could fall inside a character. The goal is listed twice on purpose.
QStringList CalendarProfile() {
  return {
      // A vision long enough to be folded, with what calendar text escapes and characters of
      // several bytes.
      "[V][Run; 10k, \"fast\"]Cross the line; smile, wave \\ cheer: « café » €€€ and more words "
      "until the line is long enough to fold twice over, ééééééééééééééééééé",
      "[V][Run; 10k, \"fast\"]# second line <b>",
      "[D][Run; 10k, \"fast\"]3/1/2008 7:54:20 PM",
      "[D][Leap]2024-02-29",
      "[D][New year]12/31/2024",
      "[D][Unreadable]someday",
      "[G]Run; 10k, \"fast\"",
      "[G]No date",
      "[G]Leap",
      "[G]Unreadable",
      "[G]New year",
      "[G]Run; 10k, \"fast\"", // the same goal again: one event
  };
}

} // namespace

void TestExport::calendarEvents() {
  // A fixed stamp, so the expected events and the DTSTAMP line can be stated exactly.
  const QDateTime stamp(QDate(2026, 12, 12), QTime(10, 0), Qt::UTC);
  const QByteArray bytes =
      ICalendarExport(ReadExportedProfile("Anna", CalendarProfile(),
                                          QLocale(QLocale::English, QLocale::UnitedStates)),
                      stamp);
  const Calendar cal = ParseCalendar(bytes);
  QVERIFY2(cal.error.isEmpty(), qPrintable(cal.error + "\n" + QString::fromUtf8(bytes)));
  QCOMPARE(cal.prodid, QString("-//Aimwright//Aimwright//EN"));
  QCOMPARE(cal.version, QString("2.0"));
  const QString run = "Run; 10k, \"fast\"";
  // Only goals with a readable date get an event, in goal order. DTEND is the next day: 2024-02-29
  // ends 2024-03-01 and 2024-12-31 ends 2025-01-01. The description is the vision lines joined by
  // LF.
  const QList<Event> expected = {
      {GoalEventUid("Anna", run), run,
       "Cross the line; smile, wave \\ cheer: « café » €€€ and more words until the line is "
       "long enough to fold twice over, ééééééééééééééééééé\n# second line <b>",
       QDate(2008, 3, 1), QDate(2008, 3, 2), true, stamp},
      {GoalEventUid("Anna", "Leap"), "Leap", "", QDate(2024, 2, 29), QDate(2024, 3, 1), true,
       stamp},
      {GoalEventUid("Anna", "New year"), "New year", "", QDate(2024, 12, 31), QDate(2025, 1, 1),
       true, stamp},
  };
  QCOMPARE(cal.events, expected);
  // The UID's version digit must be 5 and its variant digit one of 8, 9, a or b, followed by a
  // fixed suffix.
  QVERIFY(QRegularExpression("^[0-9a-f]{8}-[0-9a-f]{4}-5[0-9a-f]{3}-[89ab][0-9a-f]{3}-"
                             "[0-9a-f]{12}@aimwright$")
              .match(expected[0].uid)
              .hasMatch());
  // All-day dates written as such, every line ended by CR LF.
  QVERIFY(bytes.contains("\r\nDTSTART;VALUE=DATE:20080301\r\n"));
  QVERIFY(bytes.contains("\r\nDTEND;VALUE=DATE:20080302\r\n"));
  QVERIFY(bytes.contains("\r\nDTSTAMP:20261212T100000Z\r\n"));
  // "\r\n" can never occur more often than "\n", so equal counts mean every LF follows a CR.
  QCOMPARE(bytes.count("\r\n"), bytes.count('\n'));
  QVERIFY(bytes.endsWith("END:VCALENDAR\r\n"));

  // No goal with a readable date: a calendar without events, still valid.
  const Calendar none = ParseCalendar(ICalendarExport(
      ReadExportedProfile("Anna", {"[G]No date", "[D][Other]2024-01-01"}), stamp));
  QVERIFY2(none.error.isEmpty(), qPrintable(none.error));
  QVERIFY(none.events.isEmpty());
}

void TestExport::calendarUidsStayAcrossExports() {
  // A second export later, with the vision changed and goals reordered, names the same events;
  // another user's or another goal's events are others.
  const QLocale us(QLocale::English, QLocale::UnitedStates);
  const QStringList first = {"[D][A]2024-05-01", "[V][A]old", "[D][B]2024-06-01", "[G]A", "[G]B"};
  const QStringList second = {"[D][A]2024-05-01", "[V][A]new", "[D][B]2024-06-01", "[G]B",
                              "[G]A"};
  const Calendar one = ParseCalendar(ICalendarExport(
      ReadExportedProfile("Anna", first, us), QDateTime::fromSecsSinceEpoch(1'700'000'000)));
  const Calendar two = ParseCalendar(ICalendarExport(
      ReadExportedProfile("Anna", second, us), QDateTime::fromSecsSinceEpoch(1'800'000'000)));
  QVERIFY(one.error.isEmpty() && two.error.isEmpty());
  QCOMPARE(one.events.size(), 2);
  QCOMPARE(two.events.size(), 2);
  // Events follow goal order, so A is first in the first export and second in the second.
  QCOMPARE(one.events[0].summary, QString("A"));
  QCOMPARE(two.events[1].summary, QString("A"));
  // The UID depends only on user and goal, so it survives a reordering and a change of vision.
  QCOMPARE(two.events[1].uid, one.events[0].uid);
  QCOMPARE(two.events[0].uid, one.events[1].uid);
  QCOMPARE(two.events[1].description, QString("new"));
  QVERIFY(two.events[1].stamp > one.events[0].stamp);
  // Differences of user, goal, case and a trailing blank all give distinct UIDs. "Ann" with "aA"
  // concatenates to the same text as "Anna" with "A", so user and goal cannot simply be joined.
  const QStringList uids = {GoalEventUid("Anna", "A"), GoalEventUid("Anna", "B"),
                            GoalEventUid("Ben", "A"), GoalEventUid("Anna", "a"),
                            GoalEventUid("Ann", "aA"), GoalEventUid("Anna", "A ")};
  QCOMPARE(QSet<QString>(uids.begin(), uids.end()).size(), uids.size());
  QCOMPARE(GoalEventUid("Anna", "A"), one.events[0].uid);
}

void TestExport::calendarLinesAreFoldedWhole() {
  // RFC 5545: lines of at most 75 octets, folded between characters, never inside one.
  const QByteArray bytes =
      ICalendarExport(ReadExportedProfile("Anna", CalendarProfile()), QDateTime::currentDateTimeUtc());
  // Splitting on LF leaves an empty last piece after the final CR LF, which the loop skips.
  const QList<QByteArray> lines = bytes.split('\n');
  int folded = 0;
  for (QByteArray line : lines) {
    if (line.isEmpty())
      continue;
    QVERIFY(line.endsWith('\r'));
    line.chop(1);
    QVERIFY2(line.size() <= 75, line.constData());
    // A cut inside a multi-byte character decodes to a replacement character and does not
    // re-encode to the same bytes.
    QCOMPARE(QString::fromUtf8(line).toUtf8(), line); // whole characters on every line
    QVERIFY2(!QString::fromUtf8(line).contains(QChar::ReplacementCharacter), line.constData());
    // Continuation lines begin with a space. The long vision has to fold at least twice.
    folded += line.startsWith(' ') ? 1 : 0;
  }
  QVERIFY(folded >= 2);
}

void TestExport::formatsByName() {
  for (const ExportFormat f : kExportFormats)
    QCOMPARE(ExportFormatNamed(ExportFormatName(f)), std::optional<ExportFormat>(f));
  // Names match exactly: other case, full words, empty text, aliases and trailing blanks are all
  // rejected.
  for (const char *name : {"MD", "markdown", "", "ical", "csv ", "txt"})
    QVERIFY2(!ExportFormatNamed(QString::fromLatin1(name)), name);
  const ExportedProfile p = Hostile();
  const QDateTime stamp = QDateTime::fromSecsSinceEpoch(0);
  // ExportBytes has to give the same bytes as the matching direct call; for Markdown that is its
  // UTF-8 encoding.
  QCOMPARE(ExportBytes(ExportFormat::Markdown, p, stamp), MarkdownExport(p).toUtf8());
  QCOMPARE(ExportBytes(ExportFormat::Csv, p, stamp), CsvExport(p));
  QCOMPARE(ExportBytes(ExportFormat::ICalendar, p, stamp), ICalendarExport(p, stamp));
}

void TestExport::exportFileWriter_data() {
  // Where the export goes: "%" is the data directory named (no qor.ini yet) holding Anna.gol,
  // "~" the default
  // data folder (XDG_DATA_HOME moves it) holding Anna.gol, "&" a folder holding qor.ini and
  // Bob.gol (a window's data folder, say), "@" a folder elsewhere holding old.csv, old.gol,
  // link.md (a link to Anna.gol), dangling.md (a link to a missing Ben.gol beside it) and
  // datalink (a link to the data directory).
  QTest::addColumn<QString>("target");
  QTest::addColumn<int>("status");
  QTest::addColumn<int>("kind");
  // The QTest columns hold ints, so the enum values are stored and compared as int.
  const int written = int(ExportWritten::Status::Written);
  const int own = int(ExportWritten::Status::ProgramFile);
  const int failed = int(ExportWritten::Status::Failed);
  using Kind = ExportWritten::Kind;
  const int none = int(Kind::None);
  const int profile = int(Kind::Profile);
  QTest::newRow("a new file elsewhere") << "@/Anna.md" << written << none;
  QTest::newRow("over a file elsewhere") << "@/old.csv" << written << none;
  QTest::newRow("beside the profiles") << "%/Anna.md" << written << none;
  QTest::newRow("the profile itself") << "%/Anna.gol" << own << profile;
  QTest::newRow("a new profile") << "%/Ben.gol" << own << profile;
  QTest::newRow("the settings") << "%/qor.ini" << own << int(Kind::Settings);
  // The ".." leads out of the other folder into the data directory, so the path resolves to the
  // profile there.
  QTest::newRow("through dots") << "@/../data/./Anna.gol" << own << profile;
  QTest::newRow("a lock") << "%/Anna.gol.lock" << own << int(Kind::Lock);
  QTest::newRow("a backup copy")
      << "%/Backups/Anna/Anna 2026-01-01 10-00-00.gol" << own << int(Kind::Backup);
  QTest::newRow("a kept copy")
      << "%/Anna.gol.2026-01-01_10-00-00.kept" << own << int(Kind::KeptCopy);
  // Only backup copies of profiles are refused inside the backups folder. Any other file there may
  // be written.
  QTest::newRow("a note in the backups") << "%/Backups/Anna/notes.md" << written << none;
  QTest::newRow("a link to the profile") << "@/link.md" << own << profile;
  QTest::newRow("no such folder") << "@/missing/Anna.md" << failed << none;
  QTest::newRow("a file as folder") << "@/old.csv/Anna.md" << failed << none;
  QTest::newRow("the default folder's profile") << "~/Anna.gol" << own << profile;
  QTest::newRow("a profile where the settings are") << "&/Bob.gol" << own << profile;
  QTest::newRow("a new lock where the settings are")
      << "&/Carl.gol.lock" << own << int(Kind::Lock);
  QTest::newRow("a deleted user's copy")
      << "&/Backups/Bob/Deleted 2026-01-01 10-00-00/Bob.gol" << own << int(Kind::Backup);
  QTest::newRow("a note where the settings are") << "&/notes.md" << written << none;
  // Profile and settings names are recognised regardless of case.
  QTest::newRow("a profile in capitals") << "%/Anna.GOL" << own << profile;
  QTest::newRow("the settings in capitals") << "%/QOR.INI" << own << int(Kind::Settings);
  // Outside the data folders, an existing profile file is refused but a new file with the same
  // extension is written.
  QTest::newRow("an existing profile elsewhere")
      << "@/old.gol" << own << int(Kind::ExistingProfile);
  QTest::newRow("a new profile elsewhere") << "@/new.gol" << written << none;
  // A link whose target is missing is still refused when that target would be a profile in the
  // data directory.
  QTest::newRow("a link to nothing yet in the data directory") << "@/dangling.md" << own << profile;
  QTest::newRow("through a linked folder") << "@/datalink/Anna.gol" << own << profile;
}

void TestExport::exportFileWriter() {
  QFETCH(QString, target);
  QFETCH(int, status);
  QFETCH(int, kind);
  // The temporary directory and everything in it are removed when the test ends.
  QTemporaryDir root;
  QVERIFY(root.isValid());
  const QString data = root.path() + "/data/";
  const QString xdg = root.path() + "/xdg";
  const QString defaultFolder = xdg + "/Aimwright Data/";
  const QString other = root.path() + "/other/";
  const QString elsewhere = root.path() + "/else/";
  for (const QString &folder :
       {data + "Backups/Anna", defaultFolder, other + "Backups/Bob/Deleted 2026-01-01 10-00-00",
        elsewhere})
    QVERIFY(QDir().mkpath(folder));
  auto write = [](const QString &path, const QByteArray &bytes) {
    QFile f(path);
    return f.open(QIODevice::WriteOnly) && f.write(bytes) == bytes.size();
  };
  for (const QString &file : {data + "Anna.gol", defaultFolder + "Anna.gol", other + "Bob.gol",
                              other + "Backups/Bob/Deleted 2026-01-01 10-00-00/Bob.gol",
                              elsewhere + "old.gol"})
    QVERIFY(write(file, "[G]Run\r\n"));
  // A settings file here makes this folder count as a data folder, with the refusals that go with
  // one.
  QVERIFY(write(other + "qor.ini", "E"));
  QVERIFY(write(elsewhere + "old.csv", "old"));
  // QFile::link takes the target first and the link name second, creating links into the data
  // directory.
  QVERIFY(QFile::link(data + "Anna.gol", elsewhere + "link.md"));
  QVERIFY(QFile::link(data + "Ben.gol", elsewhere + "dangling.md"));
  QVERIFY(QFile::link(data, elsewhere + "datalink"));
  // The current value, or its absence, is saved so it can be restored exactly afterwards.
  const std::optional<QByteArray> xdgBefore =
      qEnvironmentVariableIsSet("XDG_DATA_HOME") ? std::optional(qgetenv("XDG_DATA_HOME"))
                                                 : std::nullopt;
  // The default data folder is looked up under this variable, so it now lies inside the temporary
  // root.
  qputenv("XDG_DATA_HOME", xdg.toLocal8Bit());
  // Turns the placeholder prefixes from the data rows into real paths under the temporary root.
  target.replace("@/", elsewhere).replace("%/", data).replace("~/", defaultFolder)
      .replace("&/", other);
  // Records every file's path and contents before the write, so any stray change shows up.
  const QMap<QString, QByteArray> before = Snapshot(root.path());

  const ExportWritten result = WriteExportFile(target, "exported\n", data);
  // Restored before the checks, because a failing QCOMPARE returns at once and would leave the
  // variable changed for the next test.
  xdgBefore ? void(qputenv("XDG_DATA_HOME", *xdgBefore)) : void(qunsetenv("XDG_DATA_HOME"));
  QCOMPARE(int(result.status), status);
  QCOMPARE(int(result.refused), kind);
  // Ok() is true only for a written file. A refused or failed write is never reported as success.
  QCOMPARE(result.Ok(), status == int(ExportWritten::Status::Written));
  // The export is written, and nothing else changed, nothing was left beside it.
  QMap<QString, QByteArray> expected = before;
  // Targets may contain "." or "..", so the expected path is cleaned before it is compared with
  // the snapshot.
  if (result.Ok())
    expected.insert(QDir::cleanPath(target), "exported\n");
  else
    QVERIFY(!result.write.reason.isEmpty());
  const QMap<QString, QByteArray> after = Snapshot(root.path());
  // The whole tree has to match: the export added, and no temporary file, backup or other change
  // left behind.
  QCOMPARE(after, expected);
}

// Runs the tests without a GUI application object.
QTEST_GUILESS_MAIN(TestExport)
#include "test_export.moc"
