#pragma once

#include <QString>
#include <QStringList>

#include "ui/app_context.h"

namespace aimwright {

class ProfileTextEdit;

// The text pages (Visions, Rewards, Success Stories) keep one record per line of their text,
// under the active goal's key.

// Show: the goal's `tag` lines leave the store and go above what the field holds.
void TakeTextAbove(AppContext &ctx, ProfileTextEdit *field, const QString &tag,
                   const QString &goal);

// The records the field's lines make for `goal`; empty lines too unless `skipEmpty`.
QStringList TextRecords(const ProfileTextEdit *field, const QString &tag, const QString &goal,
                        bool skipEmpty);

// Appends those records to the store and empties the field.
void StoreText(AppContext &ctx, ProfileTextEdit *field, const QString &tag, const QString &goal,
               bool skipEmpty);

// What a text page holds for a save and a write-back (close, user switch): the text as records
// of the active goal, then an empty field. With `needsGoal`, no active goal means no records.
AppContext::LineHolder TextLineHolder(AppContext &ctx, ProfileTextEdit *field, const QString &tag,
                                      bool needsGoal, bool skipEmpty);

} // namespace aimwright
