#include "profile/name_collation.h"

#include <QLocale>

namespace aimwright {

QCollator NameCollator() {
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

int CompareNames(const QCollator &collator, const QString &a, const QString &b) {
  // Letter case decides only between names that are otherwise equal, and the code order only
  // after that, so the order is total and the same on every run.
  int order = collator.compare(a, b);
  if (order == 0)
    order = QString::compare(a, b, Qt::CaseInsensitive);
  if (order == 0)
    order = QString::compare(a, b, Qt::CaseSensitive);
  return order;
}

} // namespace aimwright
