/*
 * Gives the export command's menu text, save dialog title, file types and refusal messages in the
 * language of a code. The code goes through LanguageOfCode, and a code that names no language is
 * treated as English, so a full set always comes back.
 */
#include "i18n/export_texts.h"

#include "i18n/messages.h"

namespace aimwright {

ExportTexts ExportTextsFor(const QString &code) {
  // Each return fills ExportTexts in the order its fields are declared, so the struct and every
  // language's list must stay in step. English breaks out of the switch so that it shares the
  // final return with codes that name no language.
  switch (LanguageOfCode(code).value_or(Language::English)) {
  case Language::French:
    // The three file types follow the order of the export formats, and the type picked in the
    // dialog selects a format by its position. Every language must therefore list them in the same
    // order.
    return {QStringLiteral("&Exporter..."),
            QStringLiteral("Exporter le profil de %1"),
            {QStringLiteral("Document Markdown (*.md)"), QStringLiteral("Tableau CSV (*.csv)"),
             QStringLiteral("Calendrier iCalendar, dates cibles (*.ics)")},
            QStringLiteral("Choisissez d'abord un usager : c'est son profil qui est exporté."),
            QStringLiteral("C'est un fichier d'un dossier de données d'Aimwright (un profil, "
                           "une copie de sauvegarde, un verrou ou les réglages) : choisissez un "
                           "autre nom."),
            QStringLiteral("C'est un fichier de profil existant (*.gol) : un export ne le "
                           "remplace jamais. Choisissez un autre nom.")};
  case Language::Spanish:
    return {QStringLiteral("&Exportar..."),
            QStringLiteral("Exportar el perfil de %1"),
            {QStringLiteral("Documento Markdown (*.md)"), QStringLiteral("Tabla CSV (*.csv)"),
             QStringLiteral("Calendario iCalendar, fechas objetivo (*.ics)")},
            QStringLiteral("Elija primero un usuario: se exporta su perfil."),
            QStringLiteral("Es un archivo de una carpeta de datos de Aimwright (un perfil, "
                           "una copia de seguridad, un bloqueo o la configuración): elija otro "
                           "nombre."),
            QStringLiteral("Es un archivo de perfil existente (*.gol): una exportación nunca "
                           "lo reemplaza. Elija otro nombre.")};
  case Language::English:
    break;
  }
  return {QStringLiteral("&Export..."),
          QStringLiteral("Export the profile of %1"),
          {QStringLiteral("Markdown document (*.md)"), QStringLiteral("CSV table (*.csv)"),
           QStringLiteral("iCalendar, target dates (*.ics)")},
          QStringLiteral("Choose a user first: their profile is what is exported."),
          QStringLiteral("This is one of Aimwright's own files in a data folder (a profile, a "
                         "backup copy, a lock or the settings): choose another name."),
          QStringLiteral("This is an existing profile file (*.gol): an export never replaces "
                         "one. Choose another name.")};
}

} // namespace aimwright
