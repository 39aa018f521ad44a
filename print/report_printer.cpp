#include "print/report_printer.h"

#include <QDir>
#include <QFontMetricsF>
#include <QPainter>
#include <QPrinter>
#include <QTextLayout>

#include "ui/dialogs.h"
#include "ui/message_boxes.h"

namespace aimwright {

namespace {

constexpr qreal kMarginMm = 15;

// The reports' font: a plain sans-serif face at 14 points on every printer.
QFont ReportFont() {
  QFont font(QStringLiteral("Sans Serif"), 14);
  font.setStyleHint(QFont::SansSerif);
  return font;
}

} // namespace

bool LayOutReport(QPrinter &printer, const QStringList &lines) {
  QPainter painter;
  if (!painter.begin(&printer))
    return false;
  // Measured on the printer itself, so the wrapping follows its resolution, not the screen's.
  const QFont font(ReportFont(), &printer);
  painter.setFont(font);
  const qreal width = printer.width();
  const qreal height = printer.height();
  QTextOption option;
  option.setWrapMode(QTextOption::WrapAtWordBoundaryOrAnywhere);
  const qreal emptyLineHeight = QFontMetricsF(font, &printer).lineSpacing();
  qreal y = 0;
  // Room for a display line of `lineHeight` on this page, or a new page.
  auto makeRoom = [&](qreal lineHeight) {
    if (y > 0 && y + lineHeight > height) {
      if (!printer.newPage())
        return false;
      y = 0;
    }
    return true;
  };
  for (const QString &text : lines) {
    QTextLayout layout(text, font, &printer);
    layout.setTextOption(option);
    layout.beginLayout();
    for (QTextLine line = layout.createLine(); line.isValid(); line = layout.createLine())
      line.setLineWidth(width);
    layout.endLayout();
    if (layout.lineCount() == 0) {
      // An empty line of the report still takes its line's height.
      if (!makeRoom(emptyLineHeight))
        return false;
      y += emptyLineHeight;
    }
    for (int i = 0; i < layout.lineCount(); ++i) {
      const QTextLine line = layout.lineAt(i);
      if (!makeRoom(line.height()))
        return false;
      line.draw(&painter, QPointF(0, y - line.y()));
      y += line.height();
    }
  }
  return painter.end() && printer.printerState() != QPrinter::Error;
}

bool PrintReport(Dialogs &dialogs, const QString &languageCode, const QString &jobTitle,
                 const QStringList &lines) {
  QPrinter printer(QPrinter::HighResolution);
  if (!dialogs.Print(printer))
    return false;
  // The dialog's choice of printer brings that printer's margins, a few millimetres for "Print
  // to File": a sheet printed from such a file would lose what its printer cannot reach at the
  // edges. Each margin is at least ours; a driver's larger one stays.
  const QMarginsF chosen = printer.pageLayout().margins(QPageLayout::Millimeter);
  printer.setPageMargins(QMarginsF(qMax(chosen.left(), kMarginMm), qMax(chosen.top(), kMarginMm),
                                   qMax(chosen.right(), kMarginMm),
                                   qMax(chosen.bottom(), kMarginMm)),
                         QPageLayout::Millimeter);
  printer.setDocName(jobTitle);
  if (LayOutReport(printer, lines))
    return true;
  const QString where = printer.outputFileName().isEmpty()
                            ? printer.printerName()
                            : QDir::toNativeSeparators(printer.outputFileName());
  ShowMessage(dialogs, languageCode, Msg::PrintFailed, {where});
  return false;
}

} // namespace aimwright
