/*
 * Shows each catalogue message as the box its kind calls for, through `Dialogs`. Every public
 * function first asks SelectText for the words in the language code's language; when none come
 * back, nothing is shown and the caller gets a fallback: false, `escapeButton` or the preset. Show
 * picks the box from the entry's kind. Choice boxes are shown only by AskChoice through
 * `Dialogs::Choose`, never by Show.
 */
#include "ui/message_boxes.h"

namespace aimwright {

namespace {

// Only the three question kinds reach this from Show; any other kind would get a plain Ok button.
Dialogs::Buttons ButtonsOf(BoxKind kind) {
  switch (kind) {
  case BoxKind::DeleteQuestion:
    return Dialogs::Buttons::YesNo;
  case BoxKind::DeleteUserQuestion:
  case BoxKind::CompletionQuestion:
    return Dialogs::Buttons::YesNoCancel;
  default:
    return Dialogs::Buttons::Ok;
  }
}

Dialogs::Icon IconOf(BoxKind kind) {
  switch (kind) {
  case BoxKind::DeleteQuestion:
  case BoxKind::DeleteUserQuestion:
    return Dialogs::Icon::Exclamation;
  default:
    return Dialogs::Icon::None;
  }
}

// The kinds Show hands to `Dialogs::Question`; only these can give a Yes answer.
bool IsQuestion(BoxKind kind) {
  return kind == BoxKind::DeleteQuestion || kind == BoxKind::DeleteUserQuestion ||
         kind == BoxKind::CompletionQuestion;
}

// Shows the box in whatever shape its kind has and returns the answer of a question (Ok for the
// others) and the answer of an input box in `input`.
Dialogs::Answer Show(Dialogs &dialogs, const MessageEntry &entry, const BoxText &words,
                     const QString &preset, QString *input) {
  switch (entry.kind) {
  case BoxKind::Notice:
    dialogs.Notice(words.text, words.caption, Dialogs::Icon::None);
    return Dialogs::Answer::Ok;
  case BoxKind::ErrorBox:
    dialogs.Error(words.text);
    return Dialogs::Answer::Ok;
  case BoxKind::InputBox: {
    const QString answer = dialogs.Input(words.caption, words.text, preset);
    if (input)
      *input = answer;
    return Dialogs::Answer::Ok;
  }
  case BoxKind::DeleteQuestion:
  case BoxKind::DeleteUserQuestion:
  case BoxKind::CompletionQuestion:
    return dialogs.Question(words.text, words.caption, ButtonsOf(entry.kind), IconOf(entry.kind));
  case BoxKind::ChoiceBox:
    break; // AskChoice shows these
  }
  // A ChoiceBox kind ends here, so a choice id passed to ShowMessage or AskYes shows nothing and
  // counts as Cancel.
  return Dialogs::Answer::Cancel;
}

} // namespace

void ShowMessage(Dialogs &dialogs, const QString &languageCode, Msg id, const QStringList &args) {
  if (const std::optional<BoxText> words = SelectText(languageCode, id, args))
    Show(dialogs, Message(id), *words, QString(), nullptr);
}

bool AskYes(Dialogs &dialogs, const QString &languageCode, Msg id, const QStringList &args) {
  const std::optional<BoxText> words = SelectText(languageCode, id, args);
  if (!words)
    return false;
  const Dialogs::Answer answer = Show(dialogs, Message(id), *words, QString(), nullptr);
  // A notice or input id gives Ok, never Yes, so AskYes is false for anything but an answered
  // question.
  return IsQuestion(Message(id).kind) && answer == Dialogs::Answer::Yes;
}

void ShowFileError(Dialogs &dialogs, const QString &languageCode, Msg id,
                   const FileResult &result) {
  // The file path is the message's first argument and the system's reason the second.
  ShowMessage(dialogs, languageCode, id, {result.path, result.reason});
}

int AskChoice(Dialogs &dialogs, const QString &languageCode, Msg id, const QStringList &args,
              int defaultButton, int escapeButton, Dialogs::Icon icon) {
  const std::optional<BoxText> words = SelectText(languageCode, id, args);
  // An id of any other kind returns the escape index without showing anything.
  if (!words || Message(id).kind != BoxKind::ChoiceBox)
    return escapeButton;
  return dialogs.Choose(words->text, words->caption, words->buttons, defaultButton, escapeButton,
                        icon);
}

QString AskInput(Dialogs &dialogs, const QString &languageCode, Msg id, const QString &preset,
                 const QStringList &args) {
  // Starting from the preset makes the no-words case return it; QtDialogs::Input returns the
  // preset on Cancel too.
  QString answer = preset;
  if (const std::optional<BoxText> words = SelectText(languageCode, id, args))
    Show(dialogs, Message(id), *words, preset, &answer);
  return answer;
}

} // namespace aimwright
