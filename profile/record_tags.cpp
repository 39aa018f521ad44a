/*
 * Builds and recognises profile record lines: a three-character tag such as "[V]", sometimes
 * followed by a bracketed goal, and then a payload. Each test has a QStringView and a StoredLine
 * form with the same rules, and both compare slices in place. RecordPayload cuts by length alone,
 * so it depends on IsGoalRecord having matched the line first.
 */
#include "profile/record_tags.h"

#include <string>

#include "profile/windows1252.h"

namespace aimwright {

QString GoalKey(QStringView goal) {
  QString key;
  key.reserve(goal.size() + 2);
  key += u'[';
  key += goal;
  key += u']';
  return key;
}

QString RecordPrefix(QStringView tag, QStringView goal) {
  QString prefix;
  prefix.reserve(tag.size() + goal.size() + 2);
  prefix += tag;
  prefix += u'[';
  prefix += goal;
  prefix += u']';
  return prefix;
}

bool HasTag(QStringView line, QStringView tag) {
  // A tag of any length other than three never matches, because QStringView equality also compares
  // sizes.
  return line.size() >= 3 && line.first(3) == tag;
}

bool HasTag(const StoredLine &line, QStringView tag) {
  return line.size() >= 3 && tag.size() == 3 && line.startsWith(tag);
}

bool IsGoalRecord(QStringView line, QStringView tag, QStringView goal) {
  // Compared piece by piece so no prefix string is built per line.
  const qsizetype length = tag.size() + goal.size() + 2;
  // Example: tag "[V]" and goal "Run" give a length of 8, so "[V][Run]x" needs '[' at index 3,
  // "Run" at 4 to 6 and ']' at 7.
  return line.size() >= length && line.first(tag.size()) == tag && line[tag.size()] == u'[' &&
         line.sliced(tag.size() + 1, goal.size()) == goal && line[length - 1] == u']';
}

bool IsGoalRecord(const StoredLine &line, QStringView tag, QStringView goal) {
  const qsizetype length = tag.size() + goal.size() + 2;
  // Both bracket checks run before the goal slice is compared.
  return line.size() >= length && line.startsWith(tag) && line.at(tag.size()) == u'[' &&
         line.at(length - 1) == u']' && line.sliced(tag.size() + 1, goal.size()) == goal;
}

QString RecordPayload(QStringView line, QStringView tag, QStringView goal) {
  const qsizetype length = tag.size() + goal.size() + 2;
  // The test is strictly greater, so a line that is exactly the prefix, or shorter, yields an
  // empty string. The prefix itself is not checked.
  return line.size() > length ? line.sliced(length).toString() : QString();
}

QString RecordPayload(const StoredLine &line, QStringView tag, QStringView goal) {
  const qsizetype length = tag.size() + goal.size() + 2;
  return line.size() > length ? line.sliced(length).toString() : QString();
}

bool IsRecordLine(QStringView line) {
  static constexpr char16_t kLetters[] = u"GSDVRMIKCOU";
  // Only the letter between the brackets is looked up, among the first eleven units of kLetters,
  // which leaves out the terminating null.
  return line.size() >= 3 && line[0] == u'[' && line[2] == u']' &&
         std::char_traits<char16_t>::find(kLetters, 11, line[1].unicode()) != nullptr;
}

bool IsRecordLine(const StoredLine &line) {
  static constexpr char16_t kLetters[] = u"GSDVRMIKCOU";
  return line.size() >= 3 && line.at(0) == u'[' && line.at(2) == u']' &&
         std::char_traits<char16_t>::find(kLetters, 11, line.at(1).unicode()) != nullptr;
}

QString LineNotStorable(QStringView line, qsizetype number) {
  for (const QChar c : line) {
    // Each UTF-16 unit is tested on its own, so the first failing unit is the one reported, padded
    // to four hex digits: 0x3A9 becomes "03A9".
    if (!IsWindows1252Text(QStringView(&c, 1))) {
      const QString code = QString::number(c.unicode(), 16).toUpper().rightJustified(4, u'0');
      return QStringLiteral("line %1 holds the character U+%2, which a profile file cannot store")
          .arg(number)
          .arg(code);
    }
  }
  // Reached only when every unit passed the code-page test.
  if (line.contains(u'\r') || line.contains(u'\n'))
    return QStringLiteral("line %1 holds a line break, which a profile line cannot hold")
        .arg(number);
  return QString();
}

} // namespace aimwright
