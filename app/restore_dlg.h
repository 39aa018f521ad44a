#pragma once

#include <QDateTime>
#include <QDialog>
#include <QList>
#include <QStringList>

#include "i18n/restore_texts.h"
#include "session/profile_session.h"

class QLabel;
class QListWidget;
class QPushButton;
class QTreeWidget;

namespace aimwright {

// File, "Restore from a Backup": the chosen user's dated copies, newest first, with the goals
// and lines each holds and the goals' names of the selected one; and the users deleted within
// the last 30 days. The dialog only shows and asks: the window does the restoring.
class RestoreDlg : public QDialog {
  Q_OBJECT

public:
  struct CopyRow {
    BackupCopy copy;
    qsizetype goals = -1; // -1: the copy could not be read
    qsizetype lines = -1;
    QStringList goalNames;
  };
  struct DeletedRow {
    DeletedUser deleted;
    qsizetype copies = 0;
  };

  // `user` empty: no user is chosen, and only the deleted users are offered.
  RestoreDlg(const QString &languageCode, const QString &dataDir, const QString &user,
             const QDateTime &now, QWidget *parent);

  const QList<CopyRow> &Copies() const { return copies_; }
  const QList<DeletedRow> &Deleted() const { return deleted_; }
  // Reads the folder again (after a deletion).
  void Reload();

signals:
  void restoreCopy(const aimwright::BackupCopy &copy);
  void bringBackUser(const aimwright::DeletedUser &deleted);
  void deleteBackups(const aimwright::DeletedUser &deleted);

private:
  void FillCopies();
  void FillDeleted();
  void CopyListChange();
  void DeletedListChange();

  RestoreTexts texts_;
  QString dataDir_;
  QString user_;
  QDateTime now_;
  QList<CopyRow> copies_;
  QList<DeletedRow> deleted_;

  QLabel *CopiesLbl = nullptr;
  QTreeWidget *CopyList = nullptr;
  QLabel *GoalNamesLbl = nullptr;
  QListWidget *GoalNames = nullptr;
  QPushButton *RestoreBtn = nullptr;
  QLabel *DeletedLbl = nullptr;
  QTreeWidget *DeletedList = nullptr;
  QPushButton *BringBackBtn = nullptr;
  QPushButton *DeleteNowBtn = nullptr;
  QPushButton *CloseBtn = nullptr;
};

} // namespace aimwright
