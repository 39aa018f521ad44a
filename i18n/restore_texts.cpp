/*
 * Picks the restore dialog's words and date locale for a language code, and formats backup times
 * with that locale. RestoreTextsFor fills a RestoreTexts by position, so each list below must keep
 * the order of the struct's fields: sixteen strings, then the locale. BackupTimeText reads only
 * the locale from what RestoreTextsFor returned, so one language choice decides both the captions
 * and how times are written.
 */
#include "i18n/restore_texts.h"

#include <QDateTime>

#include "i18n/messages.h"

namespace aimwright {

RestoreTexts RestoreTextsFor(const QString &code) {
  // A code that names no language gives an empty optional, which value_or turns into English.
  const std::optional<Language> language = LanguageOfCode(code);
  switch (language.value_or(Language::English)) {
  case Language::French:
    return {
        QStringLiteral("&Restaurer une sauvegarde..."),
        QStringLiteral("Restaurer une sauvegarde"),
        QStringLiteral("&Copies du profil de %1, la plus récente en premier :"),
        QStringLiteral("Aucun usager n'est choisi : choisissez un usager pour voir ses copies."),
        QStringLiteral("Date et heure"),
        QStringLiteral("Buts"),
        QStringLiteral("Lignes"),
        QStringLiteral("&Buts de cette copie :"),
        QStringLiteral("&Restaurer cette copie"),
        QStringLiteral("&Usagers effacés (gardés 30 jours) :"),
        QStringLiteral("Usager"),
        QStringLiteral("Effacé le"),
        QStringLiteral("Copies"),
        QStringLiteral("&Faire revenir cet usager"),
        QStringLiteral("&Effacer ces sauvegardes maintenant"),
        QStringLiteral("Fermer"),
        QLocale(QLocale::French, QLocale::France)};
  case Language::Spanish:
    return {QStringLiteral("&Restaurar una copia..."),
            QStringLiteral("Restaurar una copia"),
            QStringLiteral("&Copias del perfil de %1, la más reciente primero:"),
            QStringLiteral("No hay ningún usuario elegido: elija un usuario para ver sus copias."),
            QStringLiteral("Fecha y hora"),
            QStringLiteral("Metas"),
            QStringLiteral("Líneas"),
            QStringLiteral("&Metas de esta copia:"),
            QStringLiteral("&Restaurar esta copia"),
            QStringLiteral("&Usuarios borrados (se guardan 30 días):"),
            QStringLiteral("Usuario"),
            QStringLiteral("Borrado el"),
            QStringLiteral("Copias"),
            QStringLiteral("Recuperar &este usuario"),
            QStringLiteral("&Borrar estas copias ahora"),
            QStringLiteral("Cerrar"),
            QLocale(QLocale::Spanish, QLocale::Spain)};
  // English breaks out to the list after the switch, so the English words are also what a code
  // with no language gets.
  case Language::English:
    break;
  }
  // Only the day and month names come from this locale; the order of the parts is fixed by the
  // pattern in BackupTimeText.
  return {QStringLiteral("&Restore from a Backup..."),
          QStringLiteral("Restore from a Backup"),
          QStringLiteral("&Copies of the profile of %1, newest first:"),
          QStringLiteral("No user is chosen: choose a user to see their copies."),
          QStringLiteral("Date and time"),
          QStringLiteral("Goals"),
          QStringLiteral("Lines"),
          QStringLiteral("&Goals in this copy:"),
          QStringLiteral("&Restore this copy"),
          QStringLiteral("&Deleted users (kept for 30 days):"),
          QStringLiteral("User"),
          QStringLiteral("Deleted on"),
          QStringLiteral("Copies"),
          QStringLiteral("&Bring back this user"),
          QStringLiteral("Delete these backups &now"),
          QStringLiteral("Close"),
          QLocale(QLocale::English, QLocale::UnitedKingdom)};
}

QString BackupTimeText(const RestoreTexts &texts, const QDateTime &when) {
  // Abbreviated weekday and month names in the texts' language, then a 24-hour time to the second;
  // the pattern is the same for every language.
  return texts.locale.toString(when, QStringLiteral("ddd d MMM yyyy, HH:mm:ss"));
}

} // namespace aimwright
