#include "pages/completed/completed_page.h"

#include <QListWidget>

#include "profile/goal_changes.h"
#include "ui/mark_column.h"
#include "ui/text_scale.h"

namespace aimwright {

CompletedGoalsPage::CompletedGoalsPage(AppContext &ctx, QWidget *parent)
    : QWidget(parent), ctx_(ctx) {
  // A row list tells a screen reader of its current row only while it has the keyboard, so
  // filling it as the page is shown does not pull the listener off the tabs.
  DoneListBox = new RowList(this);
  DoneListBox->setObjectName(QStringLiteral("DoneListBox"));
  // The page has no caption of its own: the list says what it holds.
  DoneListBox->setAccessibleName(QStringLiteral("Completed Goals"));
  DoneListBox->setSelectionMode(QAbstractItemView::SingleSelection);
  DoneListBox->setUniformItemSizes(true);
  DoneListBox->setGeometry(8, 8, 664, 340);
  // Read-only: a row can be reached and read, never edited.
  DoneListBox->setEditTriggers(QAbstractItemView::NoEditTriggers);

  ScaleChildGeometry(this, ctx_.textScale);
}

void CompletedGoalsPage::TabSheet7Show() {
  DoneListBox->clear();
  DoneListBox->addItems(CompletedGoalTexts(ctx_.Store()));
  if (DoneListBox->count() > 0)
    DoneListBox->setCurrentRow(0, QItemSelectionModel::NoUpdate);
}

void CompletedGoalsPage::TabSheet7Hide() {
  DoneListBox->clear();
}

QStringList CompletedGoalsPage::Rows() const {
  QStringList rows;
  for (int i = 0; i < DoneListBox->count(); ++i)
    rows.append(DoneListBox->item(i)->text());
  return rows;
}

} // namespace aimwright
