#include "ui/text_guard.h"

#include <QAbstractSpinBox>
#include <QAction>
#include <QApplication>
#include <QKeyEvent>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPointer>
#include <QTextEdit>

#include <algorithm>
#include <functional>
#include <memory>
#include <optional>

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

namespace {

enum class HistoryKey { Other, Undo, Redo };

// What a field has of its own to undo and redo, and how it does so.
struct OwnHistory {
  bool undo = false;
  bool redo = false;
  std::function<void(bool redo)> step;
};

// `object` as a text field the person can edit: a line or text field, or a spin box (its line
// holds the text; the box may get the keys first). Nothing for anything else.
std::optional<OwnHistory> HistoryOf(QObject *object) {
  QLineEdit *line = qobject_cast<QLineEdit *>(object);
  if (auto *spin = qobject_cast<QAbstractSpinBox *>(object))
    line = spin->findChild<QLineEdit *>(QString(), Qt::FindDirectChildrenOnly);
  if (line) {
    if (line->isReadOnly())
      return std::nullopt;
    return OwnHistory{line->isUndoAvailable(), line->isRedoAvailable(),
                      [line](bool redo) { redo ? line->redo() : line->undo(); }};
  }
  const auto ofText = [](auto *edit) -> std::optional<OwnHistory> {
    if (edit->isReadOnly())
      return std::nullopt;
    const QTextDocument *document = edit->document();
    return OwnHistory{document->isUndoAvailable(), document->isRedoAvailable(),
                      [edit](bool redo) { redo ? edit->redo() : edit->undo(); }};
  };
  if (auto *plain = qobject_cast<QPlainTextEdit *>(object))
    return ofText(plain);
  if (auto *rich = qobject_cast<QTextEdit *>(object))
    return ofText(rich);
  return std::nullopt;
}

// Watches the keys every widget of the application gets: installed once on the application.
class UndoKeysOfFields : public QObject {
public:
  UndoKeysOfFields(QAction *undo, QAction *redo) : QObject(undo), undo_(undo), redo_(redo) {}

protected:
  bool eventFilter(QObject *watched, QEvent *e) override {
    if (e->type() != QEvent::ShortcutOverride && e->type() != QEvent::KeyPress)
      return false;
    auto *key = static_cast<QKeyEvent *>(e);
    const HistoryKey which = KeyOf(key);
    if (which == HistoryKey::Other)
      return false;
    const std::optional<OwnHistory> own = HistoryOf(watched);
    if (!own)
      return false;
    const bool redo = which == HistoryKey::Redo;
    const bool fieldHasIt = redo ? own->redo : own->undo;
    if (e->type() == QEvent::ShortcutOverride) {
      // Accepted, the field keeps the key; ignored, the window's command may take it.
      key->setAccepted(fieldHasIt);
      return true;
    }
    if (!fieldHasIt)
      return false;
    // Done here, so that every key of the command (Ctrl+Y too) acts on the field alike.
    own->step(redo);
    key->accept();
    return true;
  }

private:
  HistoryKey KeyOf(const QKeyEvent *key) const {
    const QKeySequence pressed(key->keyCombination().toCombined() & ~Qt::KeypadModifier);
    const auto among = [&](const QAction *action, QKeySequence::StandardKey standard) {
      return key->matches(standard) || (action && action->shortcuts().contains(pressed));
    };
    if (among(undo_, QKeySequence::Undo))
      return HistoryKey::Undo;
    if (among(redo_, QKeySequence::Redo))
      return HistoryKey::Redo;
    return HistoryKey::Other;
  }

  QPointer<QAction> undo_;
  QPointer<QAction> redo_;
};

} // namespace

void LetFieldsPassUndoKeys(QAction *undo, QAction *redo) {
  // Owned by the undo command: it leaves the application with the window.
  qApp->installEventFilter(new UndoKeysOfFields(undo, redo));
}

void EmptyField(QLineEdit *field) {
  // Unlike clear(), which can be undone, setting the text forgets the field's own history.
  field->setText(QString());
}

bool AcceptProfileText(const QString &text, AppContext &ctx) {
  const QString bad = CharactersNotStorableInLine(text);
  if (bad.isEmpty())
    return true;
  ShowMessage(ctx.dialogs, ctx.language.LanguageCode, Msg::TextNotStorable, {bad});
  return false;
}

} // namespace aimwright
