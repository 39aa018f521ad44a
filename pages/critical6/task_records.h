#pragma once

#include <QString>
#include <QStringList>
#include <QStringView>

#include "profile/profile_store.h"

namespace aimwright {

// The Critical 6 operations on the store. A task is a "[C]" line of the goal; its text is read
// after the session key (TaskText). Each operation is one pass over the store.

// The goal's task texts in store order, across all its sessions.
QStringList ListTasks(const ProfileStore &store, QStringView goal);

// Completes the task `text`: for every idea of the goal with that text, last line first, a
// completion line "[K]" + goal key + session key + "[" + text + "]" is appended; then every task
// line of the goal with that text is deleted. Returns the number of completion lines appended.
int CompleteTask(ProfileStore &store, QStringView goal, QStringView text);

// Deletes every task line of the goal with that text; returns how many went.
int DeleteTask(ProfileStore &store, QStringView goal, QStringView text);

// Gives the goal's task lines and ideas with text `from` the text `to`, each in its place, and
// the completion lines of those ideas (same session, same text) with them.
void RenameTask(ProfileStore &store, QStringView goal, QStringView from, const QString &to);

} // namespace aimwright
