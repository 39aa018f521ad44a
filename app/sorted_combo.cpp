#include "app/sorted_combo.h"

#include <QCollator>
#include <QComboBox>

namespace aimwright {

int CompareAsPeopleSort(const QString &a, const QString &b) {
  // The system's rules for its language: "Élodie" next to "Elias", not after "Zoe". Letter case
  // decides only between names that are otherwise equal, and the code order only after that,
  // so the order is total and the same on every run.
  static const QCollator collator = [] {
    QCollator c;
    c.setCaseSensitivity(Qt::CaseInsensitive);
    c.setNumericMode(true);
    return c;
  }();
  int order = collator.compare(a, b);
  if (order == 0)
    order = QString::compare(a, b, Qt::CaseInsensitive);
  if (order == 0)
    order = QString::compare(a, b, Qt::CaseSensitive);
  return order;
}

int InsertSorted(QComboBox *box, const QString &text) {
  // Binary search for the first entry that sorts after `text`; equal entries keep the order in
  // which they were added.
  int low = 0;
  int high = box->count();
  while (low < high) {
    const int mid = (low + high) / 2;
    if (CompareAsPeopleSort(box->itemText(mid), text) <= 0)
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
