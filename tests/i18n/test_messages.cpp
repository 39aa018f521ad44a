/*
 * Checks the message catalogue and the box helpers against ScriptedDialogs, a double that records
 * each box shown and plays back answers queued beforehand. A test queues the boxes it expects,
 * makes the call, runs AW_VERIFY_DIALOGS, then reads the recorded boxes' words, buttons and icon.
 * The codes "E", "F" and "S" pick a language. With any other code a box shows only if it is
 * English-only, an error box or one of the program's own, and then in English. The last test
 * checks that the double itself fails on unexpected, mismatched or unused boxes.
 */
#include <QSet>
#include <QTest>

#include "i18n/language.h"
#include "ui/message_boxes.h"
#include "tests/support/scripted_dialogs.h"

using namespace aimwright;
using namespace Qt::StringLiterals;

// QTest data columns and QFETCH need these types registered as metatypes, so that each enum here
// can serve as a column.
Q_DECLARE_METATYPE(aimwright::Msg)
Q_DECLARE_METATYPE(aimwright::Dialogs::Answer)
Q_DECLARE_METATYPE(aimwright::Dialogs::Buttons)
Q_DECLARE_METATYPE(aimwright::Dialogs::Icon)

namespace {

// Queues the answer a box of `id`'s kind needs and asks through the function a site of that kind
// calls; returns the question's verdict (false for the other kinds).
bool Raise(ScriptedDialogs &dialogs, const QString &code, Msg id, bool expectBox,
           const QStringList &args = {}) {
  // The box kind picks both the expectation to queue and the helper that a real site of that kind
  // would call.
  switch (Message(id).kind) {
  case BoxKind::Notice:
    // With expectBox false nothing is queued, so a box the helper still shows is recorded as one
    // nobody expected and fails the test, as scriptedDialogsFailTheTest checks.
    if (expectBox)
      dialogs.ExpectNotice();
    ShowMessage(dialogs, code, id, args);
    return false;
  case BoxKind::ErrorBox:
    if (expectBox)
      dialogs.ExpectError();
    ShowMessage(dialogs, code, id, args);
    return false;
  case BoxKind::InputBox:
    if (expectBox)
      dialogs.ExpectInput(u"typed"_s);
    // The typed answer is dropped here; inputBoxAnswers checks what AskInput returns.
    AskInput(dialogs, code, id, u"preset"_s, args);
    return false;
  case BoxKind::DeleteQuestion:
  case BoxKind::DeleteUserQuestion:
  case BoxKind::CompletionQuestion:
    if (expectBox)
      dialogs.ExpectQuestion(Dialogs::Answer::Yes);
    // Only the question kinds give a verdict. The queued answer is Yes, so true means the box was
    // shown and confirmed.
    return AskYes(dialogs, code, id, args);
  case BoxKind::ChoiceBox:
    if (expectBox)
      dialogs.ExpectChoice(0);
    AskChoice(dialogs, code, id, args, 0, 0);
    return false;
  }
  // Reached only for a kind value outside the listed enumerators.
  return false;
}

// The words a recorded box shows, whatever its kind.
BoxText WordsOf(const ScriptedDialogs::Box &box) {
  // An input box keeps its words in prompt and has no choices, so its BoxText carries empty
  // buttons; other boxes supply their choices as buttons.
  if (box.kind == ScriptedDialogs::Kind::Input)
    return {box.prompt, box.caption, {}};
  return {box.text, box.caption, box.choices};
}

} // namespace

class TestMessages : public QObject {
  Q_OBJECT

private slots:
  void setLanguageTexts_data();
  void setLanguageTexts();
  void selectionRule_data();
  void selectionRule();
  void onlyYesConfirms_data();
  void onlyYesConfirms();
  void everyBoxFollowsTheCode_data();
  void everyBoxFollowsTheCode();
  void quotedWords_data();
  void quotedWords();
  void boxShape_data();
  void boxShape();
  void englishOnlyAlwaysShown_data();
  void englishOnlyAlwaysShown();
  void inputBoxAnswers_data();
  void inputBoxAnswers();
  void failedSaveIsNeverHidden_data();
  void failedSaveIsNeverHidden();
  void substituteArgs_data();
  void substituteArgs();
  void catalogueIsComplete();
  void scriptedDialogsFailTheTest();
};

// Each row switches to before (when it is set), then to code, and gives the five texts expected
// afterwards.
void TestMessages::setLanguageTexts_data() {
  QTest::addColumn<QString>("before"); // code switched to first, "" for none
  QTest::addColumn<QString>("code");
  QTest::addColumn<QString>("expectedCode");
  QTest::addColumn<QString>("userPrompt");
  QTest::addColumn<QString>("newUserEntry");
  QTest::addColumn<QString>("newSessionEntry");
  QTest::addColumn<QString>("sessionPrompt");

  QTest::newRow("E") << u""_s << u"E"_s << u"E"_s << u"Select User"_s << u"New User"_s
                     << u"New Mastermind Session"_s << u"Select a Mastermind Session"_s;
  QTest::newRow("F after E") << u"E"_s << u"F"_s << u"F"_s << u"Choisir un usager"_s
                             << u"Nouvel usager"_s << u"Nouvelle session de brainstorming"_s
                             << u"Choisissez une session de brainstorming"_s;
  QTest::newRow("S after F") << u"F"_s << u"S"_s << u"S"_s << u"Seleccione A Usuario"_s
                             << u"Nuevo Usuario"_s << u"Nueva sesión de reunión de reflexión"_s
                             << u"Elija una sesión de reunión de reflexión"_s;
  // A code with no texts is no switch: whatever was set stays.
  QTest::newRow("X after F") << u"F"_s << u"X"_s << u"F"_s << u"Choisir un usager"_s
                             << u"Nouvel usager"_s << u"Nouvelle session de brainstorming"_s
                             << u"Choisissez une session de brainstorming"_s;
  // Codes match exactly: lower case or a trailing blank is no language. With nothing switched
  // first, every field stays empty.
  QTest::newRow("lower-case e") << u""_s << u"e"_s << u""_s << u""_s << u""_s << u""_s << u""_s;
  QTest::newRow("E with blank") << u""_s << u"E "_s << u""_s << u""_s << u""_s << u""_s << u""_s;
}

void TestMessages::setLanguageTexts() {
  QFETCH(QString, before);
  QFETCH(QString, code);

  LanguageTexts texts;
  const QStringList fresh{texts.LanguageCode, texts.UserPrompt, texts.NewUserEntry,
                          texts.NewSessionEntry, texts.SessionPrompt};
  // A new LanguageTexts starts with all five fields empty, so the empty rows show that a failed
  // switch left them untouched.
  QCOMPARE(fresh, QStringList(5, QString()));

  // The earlier switch must succeed so the X row can show that its values survive a failed one.
  if (!before.isEmpty())
    QVERIFY(texts.SetLanguageTexts(before));
  // SetLanguageTexts reports success exactly when RuntimeTextsFor has texts for the code.
  QCOMPARE(texts.SetLanguageTexts(code), RuntimeTextsFor(code).has_value());

  QTEST(texts.LanguageCode, "expectedCode");
  QTEST(texts.UserPrompt, "userPrompt");
  QTEST(texts.NewUserEntry, "newUserEntry");
  QTEST(texts.NewSessionEntry, "newSessionEntry");
  QTEST(texts.SessionPrompt, "sessionPrompt");
}

void TestMessages::selectionRule_data() {
  QTest::addColumn<QString>("code");
  QTest::addColumn<bool>("shown");
  QTest::addColumn<QString>("text");
  QTest::addColumn<QString>("caption");

  // Only the exact single capitals E, F and S show the delete question; every other code below
  // hides it.
  QTest::newRow("E") << u"E"_s << true << u"Are you sure you want to delete this item?"_s
                     << u"Delete Warning"_s;
  QTest::newRow("F") << u"F"_s << true << u"Êtes-vous certain de vouloir effacer cet item?"_s
                     << u"Attention!"_s;
  QTest::newRow("S") << u"S"_s << true << u"¿Es usted seguro usted desea suprimir este artículo?"_s
                     << u"Advertencia De la Cancelación"_s;
  // Hidden rows carry no text or caption, since no box is recorded to compare.
  QTest::newRow("empty") << u""_s << false << QString() << QString();
  QTest::newRow("lower-case e") << u"e"_s << false << QString() << QString();
  QTest::newRow("X") << u"X"_s << false << QString() << QString();
  QTest::newRow("E with blank") << u"E "_s << false << QString() << QString();
  QTest::newRow("two letters") << u"EF"_s << false << QString() << QString();
}

void TestMessages::selectionRule() {
  QFETCH(QString, code);
  QFETCH(bool, shown);

  ScriptedDialogs dialogs;
  // A Yes is queued only when the box should appear; a queued answer left unused would itself fail
  // the check.
  if (shown)
    dialogs.ExpectQuestion(Dialogs::Answer::Yes);

  // A question nobody saw is not a Yes, even though the script would have said Yes.
  QCOMPARE(AskYes(dialogs, code, Msg::DeleteItem), shown);
  AW_VERIFY_DIALOGS(dialogs);
  // A hidden question records no box at all.
  QCOMPARE(dialogs.shown.size(), shown ? 1 : 0);
  if (shown) {
    QTEST(dialogs.shown[0].text, "text");
    QTEST(dialogs.shown[0].caption, "caption");
  }
}

void TestMessages::onlyYesConfirms_data() {
  QTest::addColumn<Msg>("id");
  QTest::addColumn<Dialogs::Answer>("answer");
  QTest::addColumn<bool>("confirmed");

  // No and Cancel both count as a refusal, for the two-button and the three-button questions
  // alike.
  QTest::newRow("delete: Yes") << Msg::DeleteItem << Dialogs::Answer::Yes << true;
  QTest::newRow("delete: No") << Msg::DeleteItem << Dialogs::Answer::No << false;
  QTest::newRow("delete user: No") << Msg::DeleteUser << Dialogs::Answer::No << false;
  QTest::newRow("delete user: Cancel") << Msg::DeleteUser << Dialogs::Answer::Cancel << false;
  QTest::newRow("clear all: No") << Msg::ClearAllProfiles << Dialogs::Answer::No << false;
  QTest::newRow("completion: Yes") << Msg::CompletionQuestion << Dialogs::Answer::Yes << true;
  QTest::newRow("completion: Cancel")
      << Msg::CompletionQuestion << Dialogs::Answer::Cancel << false;
}

void TestMessages::onlyYesConfirms() {
  QFETCH(Msg, id);
  QFETCH(Dialogs::Answer, answer);

  // Each language code gets its own double and queued answer, so every language's question must
  // map the answer the same way.
  for (const QString &code : LanguageCodes()) {
    ScriptedDialogs dialogs;
    dialogs.ExpectQuestion(answer);
    QTEST(AskYes(dialogs, code, id), "confirmed");
    AW_VERIFY_DIALOGS(dialogs);
  }
}

void TestMessages::everyBoxFollowsTheCode_data() {
  QTest::addColumn<Msg>("id");
  QTest::addColumn<QString>("code");

  // X and the empty code add the hidden case. Every message is raised under all five codes, one
  // row each.
  const QStringList codes{u"E"_s, u"F"_s, u"S"_s, u"X"_s, u""_s};
  for (const MessageEntry &entry : AllMessages())
    for (const QString &code : codes)
      QTest::addRow("%s, code \"%s\"", entry.name, qPrintable(code)) << entry.id << code;
}

void TestMessages::everyBoxFollowsTheCode() {
  QFETCH(Msg, id);
  QFETCH(QString, code);
  const MessageEntry &entry = Message(id);

  const std::optional<Language> language = LanguageOfCode(code);
  // The program's own boxes and the error box are never hidden: they speak English then.
  const bool expectBox =
      language || entry.englishOnly || entry.kind == BoxKind::ErrorBox || entry.programsOwn;
  // Without a language the expected words are English. The same single argument goes into both
  // sides, so patterns with markers compare equal.
  const BoxText expected = TextIn(id, language.value_or(Language::English), {u"arg"_s});

  ScriptedDialogs dialogs;
  // Raise queues an answer only when a box is expected, so a hidden box that appears, or an
  // expected one that does not, fails at the verify.
  Raise(dialogs, code, id, expectBox, {u"arg"_s});
  AW_VERIFY_DIALOGS(dialogs);

  QCOMPARE(dialogs.shown.size(), expectBox ? 1 : 0);
  if (!expectBox)
    return;
  const BoxText words = WordsOf(dialogs.shown[0]);
  QCOMPARE(words.text, expected.text);
  // Guards against a pair of empty texts passing the comparison above.
  QVERIFY(!words.text.isEmpty());
  QCOMPARE(words.buttons, expected.buttons);
  // Only choice boxes carry button labels; every other kind must show none.
  QCOMPARE(words.buttons.isEmpty(), entry.kind != BoxKind::ChoiceBox);
  // Error boxes have no caption in the catalogue, so their shown caption is not compared.
  if (entry.kind != BoxKind::ErrorBox)
    QCOMPARE(words.caption, expected.caption);
}

void TestMessages::quotedWords_data() {
  QTest::addColumn<Msg>("id");
  QTest::addColumn<QString>("code");
  QTest::addColumn<QString>("text");
  QTest::addColumn<QString>("caption");

  // The words with accents, inverted marks and odd spacing: where a wrong literal or encoding
  // would show.
  QTest::newRow("active goal, F")
      << Msg::ActiveGoalMissing << u"F"_s
      << u"Vous devez avoir un but sélectionné, retournez sur l'écran des buts et choisissez un "
         u"but."_s
      << u"Sélection manquante"_s;
  QTest::newRow("active goal, S")
      << Msg::ActiveGoalMissing << u"S"_s
      << u"Usted debe tener una meta activa. Vuelva a la lengüeta de las metas y chasque "
         u"encendido una meta"_s
      << u"Selección Que falta"_s;
  QTest::newRow("delete user, S")
      << Msg::DeleteUser << u"S"_s
      << u"¿Usted está a punto de suprimir a este usuario y el perfil de usuario asociado, ES "
         u"USTED SEGURO?"_s
      << u"Usuario De la Cancelación"_s;
  QTest::newRow("clear all, F") << Msg::ClearAllProfiles << u"F"_s
                                << u"Êtes-vous certain de vouloir effacer tous les profils?"_s
                                << u"Avertissement!"_s;
  QTest::newRow("goal editor, F") << Msg::GoalEditor << u"F"_s
                                  << u"Écrivez le nouveau texte pour ce but"_s
                                  << u"Rédacteur De But"_s;
  QTest::newRow("goal achieved, S")
      << Msg::GoalAchieved << u"S"_s
      << u"Usted ha movido con éxito su meta a la página terminada de las metas"_s
      << u"¡cFelicitaciones!"_s;
  QTest::newRow("completion, F (two blanks after two sentences)")
      << Msg::CompletionQuestion << u"F"_s
      << u"Vous allez retirer cet item de la liste de 6 critiques, cette opération ne peut pas "
         u"être annulée.  Vous devrez effacer et rentrer à nouveau cette idée.  Voulez-vous "
         u"toujours marquez cette tâche comme complète?"_s
      << u"Confirmation requise"_s;
  // The cancelled notices use the same words for text and caption.
  QTest::newRow("cancelled, S") << Msg::CompletionCancelled << u"S"_s << u"Operación cancelada"_s
                                << u"Operación cancelada"_s;
  QTest::newRow("idea tick cancelled, S")
      << Msg::IdeaTickCancelled << u"S"_s << u"La operación canceló"_s << u"La operación canceló"_s;
  QTest::newRow("idea tick cancelled, F")
      << Msg::IdeaTickCancelled << u"F"_s << u"Opération annulée"_s << u"Opération annulée"_s;
  QTest::newRow("idea editor, S") << Msg::IdeaEditor << u"S"_s
                                  << u"Incorpore el nuevo texto para esta idea"_s
                                  << u"Redactor de reunión de reflexión"_s;
  // Same Spanish text as the idea editor; only the caption tells the two boxes apart.
  QTest::newRow("task editor, S") << Msg::TaskEditor << u"S"_s
                                  << u"Incorpore el nuevo texto para esta idea"_s
                                  << u"Redactor Crítico 6"_s;
  QTest::newRow("session missing, F")
      << Msg::SessionMissing << u"F"_s
      << u"Vous devez sélection une session de brainstorming ou en créer une nouvelle"_s
      << u"Sélection manquante"_s;
  QTest::newRow("already on list, F")
      << Msg::IdeaAlreadyOnList << u"F"_s << u"Cet item est déjà sur la liste de 6 Critiques"_s
      << u"Item est déjà sur la liste"_s;
  QTest::newRow("idea added, E")
      << Msg::IdeaAdded << u"E"_s
      << u"You have successfully added this Idea to your Critical 6 List"_s << u"Idea Added"_s;
}

void TestMessages::quotedWords() {
  QFETCH(Msg, id);
  QFETCH(QString, code);

  ScriptedDialogs dialogs;
  // Every row uses a language code, so the box is always expected.
  Raise(dialogs, code, id, true);
  AW_VERIFY_DIALOGS(dialogs);
  QCOMPARE(dialogs.shown.size(), 1);
  const BoxText words = WordsOf(dialogs.shown[0]);
  QTEST(words.text, "text");
  QTEST(words.caption, "caption");
}

void TestMessages::boxShape_data() {
  QTest::addColumn<Msg>("id");
  QTest::addColumn<Dialogs::Buttons>("buttons");
  QTest::addColumn<Dialogs::Icon>("icon");

  // Delete questions carry the exclamation icon. Deleting a user and the completion question add
  // Cancel, and the completion question has no icon. The notices have only OK.
  QTest::newRow("delete item") << Msg::DeleteItem << Dialogs::Buttons::YesNo
                               << Dialogs::Icon::Exclamation;
  QTest::newRow("clear all profiles")
      << Msg::ClearAllProfiles << Dialogs::Buttons::YesNo << Dialogs::Icon::Exclamation;
  QTest::newRow("delete user") << Msg::DeleteUser << Dialogs::Buttons::YesNoCancel
                               << Dialogs::Icon::Exclamation;
  QTest::newRow("completion") << Msg::CompletionQuestion << Dialogs::Buttons::YesNoCancel
                              << Dialogs::Icon::None;
  QTest::newRow("goal achieved") << Msg::GoalAchieved << Dialogs::Buttons::Ok
                                 << Dialogs::Icon::None;
  QTest::newRow("goal limit") << Msg::GoalLimit << Dialogs::Buttons::Ok << Dialogs::Icon::None;
}

void TestMessages::boxShape() {
  QFETCH(Msg, id);

  ScriptedDialogs dialogs;
  // Shape is checked under F only, with each question answered Yes by Raise.
  Raise(dialogs, u"F"_s, id, true);
  AW_VERIFY_DIALOGS(dialogs);
  QCOMPARE(dialogs.shown.size(), 1);
  QTEST(dialogs.shown[0].buttons, "buttons");
  QTEST(dialogs.shown[0].icon, "icon");
}

void TestMessages::englishOnlyAlwaysShown_data() {
  QTest::addColumn<QString>("code");
  QTest::addColumn<QString>("sessionEntry"); // NewSessionEntry as that code's switch left it

  QTest::newRow("E") << u"E"_s << u"New Mastermind Session"_s;
  QTest::newRow("F") << u"F"_s << u"Nouvelle session de brainstorming"_s;
  // Even with an empty entry, the input box still shows; its caption and prompt are built from the
  // empty argument.
  QTest::newRow("S, never switched") << u"S"_s << QString();
  QTest::newRow("empty") << QString() << QString();
  QTest::newRow("X") << u"X"_s << QString();
}

void TestMessages::englishOnlyAlwaysShown() {
  QFETCH(QString, code);
  QFETCH(QString, sessionEntry);

  ScriptedDialogs dialogs;
  dialogs.ExpectNotice();
  dialogs.ExpectInput(u"Week one"_s);
  // GoalLimit and NewSessionName show in English under every code here, including the empty code
  // and X.
  ShowMessage(dialogs, code, Msg::GoalLimit);
  // The session entry is the only argument. It becomes the caption and sits inside the prompt
  // "Enter ... Name", and the typed answer comes back.
  QCOMPARE(AskInput(dialogs, code, Msg::NewSessionName, QString(), {sessionEntry}), u"Week one"_s);
  AW_VERIFY_DIALOGS(dialogs);

  QCOMPARE(dialogs.shown.size(), 2);
  QCOMPARE(dialogs.shown[0].text, u"Limit 20 Goals per user. To enter more goals add a new user"_s);
  QCOMPARE(dialogs.shown[0].caption, u"Max Goals Reached"_s);
  QCOMPARE(dialogs.shown[1].caption, sessionEntry);
  QCOMPARE(dialogs.shown[1].prompt, u"Enter "_s + sessionEntry + u" Name"_s);
  // An empty preset reaches the box unchanged.
  QCOMPARE(dialogs.shown[1].preset, QString());
}

void TestMessages::inputBoxAnswers_data() {
  QTest::addColumn<Msg>("id");
  QTest::addColumn<QString>("code");
  QTest::addColumn<QString>("preset");
  QTest::addColumn<bool>("shown");
  QTest::addColumn<bool>("cancel");
  QTest::addColumn<QString>("typed");
  QTest::addColumn<QString>("result");

  // OK returns what was typed, even an empty field. Cancel returns the preset, which is empty for
  // the new-user box. An unknown code shows nothing and returns the preset.
  QTest::newRow("OK gives the text")
      << Msg::GoalEditor << u"E"_s << u"Run"_s << true << false << u"Jog"_s << u"Jog"_s;
  QTest::newRow("OK on an empty field gives empty")
      << Msg::GoalEditor << u"F"_s << u"Run"_s << true << false << u""_s << u""_s;
  QTest::newRow("Cancel gives the preset")
      << Msg::IdeaEditor << u"S"_s << u"Buy shoes"_s << true << true << QString() << u"Buy shoes"_s;
  QTest::newRow("Cancel of the new user box gives empty")
      << Msg::NewUserName << u"E"_s << QString() << true << true << QString() << QString();
  QTest::newRow("unknown code: no box, the preset")
      << Msg::TaskEditor << u"X"_s << u"Call Bob"_s << false << false << QString() << u"Call Bob"_s;
}

void TestMessages::inputBoxAnswers() {
  QFETCH(Msg, id);
  QFETCH(QString, code);
  QFETCH(QString, preset);
  QFETCH(bool, shown);
  QFETCH(bool, cancel);
  QFETCH(QString, typed);

  ScriptedDialogs dialogs;
  // Cancel and OK are queued differently; a hidden box gets nothing queued.
  if (shown && cancel)
    dialogs.ExpectInputCancel();
  else if (shown)
    dialogs.ExpectInput(typed);

  QTEST(AskInput(dialogs, code, id, preset), "result");
  AW_VERIFY_DIALOGS(dialogs);
  QCOMPARE(dialogs.shown.size(), shown ? 1 : 0);
  // The preset is what the box opens with.
  if (shown)
    QCOMPARE(dialogs.shown[0].preset, preset);
}

void TestMessages::failedSaveIsNeverHidden_data() {
  QTest::addColumn<QString>("code");
  QTest::addColumn<QString>("text");

  // The second argument, after the line break, is shown as given in every language. X still gets
  // the English box, since error boxes are never hidden.
  QTest::newRow("E") << u"E"_s
                     << u"The file /data/Anna%2.gol could not be saved.\nNo space left on device"_s;
  QTest::newRow("F")
      << u"F"_s
      << u"Le fichier /data/Anna%2.gol n'a pas pu être enregistré.\nNo space left on device"_s;
  QTest::newRow("X speaks English")
      << u"X"_s << u"The file /data/Anna%2.gol could not be saved.\nNo space left on device"_s;
}

void TestMessages::failedSaveIsNeverHidden() {
  QFETCH(QString, code);

  ScriptedDialogs dialogs;
  dialogs.ExpectError();
  // Arguments are substituted in one pass, so the "%2" inside the path is not replaced by the
  // second argument.
  ShowMessage(dialogs, code, Msg::FileNotSaved,
              {u"/data/Anna%2.gol"_s, u"No space left on device"_s});
  AW_VERIFY_DIALOGS(dialogs);
  QCOMPARE(dialogs.shown.size(), 1);
  QTEST(dialogs.shown[0].text, "text");
}

void TestMessages::substituteArgs_data() {
  QTest::addColumn<QString>("pattern");
  QTest::addColumn<QStringList>("args");
  QTest::addColumn<QString>("result");

  // Each marker is replaced by its numbered argument in one pass. Text brought in by an argument
  // is not scanned again. Markers with no argument, %0 and a trailing percent stay as written. A
  // repeated marker is replaced each time.
  QTest::newRow("in order") << u"%1 and %2"_s << QStringList{u"a"_s, u"b"_s} << u"a and b"_s;
  QTest::newRow("out of order") << u"%2, %1"_s << QStringList{u"a"_s, u"b"_s} << u"b, a"_s;
  QTest::newRow("marker inside an argument stays")
      << u"%1|%2"_s << QStringList{u"50%2"_s, u"x"_s} << u"50%2|x"_s;
  QTest::newRow("marker without argument stays") << u"%1 %3"_s << QStringList{u"a"_s} << u"a %3"_s;
  QTest::newRow("percent at the end") << u"100%"_s << QStringList{u"a"_s} << u"100%"_s;
  QTest::newRow("%0 is no marker") << u"%0"_s << QStringList{u"a"_s} << u"%0"_s;
  QTest::newRow("repeated marker") << u"%1-%1"_s << QStringList{u"z"_s} << u"z-z"_s;
}

void TestMessages::substituteArgs() {
  QFETCH(QString, pattern);
  QFETCH(QStringList, args);
  QTEST(SubstituteArgs(pattern, args), "result");
}

void TestMessages::catalogueIsComplete() {
  const auto all = AllMessages();
  // There is one entry per Msg value, Count being the number of values.
  QCOMPARE(qsizetype(all.size()), qsizetype(Msg::Count));

  QSet<QByteArray> names;
  for (std::size_t i = 0; i < all.size(); ++i) {
    const MessageEntry &entry = all[i];
    const QByteArray name = entry.name;
    // Names label failures and test rows, so each must be non-empty and unique.
    QVERIFY2(!name.isEmpty() && !names.contains(name), entry.name);
    names.insert(name);
    // Looking up by id must land on this very entry, not on another one.
    QVERIFY2(&Message(entry.id) == &entry, entry.name);

    // English-only entries use only the first of the three text slots; the others fill all three.
    const int languages = entry.englishOnly ? 1 : 3;
    for (int l = 0; l < 3; ++l) {
      const QStringView text = entry.text[l];
      const QStringView caption = entry.caption[l];
      if (l >= languages) {
        // An English-only box never shows other words; any here were meant for another box.
        QVERIFY2(text.isEmpty() && caption.isEmpty(), entry.name);
        continue;
      }
      QVERIFY2(!text.isEmpty(), entry.name);
      // A caption is empty exactly for error boxes.
      QVERIFY2(caption.isEmpty() == (entry.kind == BoxKind::ErrorBox), entry.name);
      // Only edge blanks are rejected, so doubled blanks inside a text, as in the French
      // completion question, are allowed.
      QVERIFY2(text.trimmed() == text && caption.trimmed() == caption, entry.name);
    }
  }
}

void TestMessages::scriptedDialogsFailTheTest() {
  // Every window test relies on these failures. Each QEXPECT_FAIL below must be used up by the
  // failure it announces; one left unused fails this test.
  {
    ScriptedDialogs dialogs;
    // QEXPECT_FAIL with Continue marks the next failing check as expected and carries on; here the
    // failure comes from the double when the unqueued box is shown.
    QEXPECT_FAIL("", "a box nobody expected", Continue);
    ShowMessage(dialogs, u"E"_s, Msg::GoalAchieved);

    dialogs.ExpectNotice();
    QEXPECT_FAIL("", "a question where a notice was expected", Continue);
    // Answered as if closed, so nothing destructive follows.
    QVERIFY(!AskYes(dialogs, u"E"_s, Msg::DeleteItem));

    QCOMPARE(dialogs.shown.size(), 2);
    // Both boxes are recorded and nothing stays queued.
    QCOMPARE(dialogs.Pending(), 0);
    QCOMPARE(dialogs.Problems().size(), 2);
    // Each problem quotes the words of the box that caused it, the achieved notice first and the
    // delete question second.
    QVERIFY(dialogs.Problems()[0].contains(u"CONGRATULATIONS!"_s));
    QVERIFY(dialogs.Problems()[1].contains(u"Delete Warning"_s));

    dialogs.ExpectQuestion(Dialogs::Answer::Yes);
    // This expectation is never used; the failure it announces comes when dialogs goes out of
    // scope at the end of the block.
    QEXPECT_FAIL("", "an expectation never used", Continue);
  }
  {
    ScriptedDialogs dialogs;
    dialogs.ExpectInput(u"x"_s);
    // VerifyAllConsumed is false while an expectation remains, and the report names its kind.
    QVERIFY(!dialogs.VerifyAllConsumed());
    QVERIFY(dialogs.Report().contains(u"input box"_s));
  }
}

QTEST_MAIN(TestMessages)
#include "test_messages.moc"
