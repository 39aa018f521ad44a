#pragma once

#include <QString>
#include <QStringView>

#include "profile/stored_line.h"

namespace aimwright {

// The eleven record tags every profile line begins with.
namespace Tag {
inline const QString G = QStringLiteral("[G]"); // a goal: "[G]" + goal text
inline const QString S = QStringLiteral("[S]"); // SMART marks
inline const QString D = QStringLiteral("[D]"); // target date
inline const QString V = QStringLiteral("[V]"); // vision line
inline const QString R = QStringLiteral("[R]"); // reward line
inline const QString M = QStringLiteral("[M]"); // Mastermind session
inline const QString I = QStringLiteral("[I]"); // idea of a session
inline const QString K = QStringLiteral("[K]"); // idea marked completed
inline const QString C = QStringLiteral("[C]"); // Critical 6 task
inline const QString O = QStringLiteral("[O]"); // archived line of an achieved goal
inline const QString U = QStringLiteral("[U]"); // success story line
} // namespace Tag

// "[" + goal + "]".
QString GoalKey(QStringView goal);
// tag + GoalKey(goal), e.g. "[V][Run]".
QString RecordPrefix(QStringView tag, QStringView goal);
// The first three characters of `line` equal `tag`.
bool HasTag(QStringView line, QStringView tag);
bool HasTag(const StoredLine &line, QStringView tag);
// `line` begins with RecordPrefix(tag, goal), compared exactly.
bool IsGoalRecord(QStringView line, QStringView tag, QStringView goal);
bool IsGoalRecord(const StoredLine &line, QStringView tag, QStringView goal);
// `line` without its first 3 + length(GoalKey(goal)) characters.
QString RecordPayload(QStringView line, QStringView tag, QStringView goal);
QString RecordPayload(const StoredLine &line, QStringView tag, QStringView goal);
// The line begins with one of the eleven tags.
bool IsRecordLine(QStringView line);
bool IsRecordLine(const StoredLine &line);

// Why `line` (number `number` of the file, from 1) cannot be written to a profile file: a
// character the code page cannot store, or a line break. Empty when it can.
QString LineNotStorable(QStringView line, qsizetype number);

} // namespace aimwright
