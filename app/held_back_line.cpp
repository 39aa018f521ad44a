// While the person holds saves back (the profile changed on disk, the question cancelled), the
// window says so: the title's modified mark and a line at the bottom. Part of TPagesDlg.

#include <QLabel>
#include <QMenuBar>
#include <QStatusBar>
#include <QStyle>

#include "app/pages_dlg.h"
#include "i18n/save_texts.h"

namespace aimwright {

void TPagesDlg::ShowWindowTitle() {
  const bool held = ctx_.session.SavesHeldBack();
  // Qt puts its modified mark where "[*]" stands, in the title the window system shows.
  setWindowTitle(held ? windowCaption_ + QStringLiteral("[*]") : windowCaption_);
  setWindowModified(held);
}

void TPagesDlg::ShowSavesHeldBack() {
  ShowWindowTitle();
  const bool held = ctx_.session.SavesHeldBack();
  if (!held && !heldBackLine_)
    return;
  if (!heldBackLine_) {
    heldBackLine_ = new QLabel(this);
    heldBackLine_->setObjectName(QStringLiteral("SavesHeldBackLbl"));
    heldBackLine_->setTextFormat(Qt::PlainText); // it carries the user's name
    heldBackLine_->setWordWrap(true);
    statusBar()->setSizeGripEnabled(false);
    statusBar()->addWidget(heldBackLine_, 1);
  }
  heldBackLine_->setText(SavesHeldBackText(ctx_.language.LanguageCode).arg(ctx_.session.User()));
  // As many lines as the words need at the window's width (a long name, a longer language):
  // the fixed frame takes no other size on its own.
  const QMargins bar = statusBar()->contentsMargins();
  const int room = centralWidget()->width() - bar.left() - bar.right() -
                   2 * style()->pixelMetric(QStyle::PM_LayoutHorizontalSpacing);
  heldBackLine_->setFixedHeight(heldBackLine_->heightForWidth(room));
  statusBar()->setVisible(held);
  // The frame is fixed: it grows by the line while the line is shown.
  setFixedSize(centralWidget()->width(), centralWidget()->height() +
                                             menuBar()->sizeHint().height() +
                                             (held ? statusBar()->sizeHint().height() : 0));
}

} // namespace aimwright
