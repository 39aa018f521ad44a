#include "app/text_guard.h"

#include <QLineEdit>

#include <memory>

#include "app/app_context.h"
#include "i18n/messages.h"
#include "profile/windows1252.h"

namespace aimwright {

void GuardProfileText(QLineEdit *field, AppContext &ctx) {
  // The last text that could be stored; a refused edit puts it back.
  auto accepted = std::make_shared<QString>(field->text());
  QObject::connect(field, &QLineEdit::textChanged, field, [accepted](const QString &text) {
    if (CharactersNotStorableInLine(text).isEmpty())
      *accepted = text;
  });
  QObject::connect(field, &QLineEdit::textEdited, field, [field, accepted, &ctx](const QString &) {
    // Read the field itself: the signal's text may be older than a nested change.
    const QString bad = CharactersNotStorableInLine(field->text());
    if (bad.isEmpty())
      return;
    const int cursor = field->cursorPosition() - int(field->text().size() - accepted->size());
    field->setText(*accepted);
    field->setCursorPosition(qBound(0, cursor, int(accepted->size())));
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
