#include "app/profile_text_edit.h"

#include <QInputMethodEvent>
#include <QKeyEvent>
#include <QMimeData>
#include <QMouseEvent>
#include <QTextBlock>

#include "app/app_context.h"
#include "i18n/messages.h"
#include "profile/windows1252.h"

namespace aimwright {

ProfileTextEdit::ProfileTextEdit(AppContext &ctx, QWidget *parent)
    : QPlainTextEdit(parent), ctx_(ctx) {
  // Tab moves on to the next control, as in every other field.
  setTabChangesFocus(true);
}

QStringList ProfileTextEdit::Lines() const {
  QStringList lines;
  if (document()->isEmpty())
    return lines;
  for (QTextBlock block = document()->begin(); block.isValid(); block = block.next())
    lines.append(block.text());
  // A line break typed at the very end starts no line of its own, as in any memo.
  if (lines.size() > 1 && lines.last().isEmpty())
    lines.removeLast();
  return lines;
}

void ProfileTextEdit::InsertLinesAbove(const QStringList &lines) {
  if (!lines.isEmpty())
    setPlainText((lines + Lines()).join(u'\n'));
}

void ProfileTextEdit::AppendLines(const QStringList &lines) {
  if (!lines.isEmpty())
    setPlainText((Lines() + lines).join(u'\n'));
}

bool ProfileTextEdit::Accept(const QString &text) {
  // Line breaks are welcome here: they separate the lines.
  QString inLines = text;
  inLines.remove(u'\r').remove(u'\n').remove(QChar::ParagraphSeparator);
  const QString bad = CharactersNotStorableInLine(inLines);
  if (bad.isEmpty())
    return true;
  ShowMessage(ctx_.dialogs, ctx_.language.LanguageCode, Msg::TextNotStorable, {bad});
  return false;
}

void ProfileTextEdit::keyPressEvent(QKeyEvent *e) {
  if (!e->text().isEmpty() && e->text().at(0).isPrint() && !Accept(e->text())) {
    e->accept();
    return;
  }
  QPlainTextEdit::keyPressEvent(e);
}

void ProfileTextEdit::inputMethodEvent(QInputMethodEvent *e) {
  if (!e->commitString().isEmpty() && !Accept(e->commitString())) {
    // Keep the field as it was: drop the composed text.
    QInputMethodEvent empty;
    QPlainTextEdit::inputMethodEvent(&empty);
    e->accept();
    return;
  }
  QPlainTextEdit::inputMethodEvent(e);
}

bool ProfileTextEdit::canInsertFromMimeData(const QMimeData *source) const {
  return source->hasText();
}

void ProfileTextEdit::insertFromMimeData(const QMimeData *source) {
  // Only the plain text is taken; formatting has no place in a profile line.
  if (!source->hasText() || !Accept(source->text()))
    return;
  insertPlainText(source->text());
}

void ProfileTextEdit::mouseReleaseEvent(QMouseEvent *e) {
  QPlainTextEdit::mouseReleaseEvent(e);
  if (e->button() == Qt::LeftButton)
    emit clicked();
}

} // namespace aimwright
