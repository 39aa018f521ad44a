#pragma once

#include <QObject>
#include <QRect>
#include <QString>

#include <array>
#include <functional>

#include "ui/app_context.h"

class QPlainTextEdit;
class QWidget;

namespace aimwright {

class ClickableLabel;

// The five SMART letters over the mark columns: S, M, A, R, T.
inline constexpr int kSmartLetters = 5;
// The letter `index` (0-based) and its tooltip: English in every language.
QChar SmartLetter(int index);
QString SmartLetterTip(int index);

// The SMART help of the Goals page: one read-only memo per language (SmartMemo, FRSmartMemo,
// SPSmartMemo), of which the language code's opens at a letter's paragraph when the letter is
// clicked. Which letter's help was opened last is AppContext::smartHelpState.
//
// The window's first look has no help open: the memos (hidden, with their font and texts) are
// made from the event loop once the window is up, or at the first opening if that comes first.
class SmartHelp : public QObject {
  Q_OBJECT

public:
  // The memos will open on `page` at `place` (in the designed pixels, `scale` makes them
  // larger). `chosenRow` tells where the chosen goal's row is on the page, a null rect when
  // there is none.
  SmartHelp(AppContext &ctx, QWidget *page,
            const std::array<ClickableLabel *, kSmartLetters> &letters, const QRect &place,
            double scale, std::function<QRect()> chosenRow);

  // Once the page is laid out: the help opens at its place, or from `upperTop` down when the
  // chosen goal is there.
  void KeepPlace(int upperTop);

  // Makes the memos, hidden, when they are not made yet.
  void MakeMemos();
  // The memo of the language code (made if need be), or nullptr for another code.
  QPlainTextEdit *Memo();
  // The memo shown at the moment, or nullptr.
  QPlainTextEdit *Shown() const;
  // The memos of the other two languages are hidden; the code's own is left as it is.
  void HideOtherLanguages();
  // Letter 1 (S) .. 5 (T) clicked: opens its help, or closes it when it is open already.
  void Open(int letter);
  // The chosen goal changed: the open help moves clear of it.
  void FollowChosenRow();

protected:
  bool eventFilter(QObject *watched, QEvent *e) override;

private:
  void Place(QPlainTextEdit *memo);
  std::array<QPlainTextEdit *, 3> Memos() const { return {SmartMemo, FRSmartMemo, SPSmartMemo}; }

  AppContext &ctx_;
  QWidget *page_;
  std::array<ClickableLabel *, kSmartLetters> letters_;
  std::function<QRect()> chosenRow_;
  QRect place_;      // where the help opens: over the lower part of the lists
  int upperTop_ = 0; // the top of the lists, where it opens when the chosen goal is in that part
  double scale_;
  QPlainTextEdit *SmartMemo = nullptr;
  QPlainTextEdit *FRSmartMemo = nullptr;
  QPlainTextEdit *SPSmartMemo = nullptr;
};

} // namespace aimwright
