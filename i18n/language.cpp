/*
 * Holds the three language codes and the short texts that follow the language: the user and
 * session box entries, the About comment, the goal buttons' names and what a screen reader is
 * told. Codes are compared exactly with "E", "F" and "S". Functions returning an optional give
 * nothing for any other code, while those returning a plain string fall back to English.
 * SetLanguageTexts is the only member that changes state.
 */
#include "i18n/language.h"

namespace aimwright {

using namespace Qt::StringLiterals;

const QStringList &LanguageCodes() {
  static const QStringList codes{u"E"_s, u"F"_s, u"S"_s};
  return codes;
}

// indexOf compares case-sensitively, so "e" and the empty code give -1. The position is also the
// caption table's language offset.
qsizetype LanguageOffset(const QString &code) {
  return LanguageCodes().indexOf(code);
}

std::optional<QString> AboutComment(const QString &code) {
  if (code == u"E")
    return u"Set your goals. Then reach them."_s;
  if (code == u"F")
    return u"Fixez vos buts. Puis atteignez-les."_s;
  if (code == u"S")
    return u"Fije sus metas. Luego alcáncelas."_s;
  return std::nullopt;
}

std::optional<RuntimeTexts> RuntimeTextsFor(const QString &code) {
  // Three separate tests: a code that is none of the three must not fall into one of them.
  if (code == u"E")
    return RuntimeTexts{u"Select User"_s, u"New User"_s, u"New Mastermind Session"_s,
                        u"Select a Mastermind Session"_s};
  if (code == u"F")
    return RuntimeTexts{u"Choisir un usager"_s, u"Nouvel usager"_s,
                        u"Nouvelle session de brainstorming"_s,
                        u"Choisissez une session de brainstorming"_s};
  if (code == u"S")
    return RuntimeTexts{u"Seleccione A Usuario"_s, u"Nuevo Usuario"_s,
                        u"Nueva sesión de reunión de reflexión"_s,
                        u"Elija una sesión de reunión de reflexión"_s};
  return std::nullopt;
}

// The texts are looked up before anything is assigned, so an unknown code leaves the code and all
// four texts as they were.
bool LanguageTexts::SetLanguageTexts(const QString &code) {
  const std::optional<RuntimeTexts> texts = RuntimeTextsFor(code);
  if (!texts)
    return false;
  LanguageCode = code;
  UserPrompt = texts->UserPrompt;
  NewUserEntry = texts->NewUserEntry;
  NewSessionEntry = texts->NewSessionEntry;
  SessionPrompt = texts->SessionPrompt;
  return true;
}

QStringList GoalCommandNames(const QString &code) {
  if (code == u"F")
    return {u"Monter le but (Ctrl+Haut)"_s, u"Descendre le but (Ctrl+Bas)"_s,
            u"Modifier le but (F2)"_s, u"Effacer le but (Suppr)"_s};
  if (code == u"S")
    return {u"Subir la meta (Ctrl+Arriba)"_s, u"Bajar la meta (Ctrl+Abajo)"_s,
            u"Modificar la meta (F2)"_s, u"Borrar la meta (Supr)"_s};
  return {u"Move Goal Up (Ctrl+Up)"_s, u"Move Goal Down (Ctrl+Down)"_s, u"Edit Goal (F2)"_s,
          u"Delete Goal (Delete)"_s};
}

// For example, goal "Run" with row 2 and count 4 gives "Goal added: Run, 2 of 4" in English.
QString GoalAddedFeedback(const QString &code, const QString &goal, int row, int count) {
  QString pattern = u"Goal added: %1, %2 of %3"_s;
  // Any code other than "F" or "S", the empty one included, keeps the English pattern.
  if (code == u"F")
    pattern = u"But ajouté : %1, %2 sur %3"_s;
  else if (code == u"S")
    pattern = u"Meta agregada: %1, %2 de %3"_s;
  // One pass: a "%2" typed in the goal stays as typed.
  return pattern.arg(goal, QString::number(row), QString::number(count));
}

QString GoalDeletedFeedback(const QString &code, const QString &goal) {
  QString pattern = u"Goal deleted: %1"_s;
  if (code == u"F")
    pattern = u"But effacé : %1"_s;
  else if (code == u"S")
    pattern = u"Meta borrada: %1"_s;
  // The single argument fills "%1"; the goal's text is inserted as it is and not scanned again.
  return pattern.arg(goal);
}

QString NoUserEntryHint(const QString &code) {
  if (code == u"F")
    return u"Choisissez ou créez d'abord un usager dans la liste Usager, en haut à gauche"_s;
  if (code == u"S")
    return u"Elija o cree primero un usuario en la lista Usuario, arriba a la izquierda"_s;
  return u"First choose or create a user in the User box, top left"_s;
}

} // namespace aimwright
