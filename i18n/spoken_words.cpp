/*
 * Holds the spoken names and key hints for each language and turns a visible caption into a spoken
 * name. SpokenWordsFor builds three constant sets once and hands back references to them;
 * SpokenCaption strips the marks a caption carries for keyboard access.
 */
#include "i18n/spoken_words.h"

namespace aimwright {

using namespace Qt::StringLiterals;

const SpokenWords &SpokenWordsFor(const QString &code) {
  // Function-local statics are built on the first call and live to the end of the program, so the
  // returned reference stays usable.
  static const SpokenWords english{
      u"Alt+U or Alt+Down opens the list of users"_s,
      u"Alt+Down opens the list of sessions"_s,
      u"Pages"_s,
      u"Ctrl+Tab: next page. Ctrl+Shift+Tab: previous page"_s,
      {u"Specific"_s, u"Measurable"_s, u"Accountable"_s, u"Realistic"_s, u"Timed"_s, u"All"_s},
      u"%1 help"_s,
      u"Space or Enter opens or closes the help on this criterion"_s,
      u"SMART help"_s,
      u"Target date calendar"_s,
      u"Success Story"_s,
      u"Aimwright logo"_s,
      u"Link"_s,
      {u"Move Idea Up"_s, u"Move Idea Down"_s, u"Edit Idea"_s, u"Delete Idea"_s}};
  static const SpokenWords french{
      u"Alt+U ou Alt+Bas ouvre la liste des usagers"_s,
      u"Alt+Bas ouvre la liste des sessions"_s,
      u"Écrans"_s,
      u"Ctrl+Tab : écran suivant. Ctrl+Maj+Tab : écran précédent"_s,
      {u"Spécifique"_s, u"Mesurable"_s, u"Responsable"_s, u"Réaliste"_s, u"Temps"_s, u"Tous"_s},
      u"Aide : %1"_s,
      u"Espace ou Entrée ouvre ou ferme l'aide sur ce critère"_s,
      u"Aide SMART"_s,
      u"Calendrier de la date limite"_s,
      u"Votre succès"_s,
      u"Logo d'Aimwright"_s,
      u"Lien"_s,
      {u"Monter l'idée"_s, u"Descendre l'idée"_s, u"Modifier l'idée"_s, u"Effacer l'idée"_s}};
  static const SpokenWords spanish{
      u"Alt+U o Alt+Abajo abre la lista de usuarios"_s,
      u"Alt+Abajo abre la lista de sesiones"_s,
      u"Páginas"_s,
      u"Ctrl+Tab: página siguiente. Ctrl+Mayús+Tab: página anterior"_s,
      {u"Específico"_s, u"Mensurable"_s, u"Responsable"_s, u"Realista"_s, u"Con plazo"_s,
       u"Todos"_s},
      u"Ayuda: %1"_s,
      u"Espacio o Intro abre o cierra la ayuda sobre este criterio"_s,
      u"Ayuda SMART"_s,
      u"Calendario de la fecha límite"_s,
      u"Historia de éxito"_s,
      u"Logotipo de Aimwright"_s,
      u"Enlace"_s,
      {u"Subir la idea"_s, u"Bajar la idea"_s, u"Modificar la idea"_s, u"Borrar la idea"_s}};
  // The code is compared exactly: only "F" and "S" pick French or Spanish; any other code,
  // lowercase ones included, gets English.
  if (code == u"F")
    return french;
  if (code == u"S")
    return spanish;
  return english;
}

QString SpokenCaption(const QString &caption) {
  QString spoken;
  spoken.reserve(caption.size());
  // "&&" shows one "&"; a single "&" marks the letter after it.
  for (qsizetype i = 0; i < caption.size(); ++i) {
    // Either a mark before a letter or the first of "&&": skip it and keep the next character, so
    // "&&Save &As:" becomes "&Save As".
    if (caption.at(i) == u'&' && i + 1 < caption.size())
      ++i;
    else if (caption.at(i) == u'&')
      continue;
    spoken += caption.at(i);
  }
  spoken = spoken.trimmed();
  if (spoken.endsWith(u':'))
    spoken.chop(1);
  return spoken.trimmed();
}

} // namespace aimwright
