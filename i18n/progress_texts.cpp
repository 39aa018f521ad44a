/*
 * Builds the words of the goal-progress view in the language a profile's code selects, and turns a
 * count of days to a target date into one of those words. ProgressTextsFor reads the code through
 * LanguageOfCode and returns a whole ProgressTexts at once; DaysLeftText then picks among that
 * set's day strings, so a caller fetches the texts once and reuses them for every goal row.
 */
#include "i18n/progress_texts.h"

#include "i18n/messages.h"

namespace aimwright {

// The strings are filled in the order of ProgressTexts' fields, so the three returns must list
// them in the same order, with seven column headers and two month-chart headers in the nested
// lists; a field added to the struct needs a string in each of the three.
ProgressTexts ProgressTextsFor(const QString &code) {
  // Any code other than exactly "E", "F" or "S" (for example "e", "EN" or an empty code) falls
  // back to English here, so this view always has words, unlike SelectText, which may show no box.
  switch (LanguageOfCode(code).value_or(Language::English)) {
  case Language::French:
    return {QStringLiteral("&Affichage"),
            QStringLiteral("&Progression"),
            QStringLiteral("Progression de %1"),
            QStringLiteral("Progression"),
            {QStringLiteral("Objectif"), QStringLiteral("Critères SMART"),
             QStringLiteral("Date cible"), QStringLiteral("Jours restants"),
             QStringLiteral("Idées"), QStringLiteral("Idées réalisées"),
             QStringLiteral("Tâches Critical 6 ouvertes")},
            QStringLiteral("Progression des objectifs"),
            QStringLiteral("%1 sur %2"),
            QStringLiteral("pas de date"),
            QStringLiteral("date illisible"),
            QStringLiteral("aujourd'hui"),
            QStringLiteral("1 jour restant"),
            QStringLiteral("%1 jours restants"),
            QStringLiteral("1 jour de retard"),
            QStringLiteral("%1 jours de retard"),
            QStringLiteral("Jours jusqu'à la date cible"),
            QStringLiteral("Jours"),
            QStringLiteral("%1 : %2."),
            QStringLiteral("Aucun objectif n'a de date cible."),
            QStringLiteral("Objectifs atteints par mois"),
            {QStringLiteral("Mois"), QStringLiteral("Atteints")},
            QStringLiteral("Aucun objectif atteint pour l'instant."),
            QStringLiteral("La vue de la progression ne peut pas être ouverte : %1"),
            QStringLiteral("Choisissez un usager pour voir la progression de ses objectifs."),
            QStringLiteral("Pas encore d'objectif : ceux que vous inscrivez dans la page Buts "
                           "s'affichent ici.")};
  case Language::Spanish:
    return {QStringLiteral("&Ver"),
            QStringLiteral("&Progreso"),
            QStringLiteral("Progreso de %1"),
            QStringLiteral("Progreso"),
            {QStringLiteral("Meta"), QStringLiteral("Criterios SMART"),
             QStringLiteral("Fecha objetivo"), QStringLiteral("Días restantes"),
             QStringLiteral("Ideas"), QStringLiteral("Ideas completadas"),
             QStringLiteral("Tareas Critical 6 abiertas")},
            QStringLiteral("Progreso de las metas"),
            QStringLiteral("%1 de %2"),
            QStringLiteral("sin fecha"),
            QStringLiteral("fecha ilegible"),
            QStringLiteral("hoy"),
            QStringLiteral("queda 1 día"),
            QStringLiteral("quedan %1 días"),
            QStringLiteral("1 día de retraso"),
            QStringLiteral("%1 días de retraso"),
            QStringLiteral("Días hasta la fecha objetivo"),
            QStringLiteral("Días"),
            QStringLiteral("%1: %2."),
            QStringLiteral("Ninguna meta tiene fecha objetivo."),
            QStringLiteral("Metas alcanzadas por mes"),
            {QStringLiteral("Mes"), QStringLiteral("Alcanzadas")},
            QStringLiteral("Todavía no se ha alcanzado ninguna meta."),
            QStringLiteral("La vista del progreso no se puede abrir: %1"),
            QStringLiteral("Elija un usuario para ver el progreso de sus metas."),
            QStringLiteral("Todavía no hay metas: las que escriba en la página Metas aparecen "
                           "aquí.")};
  // English only leaves the switch so that it shares the return below with every code
  // LanguageOfCode does not recognise.
  case Language::English:
    break;
  }
  return {QStringLiteral("&View"),
          QStringLiteral("&Progress"),
          QStringLiteral("Progress of %1"),
          QStringLiteral("Progress"),
          {QStringLiteral("Goal"), QStringLiteral("SMART marks"), QStringLiteral("Target date"),
           QStringLiteral("Days left"), QStringLiteral("Ideas"), QStringLiteral("Ideas completed"),
           QStringLiteral("Critical 6 tasks open")},
          QStringLiteral("Progress of the goals"),
          QStringLiteral("%1 of %2"),
          QStringLiteral("no date"),
          QStringLiteral("date not readable"),
          QStringLiteral("today"),
          QStringLiteral("1 day left"),
          QStringLiteral("%1 days left"),
          QStringLiteral("1 day overdue"),
          QStringLiteral("%1 days overdue"),
          QStringLiteral("Days to the target date"),
          QStringLiteral("Days"),
          QStringLiteral("%1: %2."),
          QStringLiteral("No goal has a target date."),
          QStringLiteral("Goals achieved per month"),
          {QStringLiteral("Month"), QStringLiteral("Achieved")},
          QStringLiteral("No goal achieved yet."),
          QStringLiteral("The progress view cannot be opened: %1"),
          QStringLiteral("Choose a user to see the progress of their goals."),
          QStringLiteral("No goals yet: the goals you enter on the Goals page show here.")};
}

// Checks run in a fixed order: no value gives the no-date text, zero gives "today", plus or minus
// one gives the singular forms, and any other count gives a plural form. For example, 5 gives "5
// days left" and -3 gives "3 days overdue".
QString DaysLeftText(const ProgressTexts &texts, std::optional<qint64> daysLeft) {
  if (!daysLeft)
    return texts.noDate;
  const qint64 days = *daysLeft;
  if (days == 0)
    return texts.today;
  if (days == 1)
    return texts.dayLeft;
  if (days == -1)
    return texts.dayOverdue;
  // An overdue count is negated before it fills %1, so the overdue words always show a positive
  // number; -12 becomes "12 days overdue".
  return days > 0 ? texts.daysLeft.arg(days) : texts.daysOverdue.arg(-days);
}

} // namespace aimwright
