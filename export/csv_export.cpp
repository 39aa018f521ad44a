#include "export/export_formats.h"

namespace aimwright {

namespace {

// A spreadsheet reads a cell beginning with one of these as a formula ("-5 kg by June" is
// computed, "=HYPERLINK(...)" is followed). An apostrophe before it makes the cell text.
bool OpensAFormula(const QString &text) {
  if (text.isEmpty())
    return false;
  switch (text.front().unicode()) {
  case u'=':
  case u'+':
  case u'-':
  case u'@':
  case u'\t':
  case u'\r':
    return true;
  default:
    return false;
  }
}

// Every cell is written here, so no column escapes the guard. RFC 4180: a field holding a
// comma, a quote or a line break is quoted, its quotes doubled. Fields with blanks at either end
// are quoted too, so no reader trims them away.
QString Field(const QString &text) {
  const QString cell = OpensAFormula(text) ? u'\'' + text : text;
  const bool quote = cell.contains(u',') || cell.contains(u'"') || cell.contains(u'\n') ||
                     cell.contains(u'\r') ||
                     (!cell.isEmpty() && (cell.front().isSpace() || cell.back().isSpace()));
  if (!quote)
    return cell;
  QString out = cell;
  out.replace(u'"', QStringLiteral("\"\""));
  return u'"' + out + u'"';
}

struct Row {
  QString goal;
  QString kind;
  QString session;
  QString text;
  QString done; // "yes", "no", or empty where the record has no such state
  QString date; // ISO 8601, where the record has a date that can be read
};

QString Line(const Row &row) {
  return Field(row.goal) + u',' + Field(row.kind) + u',' + Field(row.session) + u',' +
         Field(row.text) + u',' + Field(row.done) + u',' + Field(row.date) + QStringLiteral("\r\n");
}

QString YesNo(bool yes) {
  return yes ? QStringLiteral("yes") : QStringLiteral("no");
}

// A date record: its text as the profile writes it, and the day in ISO form when it reads.
Row DateRow(const QString &goal, const QString &kind, const ExportedDate &date) {
  return {goal, kind, {}, date.text, {},
          date.date ? date.date->toString(Qt::ISODate) : QString()};
}

} // namespace

QByteArray CsvExport(const ExportedProfile &profile) {
  QString csv = Line({QStringLiteral("Goal"), QStringLiteral("Record"), QStringLiteral("Session"),
                      QStringLiteral("Text"), QStringLiteral("Done"), QStringLiteral("Date")});
  for (const ExportedGoal &goal : profile.goals) {
    const QString &g = goal.text;
    csv += Line({g, QStringLiteral("goal"), {}, {}, {}, {}});
    for (int c = 0; c < kSmartCriteria; ++c)
      csv += Line({g, QStringLiteral("SMART"), {}, QString::fromLatin1(kSmartNames[c]),
                   YesNo(goal.smart[c]), {}});
    if (goal.target)
      csv += Line(DateRow(g, QStringLiteral("target date"), *goal.target));
    for (const QString &line : goal.vision)
      csv += Line({g, QStringLiteral("vision"), {}, line, {}, {}});
    for (const QString &line : goal.reward)
      csv += Line({g, QStringLiteral("reward"), {}, line, {}, {}});
    for (const ExportedSession &session : goal.sessions) {
      csv += Line({g, QStringLiteral("session"), session.name, {}, {}, {}});
      for (const ExportedIdea &idea : session.ideas)
        csv += Line({g, QStringLiteral("idea"), session.name, idea.text, YesNo(idea.completed), {}});
    }
    // A task on the list is open: completing it takes its line off the list.
    for (const ExportedTask &task : goal.tasks)
      csv += Line({g, QStringLiteral("Critical 6 task"), task.session, task.text, YesNo(false), {}});
    for (const QString &line : goal.story)
      csv += Line({g, QStringLiteral("success story"), {}, line, {}, {}});
  }
  for (const ExportedAchievement &done : profile.achievements) {
    if (done.completed)
      csv += Line(DateRow(done.goal, QStringLiteral("achievement"), *done.completed));
    else
      csv += Line({done.goal, QStringLiteral("achievement"), {}, {}, {}, {}});
  }
  // The byte-order mark is how spreadsheets on Windows tell UTF-8 from the system's code page;
  // without it "é" and "€" open as two or three wrong characters each.
  return QByteArray("\xEF\xBB\xBF") + csv.toUtf8();
}

} // namespace aimwright
