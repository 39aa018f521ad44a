#pragma once

#include <QByteArray>
#include <QDateTime>
#include <QString>
#include <QStringView>

#include <optional>

#include "export/exported_profile.h"

namespace aimwright {

// The three forms a profile is exported in. Each builder is a pure function of the profile
// (and, for the calendar, the time of the export): the same profile gives the same bytes.
enum class ExportFormat { Markdown, Csv, ICalendar };

inline constexpr ExportFormat kExportFormats[] = {ExportFormat::Markdown, ExportFormat::Csv,
                                                  ExportFormat::ICalendar};

// The format's short name, also its file name suffix: "md", "csv", "ics".
QString ExportFormatName(ExportFormat format);
// The format of a short name, exactly as ExportFormatName gives it; nothing for any other.
std::optional<ExportFormat> ExportFormatNamed(QStringView name);

// One Markdown document (CommonMark, UTF-8, LF line ends): the user as title, the goals in
// priority order with their marks, date, vision, reward, sessions and ideas (a task list),
// Critical 6 tasks and success story, then the achievements. Every text a person typed is
// escaped so that it stays text whatever it holds.
QString MarkdownExport(const ExportedProfile &profile);

// A CSV table (RFC 4180): UTF-8 with a byte-order mark, CR LF line ends, a header row, then one
// row per record: goal, kind of record, session, text, done, date.
QByteArray CsvExport(const ExportedProfile &profile);

// An iCalendar file (RFC 5545): one all-day event per goal with a readable target date, its
// summary the goal and its description the vision. The event's UID depends only on the user
// and the goal, so a later export updates the same events; `stamp` is the DTSTAMP.
QByteArray ICalendarExport(const ExportedProfile &profile, const QDateTime &stamp);

// The UID of a goal's event: a name-based UUID of the user and the goal, then "@aimwright".
QString GoalEventUid(const QString &user, const QString &goal);

// The file's bytes in `format`.
QByteArray ExportBytes(ExportFormat format, const ExportedProfile &profile,
                       const QDateTime &stamp);

} // namespace aimwright
