#pragma once

#include <QLabel>

namespace aimwright {

// A label that shows its control's access key underlined whatever its caption: the captions
// of the caption table carry no "&" and stay exactly as the table gives them, so the letter is
// marked where it is drawn only. The key itself is a shortcut of the window's (Alt+U for the
// user box), and the caption's first letter of that key is the one underlined.
class AccessKeyLabel : public QLabel {
  Q_OBJECT

public:
  AccessKeyLabel(const QString &caption, QChar key, QWidget *parent = nullptr);

  // `caption` as a label with a mnemonic would take it: "&" before the first letter that is
  // `key` in any case, every "&" of the caption doubled. Without such a letter, no mark.
  static QString MarkedText(const QString &caption, QChar key);

protected:
  void paintEvent(QPaintEvent *e) override;

private:
  QChar key_;
};

} // namespace aimwright
