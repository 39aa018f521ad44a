/*
 * Answers every Dialogs request in a test from a queue the test filled with the Expect methods.
 * Each dialog method packs what it was asked into a Box and hands it to Take, which appends the
 * box to `shown` and pops the next expectation only when its kind matches the box. An empty queue
 * or a kind mismatch goes through Fail, which adds to problems_ and calls the sink, and the dialog
 * then answers as a closed box would. Expectations still queued are reported by VerifyAllConsumed
 * without the sink, or by the destructor through it.
 */
#include "tests/support/scripted_dialogs.h"

#include <QPrinter>

namespace aimwright {

namespace {

// Short names for the failure messages; the closing return is reached only for a value outside the
// enum.
QString KindName(ScriptedDialogs::Kind kind) {
  switch (kind) {
  case ScriptedDialogs::Kind::Notice:
    return QStringLiteral("notice");
  case ScriptedDialogs::Kind::Question:
    return QStringLiteral("question");
  case ScriptedDialogs::Kind::Input:
    return QStringLiteral("input box");
  case ScriptedDialogs::Kind::Error:
    return QStringLiteral("error box");
  case ScriptedDialogs::Kind::Print:
    return QStringLiteral("print dialog");
  case ScriptedDialogs::Kind::Choice:
    return QStringLiteral("choice box");
  case ScriptedDialogs::Kind::SaveFile:
    return QStringLiteral("save dialog");
  }
  return QStringLiteral("box");
}

} // namespace

// The failure is reported at this file and line, not the test's, and qFail does not leave the test
// function, so the code under test goes on and gets a closed-box answer.
ScriptedDialogs::ScriptedDialogs()
    : sink_([](const QString &problem) {
        // Outside a test function there is nothing to fail; say it loudly instead.
        if (QTest::runningTest())
          QTest::qFail(qPrintable(problem), __FILE__, __LINE__);
        else
          qCritical("%s", qPrintable(problem));
      }) {}

// Goes through Fail, so leftovers reach the sink; after VerifyAllConsumed the queue is empty and
// nothing is reported twice.
ScriptedDialogs::~ScriptedDialogs() {
  ReportLeftovers();
}

// A default Expectation already has kind Notice, so nothing needs setting.
void ScriptedDialogs::ExpectNotice() {
  queue_.append(Expectation{});
}

void ScriptedDialogs::ExpectQuestion(Answer answer) {
  Expectation e;
  e.kind = Kind::Question;
  e.answer = answer;
  queue_.append(e);
}

void ScriptedDialogs::ExpectInput(const QString &answer, std::function<void()> whileShown) {
  Expectation e;
  e.kind = Kind::Input;
  e.input = answer;
  e.whileShown = std::move(whileShown);
  queue_.append(e);
}

// `input` stays empty; Input answers a cancel with the preset instead.
void ScriptedDialogs::ExpectInputCancel() {
  Expectation e;
  e.kind = Kind::Input;
  e.cancel = true;
  queue_.append(e);
}

void ScriptedDialogs::ExpectError() {
  Expectation e;
  e.kind = Kind::Error;
  queue_.append(e);
}

// The index is checked only when the box appears, against the buttons it actually has.
void ScriptedDialogs::ExpectChoice(int index, std::function<void()> whileShown) {
  Expectation e;
  e.kind = Kind::Choice;
  e.choice = index;
  e.whileShown = std::move(whileShown);
  queue_.append(e);
}

// With `accept` false, `setUp` never runs and the printer is left alone.
void ScriptedDialogs::ExpectPrint(bool accept, std::function<void(QPrinter &)> setUp) {
  Expectation e;
  e.kind = Kind::Print;
  e.accept = accept;
  e.setUp = std::move(setUp);
  queue_.append(e);
}

// The file name is captured by value, so it outlives the caller's string.
void ScriptedDialogs::ExpectPrintToPdf(const QString &fileName) {
  ExpectPrint(true, [fileName](QPrinter &printer) {
    printer.setOutputFormat(QPrinter::PdfFormat);
    printer.setOutputFileName(fileName);
  });
}

// The path goes in `input` and the file type index in `choice`; SaveFile reads them back from
// there.
void ScriptedDialogs::ExpectSaveFile(const QString &path, int type) {
  Expectation e;
  e.kind = Kind::SaveFile;
  e.input = path;
  e.choice = type;
  queue_.append(e);
}

void ScriptedDialogs::ExpectSaveFileCancel() {
  Expectation e;
  e.kind = Kind::SaveFile;
  e.cancel = true;
  queue_.append(e);
}

bool ScriptedDialogs::VerifyAllConsumed() {
  // Leftovers go into the report only; the caller's QVERIFY is the failure.
  for (const Expectation &e : std::as_const(queue_))
    problems_.append(QStringLiteral("expected %1 was never shown").arg(KindName(e.kind)));
  queue_.clear();
  // Also false when an unexpected box was failed earlier, since problems_ is never cleared.
  return problems_.isEmpty();
}

// Empty when nothing went wrong.
QString ScriptedDialogs::Report() const {
  return problems_.join(u'\n');
}

// Question and Notice fall to the default: a question "Save?" captioned "Quit" reads question
// "Quit": "Save?". A print box carries no details to show.
QString ScriptedDialogs::Describe(const Box &box) {
  switch (box.kind) {
  case Kind::Input:
    return QStringLiteral("input box \"%1\" / \"%2\" (preset \"%3\")")
        .arg(box.caption, box.prompt, box.preset);
  case Kind::Print:
    return QStringLiteral("print dialog");
  case Kind::SaveFile:
    return QStringLiteral("save dialog \"%1\" (suggested \"%2\"; %3)")
        .arg(box.caption, box.preset, box.choices.join(u'|'));
  case Kind::Error:
    return QStringLiteral("error box \"%1\"").arg(box.text);
  case Kind::Choice:
    return QStringLiteral("choice box \"%1\": \"%2\" [%3]")
        .arg(box.caption, box.text, box.choices.join(u'|'));
  default:
    return QStringLiteral("%1 \"%2\": \"%3\"").arg(KindName(box.kind), box.caption, box.text);
  }
}

const ScriptedDialogs::Expectation *ScriptedDialogs::Take(const Box &box) {
  // Recorded before any check, so `shown` also lists unexpected boxes.
  shown.append(box);
  if (queue_.isEmpty()) {
    Fail(QStringLiteral("unexpected %1").arg(Describe(box)));
    return nullptr;
  }
  // The copy in current_ keeps the returned pointer valid after removal from the queue, but only
  // until the next Take overwrites it.
  current_ = queue_.takeFirst();
  if (current_.kind != box.kind) {
    // The expectation was surely meant for this box: use it up, or every later box fails too.
    Fail(QStringLiteral("expected %1, got %2").arg(KindName(current_.kind), Describe(box)));
    return nullptr;
  }
  return &current_;
}

void ScriptedDialogs::ReportLeftovers() {
  for (const Expectation &e : std::as_const(queue_))
    Fail(QStringLiteral("expected %1 was never shown").arg(KindName(e.kind)));
  queue_.clear();
}

// An empty sink silences only the immediate report; problems_ still collects every problem.
void ScriptedDialogs::Fail(const QString &problem) {
  problems_.append(problem);
  if (sink_)
    sink_(problem);
}

void ScriptedDialogs::Notice(const QString &text, const QString &caption, Icon icon) {
  Box box;
  box.text = text;
  box.caption = caption;
  box.icon = icon;
  Take(box);
}

Dialogs::Answer ScriptedDialogs::Question(const QString &text, const QString &caption,
                                          Buttons buttons, Icon icon) {
  Box box;
  box.kind = Kind::Question;
  box.text = text;
  box.caption = caption;
  box.buttons = buttons;
  box.icon = icon;
  if (const Expectation *e = Take(box))
    return e->answer;
  // As if the box had been closed.
  switch (buttons) {
  // A Yes/No box has no Cancel, so closing it counts as No.
  case Buttons::YesNo:
    return Answer::No;
  case Buttons::YesNoCancel:
    return Answer::Cancel;
  case Buttons::Ok:
    break;
  }
  // An Ok-only box can only close with Ok.
  return Answer::Ok;
}

QString ScriptedDialogs::Input(const QString &caption, const QString &prompt,
                               const QString &preset) {
  Box box;
  box.kind = Kind::Input;
  box.caption = caption;
  box.prompt = prompt;
  box.preset = preset;
  const Expectation *e = Take(box);
  // On failure or cancel the preset comes back, as if the text were left as offered.
  if (!e || e->cancel)
    return preset;
  if (e->whileShown) {
    // The expectation may be replaced by a box opened meanwhile: keep the answer first.
    const QString answer = e->input;
    const std::function<void()> whileShown = e->whileShown;
    whileShown();
    return answer;
  }
  return e->input;
}

void ScriptedDialogs::Error(const QString &text) {
  Box box;
  box.kind = Kind::Error;
  box.text = text;
  Take(box);
}

int ScriptedDialogs::Choose(const QString &text, const QString &caption, const QStringList &buttons,
                            int, int escapeButton, Icon icon) {
  Box box;
  box.kind = Kind::Choice;
  box.text = text;
  box.caption = caption;
  box.icon = icon;
  box.choices = buttons;
  const Expectation *e = Take(box);
  if (!e)
    return escapeButton; // as if the box had been closed
  // With buttons {"Retry", "Cancel"}, an expected index of 2 fails here and the escape button is
  // answered.
  if (e->choice < 0 || e->choice >= buttons.size()) {
    Fail(QStringLiteral("no button %1 in %2").arg(e->choice).arg(Describe(box)));
    return escapeButton;
  }
  if (e->whileShown)
    e->whileShown();
  return e->choice;
}

bool ScriptedDialogs::Print(QPrinter &printer) {
  Box box;
  box.kind = Kind::Print;
  const Expectation *e = Take(box);
  // A declined or unexpected print dialog prints nothing.
  if (!e || !e->accept)
    return false;
  if (e->setUp)
    e->setUp(printer);
  return true;
}

Dialogs::SaveChoice ScriptedDialogs::SaveFile(const QString &caption, const QString &suggested,
                                              const QStringList &types, int type) {
  Box box;
  box.kind = Kind::SaveFile;
  box.caption = caption;
  box.preset = suggested;
  box.choices = types;
  box.type = type;
  const Expectation *e = Take(box);
  if (!e || e->cancel)
    return {};
  return {e->input, e->choice};
}

} // namespace aimwright
