#pragma once

#include <QComboBox>

namespace aimwright {

// The program's combo box (the user box, the session box). Each choice made from its open list
// is told once by `chosen`, from the event loop after the list has finished with the click or
// key that made it: an input box must not open inside the closing list, and the list reports a
// choice a second time when an accessibility client listens. No report comes while the last
// choice still waits or runs (its box is open).
//
// On the closed box, arrows, paging, letters and the wheel choose nothing: each step would be a
// choice (saving one profile or session and loading the next, and opening the create entry's
// input box on the way). Only the open list chooses; F4, Alt+Down and Space open it.
//
// A text too long for the box (an entry or the prompt) shows cut with "…", whole in the
// tooltip. A screen reader hears the box by its name (its label's words), what it shows as its
// value (a read-only text, which Orca reads of a combo box whatever its settings), and how to
// open its list as its description. Qt's own box would go by the entry shown, which changes with
// no word to a reader that keeps names. Its list's selected entry is always the one shown, as
// a reader asks the list which entry the box holds.
class ChoiceBox : public QComboBox {
  Q_OBJECT

public:
  explicit ChoiceBox(QWidget *parent = nullptr);

  // What the box shows: the chosen entry, else the prompt.
  QString ShownText() const;
  // The prompt shown while no entry is chosen.
  void SetPrompt(const QString &prompt);
  // The keys that open the list, said after what the box shows.
  void SetKeyHint(const QString &hint);

  // Makes the accessibility layer give this class its own interface.
  static void InstallAccessibility();

  // Opens the list. With no entry chosen yet, its first entry is shown as the one Enter takes.
  void showPopup() override;

signals:
  void chosen(int index);

protected:
  void paintEvent(QPaintEvent *e) override;
  bool event(QEvent *e) override;
  void keyPressEvent(QKeyEvent *e) override;
  void wheelEvent(QWheelEvent *e) override;

private:
  // The width the box gives its text.
  int TextWidth() const;
  // Brings the list's selection and the screen reader's value in step with what the box shows.
  void FollowShown();

  QString keyHint_;
  QString toldText_; // what a screen reader was last told the box shows
  int toldIndex_ = -1;
  bool choicePending_ = false;
  bool choosing_ = false;
};

} // namespace aimwright
