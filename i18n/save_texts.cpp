/*
 * Gives the held-back-saves status line in the language of a code, with %1 left for the caller to
 * fill with the user.
 */
#include "i18n/save_texts.h"

#include "i18n/messages.h"

namespace aimwright {

QString SavesHeldBackText(const QString &code) {
  // French and Spanish return their own line; English and any code with no language fall through
  // to the English one.
  switch (LanguageOfCode(code).value_or(Language::English)) {
  case Language::French:
    return QStringLiteral("Non enregistré : le profil de %1 a été modifié sur le disque. Vos "
                          "modifications restent dans cette fenêtre ; la question revient à la "
                          "prochaine modification.");
  case Language::Spanish:
    return QStringLiteral("Sin guardar: el perfil de %1 ha cambiado en el disco. Sus cambios "
                          "siguen en esta ventana; la pregunta vuelve con el próximo cambio.");
  case Language::English:
    break;
  }
  return QStringLiteral("Not saved: the profile of %1 was changed on disk. Your changes stay in "
                        "this window; the question comes back at the next change.");
}

} // namespace aimwright
