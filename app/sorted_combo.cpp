#include "app/sorted_combo.h"

#include <QComboBox>

namespace aimwright {

int InsertSorted(QComboBox *box, const QString &text) {
  // Binary search for the first entry that sorts after `text`; equal entries keep the order in
  // which they were added.
  int low = 0;
  int high = box->count();
  while (low < high) {
    const int mid = (low + high) / 2;
    const QString entry = box->itemText(mid);
    int order = QString::compare(entry, text, Qt::CaseInsensitive);
    if (order == 0)
      order = QString::compare(entry, text, Qt::CaseSensitive);
    if (order <= 0)
      low = mid + 1;
    else
      high = mid;
  }
  // Inserting may move the current entry; keep what is shown as it was.
  const int current = box->currentIndex();
  box->insertItem(low, text);
  if (current < 0)
    box->setCurrentIndex(-1);
  return low;
}

} // namespace aimwright
