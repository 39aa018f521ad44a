#include "ui/profile_text_edit.h"

#include <QInputMethodEvent>
#include <QKeyEvent>
#include <QMimeData>
#include <QMouseEvent>
#include <QTextBlock>

#include <algorithm>

#include "profile/windows1252.h"
#include "ui/app_context.h"
#include "ui/message_boxes.h"
#include "ui/text_guard.h"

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
  // A line separator inside a paragraph (Qt's Shift+Enter, or text set by code) breaks the line
  // as well: the file has one kind of line break only.
  for (QTextBlock block = document()->begin(); block.isValid(); block = block.next())
    lines += block.text().split(QChar::LineSeparator);
  // A line break typed at the very end starts no line of its own, as in any memo.
  if (lines.size() > 1 && lines.last().isEmpty())
    lines.removeLast();
  return lines;
}

void ProfileTextEdit::InsertLinesAbove(const QStringList &lines) {
  if (!lines.isEmpty())
    setPlainText((lines + Lines()).join(u'\n'));
  taken_ = toPlainText();
}

void ProfileTextEdit::AppendLines(const QStringList &lines) {
  if (!lines.isEmpty())
    setPlainText((Lines() + lines).join(u'\n'));
  taken_ = toPlainText();
}

bool ProfileTextEdit::Accept(const QString &text) {
  // Line breaks are welcome here: they separate the lines.
  QString inLines = WithPlainLineBreaks(text);
  inLines.remove(u'\n');
  const QString bad = CharactersNotStorableInLine(inLines);
  if (bad.isEmpty())
    return true;
  ShowMessage(ctx_.dialogs, ctx_.language.LanguageCode, Msg::TextNotStorable, {bad});
  return false;
}

bool ProfileTextEdit::PassGate() {
  if (!gate_ || inGate_)
    return true;
  inGate_ = true;
  const bool pass = gate_();
  inGate_ = false;
  return pass;
}

void ProfileTextEdit::focusInEvent(QFocusEvent *e) {
  QPlainTextEdit::focusInEvent(e);
  // Reached by Tab, a click, a shortcut or the window coming back: text typed now must belong
  // to a goal.
  if (isVisible())
    PassGate();
}

bool ProfileTextEdit::focusNextPrevChild(bool next) {
  // Tab leaves the field, and when there is nowhere else to go it stays put: a tab character
  // never enters a profile line by way of the Tab key.
  QPlainTextEdit::focusNextPrevChild(next);
  return true;
}

void ProfileTextEdit::keyPressEvent(QKeyEvent *e) {
  if ((e->key() == Qt::Key_Tab || e->key() == Qt::Key_Backtab) &&
      !(e->modifiers() & (Qt::ControlModifier | Qt::AltModifier))) {
    focusNextPrevChild(e->key() == Qt::Key_Tab && !(e->modifiers() & Qt::ShiftModifier));
    e->accept();
    return;
  }
  // Shift+Enter would put a line separator inside the paragraph; any line break the person
  // types starts a new line of the field.
  if (!isReadOnly() && e->matches(QKeySequence::InsertLineSeparator)) {
    textCursor().insertBlock();
    ensureCursorVisible();
    e->accept();
    return;
  }
  const QString typed = e->text();
  const bool breaks = std::any_of(typed.begin(), typed.end(), IsLineBreak);
  if (!isReadOnly() && breaks && typed.size() > 0 &&
      !e->modifiers().testFlag(Qt::ControlModifier)) {
    // A key that delivers a line break as text (an input method, a remote keyboard).
    if (Accept(typed))
      insertPlainText(WithPlainLineBreaks(typed));
    e->accept();
    return;
  }
  if (!typed.isEmpty() && typed.at(0).isPrint() && !Accept(typed)) {
    e->accept();
    return;
  }
  QPlainTextEdit::keyPressEvent(e);
}

void ProfileTextEdit::inputMethodEvent(QInputMethodEvent *e) {
  const QString commit = e->commitString();
  if (!commit.isEmpty() && !Accept(commit)) {
    // Keep the field as it was: drop the composed text.
    QInputMethodEvent empty;
    QPlainTextEdit::inputMethodEvent(&empty);
    e->accept();
    return;
  }
  const QString plain = WithPlainLineBreaks(commit);
  if (plain != commit) {
    QInputMethodEvent changed(e->preeditString(), e->attributes());
    changed.setCommitString(plain, e->replacementStart(), e->replacementLength());
    QPlainTextEdit::inputMethodEvent(&changed);
    e->accept();
    return;
  }
  QPlainTextEdit::inputMethodEvent(e);
}

bool ProfileTextEdit::canInsertFromMimeData(const QMimeData *source) const {
  return source->hasText();
}

void ProfileTextEdit::insertFromMimeData(const QMimeData *source) {
  // Only the plain text is taken; formatting has no place in a profile line. A drop reaches
  // the field without focusing it, so the gate runs here too.
  if (!source->hasText() || !PassGate() || !Accept(source->text()))
    return;
  insertPlainText(WithPlainLineBreaks(source->text()));
}

void ProfileTextEdit::mouseReleaseEvent(QMouseEvent *e) {
  QPlainTextEdit::mouseReleaseEvent(e);
  // The press may have sent the person back to the Goals page already (the focus came first):
  // one click, one check.
  if (e->button() == Qt::LeftButton && isVisible())
    emit clicked();
}

} // namespace aimwright
