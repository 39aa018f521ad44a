#include "i18n/export_texts.h"

#include "i18n/messages.h"

namespace aimwright {

ExportTexts ExportTextsFor(const QString &code) {
  switch (LanguageOfCode(code).value_or(Language::English)) {
  case Language::French:
    return {QStringLiteral("&Exporter..."),
            QStringLiteral("Exporter le profil de %1"),
            {QStringLiteral("Document Markdown (*.md)"), QStringLiteral("Tableau CSV (*.csv)"),
             QStringLiteral("Calendrier iCalendar, dates cibles (*.ics)")},
            QStringLiteral("Choisissez d'abord un usager : c'est son profil qui est exporté."),
            QStringLiteral("C'est un fichier d'Aimwright (un profil ou les réglages) : "
                           "choisissez un autre nom.")};
  case Language::Spanish:
    return {QStringLiteral("&Exportar..."),
            QStringLiteral("Exportar el perfil de %1"),
            {QStringLiteral("Documento Markdown (*.md)"), QStringLiteral("Tabla CSV (*.csv)"),
             QStringLiteral("Calendario iCalendar, fechas objetivo (*.ics)")},
            QStringLiteral("Elija primero un usuario: se exporta su perfil."),
            QStringLiteral("Es un archivo de Aimwright (un perfil o la configuración): "
                           "elija otro nombre.")};
  case Language::English:
    break;
  }
  return {QStringLiteral("&Export..."),
          QStringLiteral("Export the profile of %1"),
          {QStringLiteral("Markdown document (*.md)"), QStringLiteral("CSV table (*.csv)"),
           QStringLiteral("iCalendar, target dates (*.ics)")},
          QStringLiteral("Choose a user first: their profile is what is exported."),
          QStringLiteral("This is one of Aimwright's own files (a profile or the settings): "
                         "choose another name.")};
}

} // namespace aimwright
