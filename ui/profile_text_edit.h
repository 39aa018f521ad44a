#pragma once

#include <QPlainTextEdit>

#include <functional>

namespace aimwright {

struct AppContext;

// A multi-line text whose every line becomes a profile line. Characters the file could not
// store are refused where they are typed, pasted or dropped, with a message; nothing is ever
// changed silently on its way to the file. Also reports mouse clicks, for pages whose text
// needs an active goal.
class ProfileTextEdit : public QPlainTextEdit {
  Q_OBJECT

public:
  ProfileTextEdit(AppContext &ctx, QWidget *parent = nullptr);

  // The text as lines, top to bottom; an empty text has no lines, and a line break at the very
  // end adds none.
  QStringList Lines() const;
  // Puts `lines` above what the field holds.
  void InsertLinesAbove(const QStringList &lines);
  // Puts `lines` below what the field holds.
  void AppendLines(const QStringList &lines);
  // Whether the text differs from what it was when lines were last put in (a page shown).
  bool ChangedSinceTaken() const { return toPlainText() != taken_; }
  // For a text that belongs to the active goal: `mayEdit` runs whenever the field is reached
  // (focus by any means, a drop) and, when it returns false, nothing is taken. It is the page's
  // active-goal check, which sends the person back to the Goals page.
  void SetEditGate(std::function<bool()> mayEdit) { gate_ = std::move(mayEdit); }

signals:
  void clicked();

protected:
  void keyPressEvent(QKeyEvent *e) override;
  void inputMethodEvent(QInputMethodEvent *e) override;
  bool canInsertFromMimeData(const QMimeData *source) const override;
  void insertFromMimeData(const QMimeData *source) override;
  void mouseReleaseEvent(QMouseEvent *e) override;
  void focusInEvent(QFocusEvent *e) override;
  bool focusNextPrevChild(bool next) override;

private:
  QString taken_;
  // True when `text` can go in; otherwise tells the user and returns false.
  bool Accept(const QString &text);

  // Runs the gate once; true when the field may be edited.
  bool PassGate();

  AppContext &ctx_;
  std::function<bool()> gate_;
  bool inGate_ = false;
};

} // namespace aimwright
