#pragma once

#include <QComboBox>

namespace aimwright {

// The program's combo box (the user box, the session box). Each choice made from its open list
// is told once by `chosen`, from the event loop after the list has finished with the click or
// key that made it: an input box must not open inside the closing list, and the list reports a
// choice a second time when an accessibility client listens. No report comes while the last
// choice still waits or runs (its box is open).
//
// A text too long for the box (an entry or the prompt) shows cut with "…", whole in the
// tooltip. A screen reader hears the box by its name (its label's words), and what it shows
// and how to open its list as its description; Qt's own box would go by the entry shown, which
// changes with no word to a reader that keeps names.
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

private:
  // The width the box gives its text.
  int TextWidth() const;
  void Describe();

  QString keyHint_;
  bool choicePending_ = false;
  bool choosing_ = false;
};

} // namespace aimwright
