/*
 * Shows two lists, each kept beside a parallel list of rows: the loaded user's backup copies
 * (copies_, with goal and line counts and the current copy's goal names) and the deleted users
 * (deleted_, with when they were deleted and how many copies they have). Each tree row's index is
 * its index in copies_ or deleted_, so the buttons look up the current row there. The buttons
 * change nothing themselves: they emit restoreCopy, bringBackUser or deleteBackups with that row's
 * copy or user, and the receiver acts. After deleting backups, the receiver calls Reload to read
 * both lists again.
 */
#include "app/restore_dlg.h"

#include <QFileInfo>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QListWidget>
#include <QPushButton>
#include <QTreeWidget>
#include <QVBoxLayout>

#include "i18n/spoken_words.h"
#include "profile/profile_store.h"

namespace aimwright {

namespace {

// The first column stretches to take whatever width the others leave, and the others fit their
// contents. Rows are flat, so no root decoration is drawn.
QTreeWidget *MakeTable(const QString &name, const QStringList &columns, QWidget *parent) {
  auto *table = new QTreeWidget(parent);
  table->setObjectName(name);
  table->setRootIsDecorated(false);
  table->setUniformRowHeights(true);
  table->setAllColumnsShowFocus(true);
  table->setSelectionMode(QAbstractItemView::SingleSelection);
  table->setHeaderLabels(columns);
  table->header()->setStretchLastSection(false);
  table->header()->setSectionResizeMode(0, QHeaderView::Stretch);
  for (int c = 1; c < columns.size(); ++c)
    table->header()->setSectionResizeMode(c, QHeaderView::ResizeToContents);
  return table;
}

QLabel *MakeLabel(const QString &name, const QString &text, QWidget *buddy, QWidget *parent) {
  auto *label = new QLabel(text, parent);
  label->setObjectName(name);
  label->setBuddy(buddy);
  label->setWordWrap(true);
  // The list gets its accessible name from the label's own text, so a screen reader names the list
  // as the label does.
  buddy->setAccessibleName(SpokenCaption(text));
  return label;
}

QPushButton *MakeButton(const QString &name, const QString &text, QWidget *parent) {
  auto *button = new QPushButton(text, parent);
  button->setObjectName(name);
  // No button becomes the dialog's default when it takes focus, so Enter does not press Restore,
  // Bring Back or Delete.
  button->setAutoDefault(false);
  return button;
}

// A number for a table cell; "?" for a copy that could not be read.
QString Count(qsizetype n) {
  return n < 0 ? QStringLiteral("?") : QString::number(n);
}

} // namespace

RestoreDlg::RestoreDlg(const QString &languageCode, const QString &dataDir, const QString &user,
                       const QDateTime &now, QWidget *parent)
    : QDialog(parent), texts_(RestoreTextsFor(languageCode)), dataDir_(dataDir), user_(user),
      now_(now) {
  setObjectName(QStringLiteral("RestoreDlg"));
  setWindowTitle(texts_.caption);
  setLocale(texts_.locale);

  CopyList = MakeTable(QStringLiteral("CopyList"),
                       {texts_.whenColumn, texts_.goalsColumn, texts_.linesColumn}, this);
  CopiesLbl =
      MakeLabel(QStringLiteral("CopiesLbl"),
                user_.isEmpty() ? texts_.noUser : texts_.copiesOf.arg(user_), CopyList, this);
  GoalNames = new QListWidget(this);
  GoalNames->setObjectName(QStringLiteral("GoalNames"));
  GoalNames->setSelectionMode(QAbstractItemView::NoSelection);
  GoalNamesLbl = MakeLabel(QStringLiteral("GoalNamesLbl"), texts_.goalNames, GoalNames, this);
  RestoreBtn = MakeButton(QStringLiteral("RestoreBtn"), texts_.restore, this);

  DeletedList = MakeTable(QStringLiteral("DeletedList"),
                          {texts_.userColumn, texts_.deletedColumn, texts_.copiesColumn}, this);
  DeletedLbl = MakeLabel(QStringLiteral("DeletedLbl"), texts_.deletedUsers, DeletedList, this);
  BringBackBtn = MakeButton(QStringLiteral("BringBackBtn"), texts_.bringBack, this);
  DeleteNowBtn = MakeButton(QStringLiteral("DeleteNowBtn"), texts_.deleteNow, this);
  CloseBtn = MakeButton(QStringLiteral("CloseBtn"), texts_.close, this);

  auto *copies = new QHBoxLayout;
  auto *copyColumn = new QVBoxLayout;
  copyColumn->addWidget(CopiesLbl);
  copyColumn->addWidget(CopyList);
  auto *goalColumn = new QVBoxLayout;
  goalColumn->addWidget(GoalNamesLbl);
  goalColumn->addWidget(GoalNames);
  copies->addLayout(copyColumn, 3);
  copies->addLayout(goalColumn, 2);
  auto *restoreRow = new QHBoxLayout;
  restoreRow->addStretch();
  restoreRow->addWidget(RestoreBtn);
  auto *deletedRow = new QHBoxLayout;
  deletedRow->addStretch();
  deletedRow->addWidget(BringBackBtn);
  deletedRow->addWidget(DeleteNowBtn);
  auto *closeRow = new QHBoxLayout;
  closeRow->addStretch();
  closeRow->addWidget(CloseBtn);
  auto *all = new QVBoxLayout(this);
  all->addLayout(copies, 3);
  all->addLayout(restoreRow);
  all->addSpacing(8);
  all->addWidget(DeletedLbl);
  all->addWidget(DeletedList, 2);
  all->addLayout(deletedRow);
  all->addLayout(closeRow);

  connect(CopyList, &QTreeWidget::currentItemChanged, this, &RestoreDlg::CopyListChange);
  connect(DeletedList, &QTreeWidget::currentItemChanged, this, &RestoreDlg::DeletedListChange);
  connect(RestoreBtn, &QPushButton::clicked, this, [this] {
    const int row = CopyList->currentIndex().row();
    // This checks the row again even though CopyListChange disables the button. A copy whose lines
    // could not be read (lines < 0) is never emitted.
    if (row >= 0 && row < copies_.size() && copies_[row].lines >= 0)
      emit restoreCopy(copies_[row].copy);
  });
  connect(BringBackBtn, &QPushButton::clicked, this, [this] {
    const int row = DeletedList->currentIndex().row();
    if (row >= 0 && row < deleted_.size())
      emit bringBackUser(deleted_[row].deleted);
  });
  connect(DeleteNowBtn, &QPushButton::clicked, this, [this] {
    const int row = DeletedList->currentIndex().row();
    if (row >= 0 && row < deleted_.size())
      emit deleteBackups(deleted_[row].deleted);
  });
  connect(CloseBtn, &QPushButton::clicked, this, &QDialog::reject);

  // Filled after the connections are made, so the selection handlers set the goal names and the
  // buttons' enabled state from the start.
  Reload();
  resize(720, 560);
}

void RestoreDlg::Reload() {
  FillCopies();
  FillDeleted();
}

void RestoreDlg::FillCopies() {
  copies_.clear();
  CopyList->clear();
  if (!user_.isEmpty()) {
    // Copies are looked up by the profile's file name: for the user "Ann", backups of "Ann.gol".
    for (const BackupCopy &copy : ListBackups(dataDir_, user_ + QStringLiteral(".gol"))) {
      CopyRow row;
      row.copy = copy;
      const std::optional<QStringList> lines = ReadBackupLines(copy.path);
      // An unreadable copy keeps the row's starting counts and gets no goal names, and it still
      // gets a row so it can be seen.
      if (lines) {
        row.lines = lines->size();
        row.goals = 0;
        for (const QString &line : *lines) {
          if (HasTag(line, Tag::G)) {
            ++row.goals;
            // mid(3) drops the line's first three characters and keeps the rest as the goal's
            // name.
            row.goalNames << line.mid(3);
          }
        }
      }
      copies_.append(row);
      auto *item = new QTreeWidgetItem(
          CopyList, {BackupTimeText(texts_, copy.taken), Count(row.goals), Count(row.lines)});
      item->setTextAlignment(1, Qt::AlignRight | Qt::AlignVCenter);
      item->setTextAlignment(2, Qt::AlignRight | Qt::AlignVCenter);
    }
  }
  CopyList->setEnabled(!copies_.isEmpty());
  // With no copies, no item is made current and the list is disabled.
  if (!copies_.isEmpty())
    CopyList->setCurrentItem(CopyList->topLevelItem(0));
  // Called directly because setCurrentItem signals only when the current item changes. After a
  // clear into an empty list, or when the current item stays the same, nothing would reset the
  // goal names and the Restore button.
  CopyListChange();
}

void RestoreDlg::FillDeleted() {
  // The row chosen stays chosen when the list is read again.
  const int current = DeletedList->currentIndex().row();
  // The choice is remembered by folder rather than by row, since rows move when a user's backups
  // are deleted. For example, a user at row 2 is found again at row 1 once the user above is gone.
  const QString chosen =
      current >= 0 && current < deleted_.size() ? deleted_[current].deleted.folder : QString();
  deleted_.clear();
  DeletedList->clear();
  // Each deleted user's copies are counted once here, for the third column.
  for (const DeletedUser &deleted : ListDeletedUsers(dataDir_, now_)) {
    DeletedRow row{deleted, DeletedUserCopies(deleted).size()};
    deleted_.append(row);
    new QTreeWidgetItem(DeletedList, {deleted.user, BackupTimeText(texts_, deleted.deleted),
                                      QString::number(row.copies)});
  }
  DeletedList->setEnabled(!deleted_.isEmpty());
  // If the remembered folder is gone, or nothing was chosen, the first row becomes current.
  int row = 0;
  for (int i = 0; i < deleted_.size(); ++i) {
    if (deleted_[i].deleted.folder == chosen)
      row = i;
  }
  if (!deleted_.isEmpty())
    DeletedList->setCurrentItem(DeletedList->topLevelItem(row));
  // Called directly for the same reason as in FillCopies, so the two buttons follow whether any
  // row is chosen.
  DeletedListChange();
}

void RestoreDlg::CopyListChange() {
  GoalNames->clear();
  const int row = CopyList->currentIndex().row();
  // A row counts only if it is in range and its copy was read. The goal names and the Restore
  // button both follow this test.
  const bool readable = row >= 0 && row < copies_.size() && copies_[row].lines >= 0;
  if (readable)
    GoalNames->addItems(copies_[row].goalNames);
  RestoreBtn->setEnabled(readable);
}

void RestoreDlg::DeletedListChange() {
  const int row = DeletedList->currentIndex().row();
  const bool chosen = row >= 0 && row < deleted_.size();
  BringBackBtn->setEnabled(chosen);
  DeleteNowBtn->setEnabled(chosen);
}

} // namespace aimwright
