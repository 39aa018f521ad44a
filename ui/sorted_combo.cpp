#include "ui/sorted_combo.h"

#include <QCollator>
#include <QComboBox>
#include <QLocale>

namespace aimwright {

namespace {

QCollator PeoplesCollator() {
  // The rules of the user's language: "Élodie" next to "Elias", not after "Zoe". A system
  // without a language (the C locale) would sort by character code; it gets the common rules.
  QLocale locale;
  if (locale.language() == QLocale::C)
    locale = QLocale(QLocale::English, QLocale::UnitedStates);
  QCollator collator(locale);
  collator.setCaseSensitivity(Qt::CaseInsensitive);
  collator.setNumericMode(true);
  return collator;
}

int Compare(const QCollator &collator, const QString &a, const QString &b) {
  // Letter case decides only between names that are otherwise equal, and the code order only
  // after that, so the order is total and the same on every run.
  int order = collator.compare(a, b);
  if (order == 0)
    order = QString::compare(a, b, Qt::CaseInsensitive);
  if (order == 0)
    order = QString::compare(a, b, Qt::CaseSensitive);
  return order;
}

} // namespace

int CompareAsPeopleSort(const QString &a, const QString &b) {
  return Compare(PeoplesCollator(), a, b);
}

int InsertSorted(QComboBox *box, const QString &text) {
  // Binary search for the first entry that sorts after `text`; equal entries keep the order in
  // which they were added.
  const QCollator collator = PeoplesCollator();
  int low = 0;
  int high = box->count();
  while (low < high) {
    const int mid = (low + high) / 2;
    if (Compare(collator, box->itemText(mid), text) <= 0)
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
