/*
 * Turns export formats into their short names and back, and hands a profile to the builder of the
 * chosen format; only the calendar builder uses the export time.
 */
#include "export/export_formats.h"

namespace aimwright {

QString ExportFormatName(ExportFormat format) {
  switch (format) {
  case ExportFormat::Markdown:
    return QStringLiteral("md");
  case ExportFormat::Csv:
    return QStringLiteral("csv");
  case ExportFormat::ICalendar:
    return QStringLiteral("ics");
  }
  return {};
}

std::optional<ExportFormat> ExportFormatNamed(QStringView name) {
  for (const ExportFormat format : kExportFormats) {
    // Exact, case-sensitive match: "CSV" or ".csv" gives nothing.
    if (name == ExportFormatName(format))
      return format;
  }
  return std::nullopt;
}

QByteArray ExportBytes(ExportFormat format, const ExportedProfile &profile,
                       const QDateTime &stamp) {
  switch (format) {
  case ExportFormat::Markdown:
    // Only the Markdown builder returns text, so it is encoded to UTF-8 here.
    return MarkdownExport(profile).toUtf8();
  case ExportFormat::Csv:
    return CsvExport(profile);
  case ExportFormat::ICalendar:
    return ICalendarExport(profile, stamp);
  }
  return {};
}

} // namespace aimwright
