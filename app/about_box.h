#pragma once

#include <QDialog>

#include <functional>

class QFrame;
class QLabel;
class QPushButton;
class QUrl;

namespace aimwright {

class ClickableLabel;

// The About box: product name, version, logo, the comment line in the user's language and the
// link to the product web address. Made once with the main window and only shown and hidden.
class TAboutBox : public QDialog {
  Q_OBJECT

public:
  // Opens a web address with the system's handler; the result is not reported to the user.
  using UrlOpener = std::function<bool(const QUrl &)>;

  // `languageCode` is the window's code, read at each activation; `webAddress` the product's.
  TAboutBox(const QString &languageCode, const QString &webAddress, double textScale,
            QWidget *parent = nullptr);

  // Runs each time the box becomes active, each opening included: the comment line follows the
  // language code; any other code leaves it as it was.
  void FormActivate();
  // The logo does what the link does.
  void ProgramIconClick();
  // The link label: the web address in the system's browser.
  void URLLabel1Click();

  // Tests open no browser.
  void SetUrlOpener(UrlOpener opener) { openUrl_ = std::move(opener); }

protected:
  bool event(QEvent *e) override;
  void showEvent(QShowEvent *e) override;

private:
  // The logo's name and the link's description in the language of the code.
  void SpeakLanguage();

  const QString &languageCode_;
  QString webAddress_;
  UrlOpener openUrl_;

  QFrame *Panel1 = nullptr;
  ClickableLabel *ProgramIcon = nullptr;
  QLabel *ProductName = nullptr;
  QLabel *Version = nullptr;
  QLabel *Copyright = nullptr;
  QLabel *Comments = nullptr;
  ClickableLabel *URLLabel1 = nullptr;
  QPushButton *OKButton = nullptr;
};

} // namespace aimwright
