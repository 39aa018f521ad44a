#pragma once

#include <QWidget>

#include "ui/app_context.h"

class QListWidget;

namespace aimwright {

// The Completed Goals page: one row per achievement ("[O][G]" line), oldest first. It only reads
// the store: the rows are built when the page is shown and dropped when it is hidden.
class CompletedGoalsPage : public QWidget {
  Q_OBJECT

public:
  CompletedGoalsPage(AppContext &ctx, QWidget *parent = nullptr);

  void TabSheet7Show();
  void TabSheet7Hide();

  // The rows as shown, top to bottom.
  QStringList Rows() const;

private:
  AppContext &ctx_;
  QListWidget *DoneListBox = nullptr;
};

} // namespace aimwright
