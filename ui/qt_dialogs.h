#pragma once

#include <QPointer>
#include <QWidget>

#include "ui/dialogs.h"

namespace aimwright {

// The real boxes: QMessageBox, QInputDialog, QPrintDialog and QFileDialog, modal to `parent`.
class QtDialogs : public Dialogs {
public:
  explicit QtDialogs(QWidget *parent = nullptr);
  // The main window is built after its dialogs; it becomes their parent once it exists.
  void SetParent(QWidget *parent) { parent_ = parent; }

  void Notice(const QString &text, const QString &caption, Icon icon = Icon::None) override;
  Answer Question(const QString &text, const QString &caption, Buttons buttons, Icon icon) override;
  QString Input(const QString &caption, const QString &prompt, const QString &preset) override;
  void Error(const QString &text) override;
  int Choose(const QString &text, const QString &caption, const QStringList &buttons,
             int defaultButton, int escapeButton, Icon icon) override;
  bool Print(QPrinter &printer) override;
  SaveChoice SaveFile(const QString &caption, const QString &suggested, const QStringList &types,
                      int type) override;

private:
  // The window may go away before we do (at shutdown); a box then simply has no parent.
  QPointer<QWidget> parent_;
};

} // namespace aimwright
