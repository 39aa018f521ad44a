#pragma once

#include <QString>
#include <QStringList>

#include <optional>

namespace aimwright {

// The four texts the window keeps for its user box and its Mastermind session box.
struct RuntimeTexts {
  QString UserPrompt;
  QString NewUserEntry;
  QString NewSessionEntry;
  QString SessionPrompt;
};

// The three language codes, in the order the caption table lists its languages.
const QStringList &LanguageCodes();

// Where `code` stands among LanguageCodes() (0, 1 or 2); -1 for any other code.
qsizetype LanguageOffset(const QString &code);

// The runtime texts of "E", "F" or "S"; nothing for any other code (also "e" or "E ").
std::optional<RuntimeTexts> RuntimeTextsFor(const QString &code);

// The language code and the runtime texts, all empty until the first switch. A code read from
// the settings file goes straight into LanguageCode and is kept as it is, even when it names no
// language; only SetLanguageTexts fills the four texts.
struct LanguageTexts {
  QString LanguageCode;
  QString UserPrompt;
  QString NewUserEntry;
  QString NewSessionEntry;
  QString SessionPrompt;

  // First step of every language switch: code and texts change together. A code other than
  // "E", "F" and "S" has no texts, so it changes nothing and returns false.
  bool SetLanguageTexts(const QString &code);
};

// The About box's comment line in the language of the code; nothing for any other code (the
// line then keeps what it showed).
std::optional<QString> AboutComment(const QString &code);

// What the goal entry shows while no user is chosen: English when the code names no language.
QString NoUserEntryHint(const QString &code);

// The names of the Goals page's picture buttons with their keys in the goal list, in the order
// move up, move down, edit, delete; English when the code names no language.
QStringList GoalCommandNames(const QString &code);

// What a screen reader is told after a goal command: the goal added as row `row` of `count`,
// or deleted.
QString GoalAddedFeedback(const QString &code, const QString &goal, int row, int count);
QString GoalDeletedFeedback(const QString &code, const QString &goal);

} // namespace aimwright
