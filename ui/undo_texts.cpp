/*
 * Builds the Edit menu's Undo and Redo captions in English, French or Spanish. UndoMenuText picks
 * the verb for the language of the code, finds the step's action words in a fixed table, and
 * appends the step's subject. The subject is shortened, its ampersands are doubled, and it is
 * quoted the way that language quotes.
 */
#include "ui/undo_texts.h"

#include <array>

#include "i18n/messages.h"

namespace aimwright {

namespace {

// One row for each step action, with its words in the three languages. The French words are noun
// phrases so that they read on after "Annuler".
struct ActionWords {
  StepAction action;
  const char16_t *english;
  const char16_t *french;
  const char16_t *spanish;
};

// UndoMenuText searches this table from start to end. An action with no row here gets no words
// after the verb.
constexpr std::array<ActionWords, 22> kActions = {{
    {StepAction::InsertGoal, u"Add Goal", u"l'ajout du but", u"Agregar meta"},
    {StepAction::MoveGoal, u"Move Goal", u"le déplacement du but", u"Mover meta"},
    {StepAction::RenameGoal, u"Edit Goal", u"la modification du but", u"Editar meta"},
    {StepAction::DeleteGoal, u"Delete Goal", u"l'effacement du but", u"Borrar meta"},
    {StepAction::AchieveGoal, u"Goal Achieved", u"le but atteint", u"Meta alcanzada"},
    {StepAction::MarkGoal, u"SMART Mark", u"la marque SMART", u"Marca SMART"},
    {StepAction::SetTargetDate, u"Target Date", u"la date limite", u"Fecha límite"},
    {StepAction::EditVision, u"Vision", u"la vision", u"Visión"},
    {StepAction::EditReward, u"Reward", u"la récompense", u"Recompensa"},
    {StepAction::EditStory, u"Success Story", u"le succès", u"Historia de éxito"},
    {StepAction::CreateSession, u"New Session", u"la nouvelle session", u"Nueva sesión"},
    {StepAction::InsertIdea, u"Add Idea", u"l'ajout de l'idée", u"Agregar idea"},
    {StepAction::EditIdea, u"Edit Idea", u"la modification de l'idée", u"Editar idea"},
    {StepAction::MoveIdea, u"Move Idea", u"le déplacement de l'idée", u"Mover idea"},
    {StepAction::DeleteIdea, u"Delete Idea", u"l'effacement de l'idée", u"Borrar idea"},
    {StepAction::CompleteIdea, u"Idea Completed", u"l'idée complétée", u"Idea completada"},
    {StepAction::SendIdea, u"Add to Critical 6", u"l'ajout aux 6 critiques",
     u"Agregar a los 6 críticos"},
    {StepAction::EditTask, u"Edit Task", u"la modification de la tâche", u"Editar tarea"},
    {StepAction::DeleteTask, u"Delete Task", u"l'effacement de la tâche", u"Borrar tarea"},
    {StepAction::MoveTask, u"Move Task", u"le déplacement de la tâche", u"Mover tarea"},
    {StepAction::CompleteTask, u"Task Completed", u"la tâche complétée", u"Tarea completada"},
    {StepAction::Change, u"Typing", u"la saisie", u"Escritura"},
}};

// Long subjects are cut so that the menu stays readable.
QString Subject(const QString &subject) {
  // Example: a 50-character subject keeps its first 39 characters plus an ellipsis, 40 in all. A
  // subject of exactly 40 characters stays whole.
  constexpr qsizetype kLongest = 40;
  return subject.size() <= kLongest ? subject : subject.left(kLongest - 1) + QChar(0x2026);
}

} // namespace

QString UndoMenuText(const QString &code, bool redo, const StepName *next) {
  // A code that names no known language gets the English wording.
  const Language language = LanguageOfCode(code).value_or(Language::English);
  QString verb;
  switch (language) {
  case Language::French:
    verb = redo ? QStringLiteral("&Rétablir") : QStringLiteral("&Annuler");
    break;
  case Language::Spanish:
    verb = redo ? QStringLiteral("&Rehacer") : QStringLiteral("&Deshacer");
    break;
  default:
    verb = redo ? QStringLiteral("&Redo") : QStringLiteral("&Undo");
    break;
  }
  // With no step to name, the result is only the verb with its access key, such as "&Undo".
  if (!next)
    return verb;
  QString words;
  for (const ActionWords &entry : kActions) {
    if (entry.action != next->action)
      continue;
    words = QString::fromUtf16(language == Language::French    ? entry.french
                               : language == Language::Spanish ? entry.spanish
                                                               : entry.english);
  }
  // For example, an English rename of "Plan" reads &Undo Edit Goal "Plan", and the French one
  // reads &Annuler la modification du but « Plan ».
  QString text = verb + u' ' + words;
  if (!next->subject.isEmpty()) {
    // Quotation marks as each language writes them; an "&" in the subject is no access key.
    QString subject = Subject(next->subject);
    // Qt shows "&&" as one ampersand, so a subject such as "R&D" does not underline the "D".
    subject.replace(u'&', QStringLiteral("&&"));
    text += language == Language::French ? QStringLiteral(" « %1 »").arg(subject)
                                         : QStringLiteral(" \"%1\"").arg(subject);
  }
  return text;
}

} // namespace aimwright
