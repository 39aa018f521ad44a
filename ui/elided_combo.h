#pragma once

#include <QComboBox>

namespace aimwright {

// A combo box that shows a text too long for it (an entry or the prompt) cut with "…" rather
// than cut off mid-letter, and shows the whole text as its tooltip.
class ElidedComboBox : public QComboBox {
  Q_OBJECT

public:
  using QComboBox::QComboBox;

  // What the box shows: the chosen entry, else the prompt.
  QString ShownText() const;

protected:
  void paintEvent(QPaintEvent *e) override;
  bool event(QEvent *e) override;

private:
  // The width the box gives its text.
  int TextWidth() const;
};

} // namespace aimwright
