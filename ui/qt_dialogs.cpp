#include "ui/qt_dialogs.h"

#include <QFileDialog>
#include <QFileInfo>
#include <QGuiApplication>
#include <QInputDialog>
#include <QMessageBox>
#include <QPrintDialog>
#include <QPushButton>

namespace aimwright {

namespace {

QMessageBox::Icon ToQt(Dialogs::Icon icon) {
  switch (icon) {
  case Dialogs::Icon::Exclamation:
    return QMessageBox::Warning;
  case Dialogs::Icon::Error:
    return QMessageBox::Critical;
  case Dialogs::Icon::None:
    break;
  }
  return QMessageBox::NoIcon;
}

} // namespace

QtDialogs::QtDialogs(QWidget *parent) : parent_(parent) {}

void QtDialogs::Notice(const QString &text, const QString &caption, Icon icon) {
  QMessageBox box(ToQt(icon), caption, text, QMessageBox::Ok, parent_);
  box.exec();
}

Dialogs::Answer QtDialogs::Question(const QString &text, const QString &caption, Buttons buttons,
                                    Icon icon) {
  // Closing the box (Escape, the title bar's close button) gives the "don't" answer.
  QMessageBox::StandardButtons shown = QMessageBox::Ok;
  QMessageBox::StandardButton onClose = QMessageBox::Ok;
  switch (buttons) {
  case Buttons::YesNo:
    shown = QMessageBox::Yes | QMessageBox::No;
    onClose = QMessageBox::No;
    break;
  case Buttons::YesNoCancel:
    shown = QMessageBox::Yes | QMessageBox::No | QMessageBox::Cancel;
    onClose = QMessageBox::Cancel;
    break;
  case Buttons::Ok:
    break;
  }
  QMessageBox box(ToQt(icon), caption, text, shown, parent_);
  box.setEscapeButton(onClose);
  switch (box.exec()) {
  case QMessageBox::Yes:
    return Answer::Yes;
  case QMessageBox::No:
    return Answer::No;
  case QMessageBox::Ok:
    return Answer::Ok;
  default:
    return Answer::Cancel;
  }
}

QString QtDialogs::Input(const QString &caption, const QString &prompt, const QString &preset) {
  bool ok = false;
  const QString text =
      QInputDialog::getText(parent_, caption, prompt, QLineEdit::Normal, preset, &ok);
  return ok ? text : preset;
}

void QtDialogs::Error(const QString &text) {
  // The product's name is the title of the error box in every language.
  QMessageBox::critical(parent_, QGuiApplication::applicationName(), text);
}

int QtDialogs::Choose(const QString &text, const QString &caption, const QStringList &buttons,
                      int defaultButton, int escapeButton, Icon icon) {
  QMessageBox box(ToQt(icon), caption, text, QMessageBox::NoButton, parent_);
  QList<QPushButton *> pushed;
  for (const QString &words : buttons)
    pushed.append(box.addButton(words, QMessageBox::ActionRole));
  if (defaultButton >= 0 && defaultButton < pushed.size())
    box.setDefaultButton(pushed[defaultButton]);
  if (escapeButton >= 0 && escapeButton < pushed.size())
    box.setEscapeButton(pushed[escapeButton]);
  box.exec();
  const int index = int(pushed.indexOf(static_cast<QPushButton *>(box.clickedButton())));
  return index >= 0 ? index : escapeButton;
}

bool QtDialogs::Print(QPrinter &printer) {
  QPrintDialog dialog(&printer, parent_);
  // Reports are short plain text: no page range or selection to choose. Printing to a PDF file
  // stays, so a machine without a printer can still keep its goals on paper later.
  dialog.setOptions(QAbstractPrintDialog::PrintToFile | QAbstractPrintDialog::PrintShowPageSize |
                    QAbstractPrintDialog::PrintCollateCopies);
  return dialog.exec() == QDialog::Accepted;
}

namespace {

// The suffix a file type names: "md" of "Markdown document (*.md)".
QString SuffixOfType(const QString &type) {
  const qsizetype star = type.lastIndexOf(QStringLiteral("(*."));
  const qsizetype close = type.indexOf(u')', star);
  return star < 0 || close < 0 ? QString() : type.sliced(star + 3, close - star - 3);
}

// The dialog gives the name its final form before it closes, so the name the person sees and
// the one its overwrite question asks about are the file that will be written.
class SaveDialog : public QFileDialog {
public:
  SaveDialog(QWidget *parent, const QString &caption, const QString &suggested,
             const QStringList &types)
      : QFileDialog(parent, caption, suggested), types_(types) {}

  void accept() override {
    const QStringList files = selectedFiles();
    // A folder typed is one to open, not a name.
    if (!files.isEmpty() && !QFileInfo(files.constFirst()).isDir()) {
      const QString named =
          SaveChoiceForName(files.constFirst(), types_, int(types_.indexOf(selectedNameFilter())))
              .path;
      if (named != files.constFirst()) {
        // selectFile leaves a name field that has the keyboard as it is: free it first.
        if (QWidget *focused = focusWidget())
          focused->clearFocus();
        selectFile(named);
      }
    }
    QFileDialog::accept();
  }

private:
  QStringList types_;
};

} // namespace

Dialogs::SaveChoice SaveChoiceForName(const QString &path, const QStringList &types, int type) {
  if (path.isEmpty())
    return {};
  const QString suffix = QFileInfo(path).suffix();
  for (qsizetype t = 0; t < types.size(); ++t)
    if (!suffix.isEmpty() && suffix.compare(SuffixOfType(types[t]), Qt::CaseInsensitive) == 0)
      return {path, int(t)};
  type = qBound(0, type, int(types.size()) - 1);
  const QString added = SuffixOfType(types.value(type));
  if (added.isEmpty())
    return {path, type};
  // "plan." already ends with the dot.
  return {path.endsWith(u'.') ? path + added : path + u'.' + added, type};
}

Dialogs::SaveChoice QtDialogs::SaveFile(const QString &caption, const QString &suggested,
                                        const QStringList &types, int type) {
  SaveDialog dialog(parent_, caption, suggested, types);
  dialog.setAcceptMode(QFileDialog::AcceptSave);
  dialog.setFileMode(QFileDialog::AnyFile);
  dialog.setNameFilters(types);
  const QString first = types.value(type);
  dialog.selectNameFilter(first);
  // A name typed without a suffix takes the one of the type chosen at that moment.
  dialog.setDefaultSuffix(SuffixOfType(first));
  QObject::connect(&dialog, &QFileDialog::filterSelected, &dialog,
                   [&dialog](const QString &chosen) { dialog.setDefaultSuffix(SuffixOfType(chosen)); });
  if (dialog.exec() != QDialog::Accepted || dialog.selectedFiles().isEmpty())
    return {};
  // Decided again on what the dialog gives: a native dialog may not have asked this class.
  return SaveChoiceForName(dialog.selectedFiles().constFirst(), types,
                           int(qMax<qsizetype>(0, types.indexOf(dialog.selectedNameFilter()))));
}

} // namespace aimwright
