#include "ui/text_guard.h"

#include <QLineEdit>

#include <algorithm>
#include <memory>

#include "profile/windows1252.h"
#include "ui/app_context.h"
#include "ui/message_boxes.h"

namespace aimwright {

bool IsLineBreak(QChar c) {
  return c == u'\n' || c == u'\r' || c == QChar::LineSeparator || c == QChar::ParagraphSeparator;
}

QString WithPlainLineBreaks(QStringView text) {
  QString out;
  out.reserve(text.size());
  for (qsizetype i = 0; i < text.size(); ++i) {
    const QChar c = text[i];
    if (!IsLineBreak(c)) {
      out += c;
      continue;
    }
    if (c == u'\r' && i + 1 < text.size() && text[i + 1] == u'\n')
      ++i; // CR LF is one break
    out += u'\n';
  }
  return out;
}

QString FirstLine(const QString &text) {
  for (qsizetype i = 0; i < text.size(); ++i) {
    if (IsLineBreak(text[i]))
      return text.first(i);
  }
  return text;
}

namespace {

// After an insertion the caret stands right after what was inserted, and what follows it is the
// end of the previous text. So the inserted part is found without guessing: the text after the
// caret is the old text's tail, the common start of the rest is the old text's head.
QString KeepFirstLineOfInsert(const QString &before, const QString &after, int caret,
                              int *newCaret) {
  const qsizetype tail = qMin(after.size() - caret, before.size());
  const QStringView oldRest = QStringView(before).first(before.size() - tail);
  const QStringView newRest = QStringView(after).first(after.size() - tail);
  qsizetype head = 0;
  while (head < oldRest.size() && head < newRest.size() && oldRest[head] == newRest[head])
    ++head;
  const QString inserted = FirstLine(newRest.sliced(head).toString());
  *newCaret = int(head + inserted.size());
  return before.first(head) + inserted + before.last(tail);
}

} // namespace

void GuardProfileText(QLineEdit *field, AppContext &ctx) {
  // The last text that could be stored; a refused edit puts it back.
  auto accepted = std::make_shared<QString>(field->text());
  QObject::connect(field, &QLineEdit::textChanged, field, [accepted](const QString &text) {
    if (CharactersNotStorableInLine(text).isEmpty())
      *accepted = text;
  });
  QObject::connect(field, &QLineEdit::textEdited, field, [field, accepted, &ctx](const QString &) {
    // Read the field itself: the signal's text may be older than a nested change.
    QString text = field->text();
    int caret = field->cursorPosition();
    if (std::any_of(text.begin(), text.end(), IsLineBreak)) {
      text = KeepFirstLineOfInsert(*accepted, text, caret, &caret);
      field->setText(text);
      field->setCursorPosition(caret);
    }
    const QString bad = CharactersNotStorableInLine(text);
    if (bad.isEmpty())
      return;
    const int back = caret - int(text.size() - accepted->size());
    field->setText(*accepted);
    field->setCursorPosition(qBound(0, back, int(accepted->size())));
    ShowMessage(ctx.dialogs, ctx.language.LanguageCode, Msg::TextNotStorable, {bad});
  });
}

bool AcceptProfileText(const QString &text, AppContext &ctx) {
  const QString bad = CharactersNotStorableInLine(text);
  if (bad.isEmpty())
    return true;
  ShowMessage(ctx.dialogs, ctx.language.LanguageCode, Msg::TextNotStorable, {bad});
  return false;
}

} // namespace aimwright
