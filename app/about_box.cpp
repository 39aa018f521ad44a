#include "app/about_box.h"

#include <QDesktopServices>
#include <QEvent>
#include <QFrame>
#include <QLabel>
#include <QPixmap>
#include <QPushButton>
#include <QUrl>

#include "i18n/language.h"
#include "i18n/spoken_words.h"
#include "ui/clickable_label.h"
#include "ui/focus_ring.h"
#include "ui/jpeg_image.h"
#include "ui/text_scale.h"

namespace aimwright {

namespace {

constexpr int kClientWidth = 296;
constexpr int kClientHeight = 264;

QLabel *MakeLabel(QWidget *parent, const char *name, const QString &text, QRect place) {
  auto *label = new QLabel(text, parent);
  label->setObjectName(QString::fromLatin1(name));
  label->setTextFormat(Qt::PlainText);
  label->setGeometry(place);
  return label;
}

} // namespace

TAboutBox::TAboutBox(const QString &languageCode, const QString &webAddress, double textScale,
                     QWidget *parent)
    : QDialog(parent), languageCode_(languageCode), webAddress_(webAddress),
      openUrl_([](const QUrl &url) { return QDesktopServices::openUrl(url); }) {
  setObjectName(QStringLiteral("AboutBox"));
  setWindowTitle(QStringLiteral("About Aimwright"));
  // A fixed dialog frame: title and close box, nothing to minimise or maximise.
  setWindowFlags(Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint |
                 Qt::WindowSystemMenuHint | Qt::WindowCloseButtonHint |
                 Qt::MSWindowsFixedSizeDialogHint);
  setModal(true);

  Panel1 = new QFrame(this);
  Panel1->setObjectName(QStringLiteral("Panel1"));
  Panel1->setFrameStyle(QFrame::Panel | QFrame::Raised);
  Panel1->setLineWidth(2);
  Panel1->setGeometry(8, 8, 281, 201);

  ProgramIcon = new ClickableLabel(QString(), Panel1);
  ProgramIcon->setObjectName(QStringLiteral("ProgramIcon"));
  ProgramIcon->setGeometry(8, 8, 257, 73);
  ProgramIcon->setScaledContents(true);
  ProgramIcon->setPixmap(QPixmap::fromImage(LoadJpeg(QStringLiteral(":/pictures/logo_about.jpg"))));
  // The link below does the same from the keyboard; the picture is for the mouse.
  ProgramIcon->setFocusPolicy(Qt::NoFocus);

  ProductName = MakeLabel(Panel1, "ProductName", QStringLiteral("Aimwright"), QRect(24, 88, 136, 16));
  ProductName->setAlignment(Qt::AlignHCenter | Qt::AlignVCenter);
  Version = MakeLabel(Panel1, "Version", QStringLiteral("Version 1.0"), QRect(168, 88, 97, 16));
  Copyright = MakeLabel(Panel1, "Copyright", QString::fromUtf8("Copyright \u00a9 2026 Aimwright"),
                        QRect(8, 104, 249, 16));
  Copyright->setAlignment(Qt::AlignHCenter | Qt::AlignVCenter);
  // Built with the English line; each activation puts the line of the language code.
  Comments = MakeLabel(Panel1, "Comments", AboutComment(QStringLiteral("E")).value_or(QString()),
                       QRect(8, 120, 241, 28));
  Comments->setAlignment(Qt::AlignHCenter | Qt::AlignTop);
  Comments->setWordWrap(true);

  URLLabel1 = new ClickableLabel(webAddress_, Panel1);
  URLLabel1->setObjectName(QStringLiteral("URLLabel1"));
  URLLabel1->setTextFormat(Qt::PlainText);
  URLLabel1->setGeometry(40, 152, 202, 16);
  URLLabel1->setAlignment(Qt::AlignHCenter | Qt::AlignVCenter);
  QFont link(QStringLiteral("Arial"), 10);
  link.setUnderline(true);
  URLLabel1->setFont(link);
  URLLabel1->setStyleSheet(QStringLiteral("color: blue;"));
  URLLabel1->setAccessibleName(webAddress_);

  OKButton = new QPushButton(QStringLiteral("OK"), this);
  OKButton->setObjectName(QStringLiteral("OKButton"));
  OKButton->setGeometry(111, 228, 75, 25);
  OKButton->setDefault(true);
  OKButton->setAutoDefault(true);

  ScaleChildGeometry(this, textScale);
  ScaleChildGeometry(Panel1, textScale);
  setFixedSize(Scaled(kClientWidth, textScale), Scaled(kClientHeight, textScale));
  OKButton->setFocus();
  // Tab reaches the link: the frame shows it has the keyboard, as the OK button's own does.
  new FocusRing(this);
  SpeakLanguage();

  connect(OKButton, &QPushButton::clicked, this, &QDialog::accept);
  connect(ProgramIcon, &ClickableLabel::clicked, this, &TAboutBox::ProgramIconClick);
  connect(URLLabel1, &ClickableLabel::clicked, this, &TAboutBox::URLLabel1Click);
}

void TAboutBox::FormActivate() {
  // Three separate tests: any other code keeps the line as it is.
  if (const std::optional<QString> comment = AboutComment(languageCode_))
    Comments->setText(*comment);
  SpeakLanguage();
}

void TAboutBox::SpeakLanguage() {
  // What a screen reader hears besides what the box shows follows the language too.
  const SpokenWords &words = SpokenWordsFor(languageCode_);
  ProgramIcon->setAccessibleName(words.logo);
  URLLabel1->setAccessibleDescription(words.link);
}

void TAboutBox::ProgramIconClick() {
  URLLabel1Click();
}

void TAboutBox::URLLabel1Click() {
  if (openUrl_)
    openUrl_(QUrl(webAddress_));
}

bool TAboutBox::event(QEvent *e) {
  if (e->type() == QEvent::WindowActivate)
    FormActivate();
  return QDialog::event(e);
}

void TAboutBox::showEvent(QShowEvent *e) {
  // Without a window manager the box may never be activated; being shown counts then.
  FormActivate();
  QDialog::showEvent(e);
}

} // namespace aimwright
