#pragma once

#include <QList>
#include <QString>
#include <QStringList>
#include <QTest>

#include <functional>

#include "ui/dialogs.h"

namespace aimwright {

// Dialogs for tests: every box is recorded in `shown` and answered from the queue the test filled
// beforehand. A box nobody expected, or of another kind than the next expectation, fails the
// running test at once and is answered like a closed box (No/Cancel, the preset, no printing);
// expectations still queued fail it when VerifyAllConsumed() runs or, at the latest, when the
// object is destroyed.
class ScriptedDialogs : public Dialogs {
public:
  enum class Kind { Notice, Question, Input, Error, Print, Choice, SaveFile };

  struct Box {
    Kind kind = Kind::Notice;
    QString text;    // notice, question, error
    QString caption; // notice, question, input
    Buttons buttons = Buttons::Ok;
    Icon icon = Icon::None;
    QString prompt;      // input
    QString preset;      // input
    QStringList choices; // choice: the buttons' words; save dialog: the file types
    int type = 0;        // save dialog: the file type chosen first
  };

  using FailureSink = std::function<void(const QString &problem)>;

  ScriptedDialogs();
  ~ScriptedDialogs() override;
  ScriptedDialogs(const ScriptedDialogs &) = delete;
  ScriptedDialogs &operator=(const ScriptedDialogs &) = delete;

  void ExpectNotice();
  void ExpectQuestion(Answer answer);
  // `whileShown` runs while the box is open, before its answer (events a modal box would let
  // through).
  void ExpectInput(const QString &answer, std::function<void()> whileShown = {});
  void ExpectInputCancel();
  void ExpectError();
  // A choice box answered with the button at `index`; `whileShown` runs before the answer, as
  // the person might mend things while the box waits (free a disk, say).
  void ExpectChoice(int index, std::function<void()> whileShown = {});
  // `setUp` runs on the printer when the dialog is accepted, e.g. to print into a PDF file.
  void ExpectPrint(bool accept, std::function<void(QPrinter &)> setUp = {});
  void ExpectPrintToPdf(const QString &fileName);
  // The save dialog answered with `path` and the file type at `type`, or cancelled.
  void ExpectSaveFile(const QString &path, int type);
  void ExpectSaveFileCancel();

  // True when every expectation was used and no box came unexpected. Leftover expectations are
  // reported (and dropped) here, so the destructor does not report them again.
  [[nodiscard]] bool VerifyAllConsumed();
  // Every problem so far, one per line: what to print when VerifyAllConsumed() is false.
  QString Report() const;
  const QStringList &Problems() const { return problems_; }
  int Pending() const { return int(queue_.size()); }

  // Where problems go the moment they happen. By default they fail the running test.
  void SetFailureSink(FailureSink sink) { sink_ = std::move(sink); }

  // Every box shown, in order.
  QList<Box> shown;

  void Notice(const QString &text, const QString &caption, Icon icon = Icon::None) override;
  Answer Question(const QString &text, const QString &caption, Buttons buttons, Icon icon) override;
  QString Input(const QString &caption, const QString &prompt, const QString &preset) override;
  void Error(const QString &text) override;
  int Choose(const QString &text, const QString &caption, const QStringList &buttons,
             int defaultButton, int escapeButton, Icon icon) override;
  bool Print(QPrinter &printer) override;
  SaveChoice SaveFile(const QString &caption, const QString &suggested, const QStringList &types,
                      int type) override;

  static QString Describe(const Box &box);

private:
  struct Expectation {
    Kind kind = Kind::Notice;
    Answer answer = Answer::Ok;
    QString input;
    bool cancel = false;
    bool accept = false;
    int choice = -1;
    std::function<void()> whileShown;
    std::function<void(QPrinter &)> setUp;
  };

  // Records the box and hands out the next expectation when it is of the box's kind.
  const Expectation *Take(const Box &box);
  void ReportLeftovers();
  void Fail(const QString &problem);

  QList<Expectation> queue_;
  Expectation current_;
  QStringList problems_;
  FailureSink sink_;
};

} // namespace aimwright

// Fails the test (with the list of problems) unless every scripted box was used as expected.
#define AW_VERIFY_DIALOGS(dialogs)                                                                 \
  QVERIFY2((dialogs).VerifyAllConsumed(), qPrintable((dialogs).Report()))
