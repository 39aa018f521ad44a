#pragma once

#include <QListWidget>

#include <functional>

namespace aimwright {

// One list of the Goals page's rows. It tells a choice the person made with the keyboard from
// a current row the focus set, and only while it has the keyboard focus does it tell a screen
// reader about its selection: the program keeps the eight lists' selections in step, and the
// seven lists the person is not in must stay quiet.
class RowList : public QListWidget {
  Q_OBJECT

public:
  using QListWidget::QListWidget;
  // Called with the row a key press made current and selected.
  std::function<void(int row)> chosenByKey;

protected:
  void keyPressEvent(QKeyEvent *e) override;
  void selectionChanged(const QItemSelection &selected, const QItemSelection &deselected) override;
  void currentChanged(const QModelIndex &current, const QModelIndex &previous) override;
};

// A list of tick boxes: every row is a check box to assistive technology, named by the mark and
// the row's subject ("Specific, Run a marathon"; the row's text alone when the mark is empty),
// with its checked state, a toggle action, and an announcement when it changes.
class MarkColumn : public RowList {
  Q_OBJECT

public:
  // `mark` is the spoken name of the column's mark ("Specific"), or empty.
  MarkColumn(const QString &mark, QWidget *parent = nullptr);
  ~MarkColumn() override;

  const QString &Mark() const { return mark_; }
  // The mark in other words (a language switch): the column and its rows are named anew, and a
  // screen reader that keeps names is told.
  void SetMark(const QString &mark);
  // What a screen reader calls the check box of `row`.
  QString CellName(int row) const;

  // Makes the accessibility layer give this class its own interface.
  static void InstallAccessibility();

private:
  void ForgetCells();
  void AnnounceToggle(QListWidgetItem *item);

  QString mark_;
};

} // namespace aimwright
