/*
 * Replaces the program's dialogs during benchmarks: each notice, question, input, error or choice
 * box adds one to `shown` and answers at once, so a run never waits on a user.
 */
#pragma once

#include <QPrinter>
#include <QString>
#include <QStringList>

#include "ui/dialogs.h"

namespace aimwright {

// No box is expected while a benchmark runs; any that comes is answered and counted.
class SilentDialogs : public Dialogs {
public:
  // Reported as the benchmarks' `boxes` counter; Print and SaveFile answer without adding to it.
  int shown = 0;
  void Notice(const QString &, const QString &, Icon) override { ++shown; }
  Answer Question(const QString &, const QString &, Buttons, Icon) override {
    ++shown;
    return Answer::No;
  }
  QString Input(const QString &, const QString &, const QString &preset) override {
    ++shown;
    return preset;
  }
  void Error(const QString &) override { ++shown; }
  int Choose(const QString &, const QString &, const QStringList &, int, int escape,
             Icon) override {
    ++shown;
    // The escape button's index, as if the box were closed.
    return escape;
  }
  bool Print(QPrinter &) override { return false; }
  SaveChoice SaveFile(const QString &, const QString &, const QStringList &, int) override {
    return {};
  }
};

} // namespace aimwright
