// While the person holds saves back (the profile changed on disk, the question cancelled), the
// window says so: the title's modified mark and a line at the bottom. Part of TPagesDlg.

#include <QLabel>
#include <QMenuBar>
#include <QStatusBar>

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
    statusBar()->setSizeGripEnabled(false);
    statusBar()->addWidget(heldBackLine_, 1);
  }
  heldBackLine_->setText(SavesHeldBackText(ctx_.language.LanguageCode).arg(ctx_.session.User()));
  statusBar()->setVisible(held);
  // The frame is fixed: it grows by the line while the line is shown.
  setFixedSize(centralWidget()->width(), centralWidget()->height() +
                                             menuBar()->sizeHint().height() +
                                             (held ? statusBar()->sizeHint().height() : 0));
}

} // namespace aimwright
