#include "ui/sorted_combo.h"

#include <QComboBox>

#include "profile/name_collation.h"

namespace aimwright {

int CompareAsPeopleSort(const QString &a, const QString &b) {
  return CompareNames(NameCollator(), a, b);
}

int InsertSorted(QComboBox *box, const QString &text) {
  // Binary search for the first entry that sorts after `text`; equal entries keep the order in
  // which they were added.
  const QCollator collator = NameCollator();
  int low = 0;
  int high = box->count();
  while (low < high) {
    const int mid = (low + high) / 2;
    if (CompareNames(collator, box->itemText(mid), text) <= 0)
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
