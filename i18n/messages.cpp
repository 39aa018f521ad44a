/*
 * Holds every message box's words in English, French and Spanish, and chooses the words for a
 * message, a language code and its arguments. The catalogue is indexed directly by Msg value, and
 * two compile-time checks guarantee this: one entry per message, in Msg's order. SelectText
 * chooses a language column from the code and the entry's kind and flags. TextIn then reads that
 * column, fills "%n" markers through SubstituteArgs and splits the button labels on "|". The
 * entries keep views of string literals, so the whole table is constant.
 */
#include "i18n/messages.h"

namespace aimwright {

namespace {

// Builds one text in three columns. Column turns a Language into an index by its numeric value, so
// the order here (English, French, Spanish) must be the order of Language.
constexpr std::array<QStringView, 3> Tri(QStringView english, QStringView french,
                                         QStringView spanish) {
  return {english, french, spanish};
}

// Only the English column is filled; the other two are empty views. An entry built this way must
// be marked englishOnly: TextIn and SelectText keep to the English column only for such entries,
// and otherwise a French or Spanish code would show an empty text.
constexpr std::array<QStringView, 3> EnglishOnly(QStringView english) {
  return {english, {}, {}};
}

// Keep these words exactly as they are, odd capitals and literal Spanish included: every site
// shows them character for character, and the tests compare them so.
constexpr MessageEntry kMessages[] = {
    {Msg::ActiveGoalMissing, "ActiveGoalMissing", BoxKind::Notice, false, false,
     Tri(u"You must have an Active Goal. Return to the Goals tab and click on a goal",
         u"Vous devez avoir un but sélectionné, retournez sur l'écran des buts et choisissez un "
         u"but.",
         u"Usted debe tener una meta activa. Vuelva a la lengüeta de las metas y chasque "
         u"encendido una meta"),
     Tri(u"Missing Selection", u"Sélection manquante", u"Selección Que falta")},

    {Msg::NewUserName, "NewUserName", BoxKind::InputBox, false, false,
     Tri(u"Enter new user name", u"Entrez le nom du nouvel usager",
         u"Incorpore el nuevo nombre del usuario"),
     Tri(u"New User", u"Nouvel usager", u"Nuevo Usuario")},

    {Msg::DeleteUser, "DeleteUser", BoxKind::DeleteUserQuestion, false, false,
     Tri(u"You are about to delete this user and the associated user profile, ARE YOU SURE?",
         u"Vous êtes sur le point d'effacer cet usager et tout son profil, voulez-vous continuer?",
         u"¿Usted está a punto de suprimir a este usuario y el perfil de usuario asociado, ES "
         u"USTED SEGURO?"),
     Tri(u"Delete User", u"Effacer un usager", u"Usuario De la Cancelación")},

    {Msg::ClearAllProfiles, "ClearAllProfiles", BoxKind::DeleteQuestion, false, false,
     Tri(u"Are you sure you want to delete ALL Profiles?",
         u"Êtes-vous certain de vouloir effacer tous les profils?",
         u"¿Es usted seguro usted desea suprimir TODOS LOS perfiles?"),
     Tri(u"ALL Profile Delete Warning", u"Avertissement!",
         u"TODA LA Advertencia De la Cancelación Del Perfil")},

    {Msg::GoalLimit, "GoalLimit", BoxKind::Notice, true, false,
     EnglishOnly(u"Limit 20 Goals per user. To enter more goals add a new user"),
     EnglishOnly(u"Max Goals Reached")},

    {Msg::GoalEditor, "GoalEditor", BoxKind::InputBox, false, false,
     Tri(u"Enter new text for this Goal", u"Écrivez le nouveau texte pour ce but",
         u"Incorpore el nuevo texto para esta meta"),
     Tri(u"Goal Editor", u"Rédacteur De But", u"Redactor De la Meta")},

    {Msg::DeleteItem, "DeleteItem", BoxKind::DeleteQuestion, false, false,
     Tri(u"Are you sure you want to delete this item?",
         u"Êtes-vous certain de vouloir effacer cet item?",
         u"¿Es usted seguro usted desea suprimir este artículo?"),
     Tri(u"Delete Warning", u"Attention!", u"Advertencia De la Cancelación")},

    {Msg::GoalAchieved, "GoalAchieved", BoxKind::Notice, false, false,
     Tri(u"You have successfully moved your goal to the Completed Goals page",
         u"Vous avez réussi à ajouter un but à votre tableau de succès",
         u"Usted ha movido con éxito su meta a la página terminada de las metas"),
     Tri(u"CONGRATULATIONS!", u"Félicitations!", u"¡cFelicitaciones!")},

    {Msg::SessionMissing, "SessionMissing", BoxKind::Notice, false, false,
     Tri(u"You must Select a Mastermind Session or Enter a new one",
         u"Vous devez sélection une session de brainstorming ou en créer une nouvelle",
         u"Deben selección una sesión de reunión de reflexión o crear una noticia"),
     Tri(u"Missing Selection", u"Sélection manquante", u"Selección Que falta")},

    // Only the words around the session entry are fixed; the entry itself is in the language of
    // the last switch (and empty before any).
    {Msg::NewSessionName, "NewSessionName", BoxKind::InputBox, true, false,
     EnglishOnly(u"Enter %1 Name"), EnglishOnly(u"%1")},

    {Msg::IdeaEditor, "IdeaEditor", BoxKind::InputBox, false, false,
     Tri(u"Enter new text for this idea", u"Écrivez le nouveau texte pour cette idée",
         u"Incorpore el nuevo texto para esta idea"),
     Tri(u"Mastermind Editor", u"Rédacteur de brainstorming", u"Redactor de reunión de reflexión")},

    // The French text has two blanks after each of its first two sentences.
    {Msg::CompletionQuestion, "CompletionQuestion", BoxKind::CompletionQuestion, false, false,
     Tri(u"You are about to remove this item from the Critical 6 list. This cannot be undone. You "
         u"must delete and re-enter the idea. Do you still want to check the task completed box?",
         u"Vous allez retirer cet item de la liste de 6 critiques, cette opération ne peut pas "
         u"être annulée.  Vous devrez effacer et rentrer à nouveau cette idée.  Voulez-vous "
         u"toujours marquez cette tâche comme complète?",
         u"Usted está a punto de quitar este artículo de la lista crítica 6. Esto no puede ser "
         u"deshecha. Usted debe suprimir y volver a entrar la idea. ¿Usted sin embargo desea "
         u"comprobar la caja terminada tarea?"),
     Tri(u"Are You Sure?", u"Confirmation requise", u"¿Es Usted Seguro?")},

    {Msg::CompletionCancelled, "CompletionCancelled", BoxKind::Notice, false, false,
     Tri(u"Operation cancelled", u"Opération annulée", u"Operación cancelada"),
     Tri(u"Operation cancelled", u"Opération annulée", u"Operación cancelada")},

    {Msg::IdeaTickCancelled, "IdeaTickCancelled", BoxKind::Notice, false, false,
     Tri(u"Operation cancelled", u"Opération annulée", u"La operación canceló"),
     Tri(u"Operation cancelled", u"Opération annulée", u"La operación canceló")},

    {Msg::NoIdeaSelected, "NoIdeaSelected", BoxKind::Notice, false, false,
     Tri(u"You need to select an Idea to add to the Critical 6 list, then click the button",
         u"Vous devez sélectionner une idée à ajouter aux 6 Critiques avant d'appuyer sur ce "
         u"bouton",
         u"Usted necesita seleccionar una idea de agregar a la lista crítica 6, entonces chasca "
         u"el botón"),
     Tri(u"Missing Selection", u"Sélection manquante", u"Selección Que falta")},

    {Msg::IdeaAlreadyCompleted, "IdeaAlreadyCompleted", BoxKind::Notice, false, false,
     Tri(u"You cannot send a completed item to the Critical 6 list",
         u"Vous ne pouvez pas ajouter une tâche complétée aux 6 Critiques",
         u"Usted no puede enviar un artículo terminado a la lista crítica 6"),
     Tri(u"Task Already Completed", u"La tâche est déjà complétée", u"Tarea Terminada Ya")},

    {Msg::IdeaAlreadyOnList, "IdeaAlreadyOnList", BoxKind::Notice, false, false,
     Tri(u"This item is already on the Critical 6 list",
         u"Cet item est déjà sur la liste de 6 Critiques",
         u"Este artículo está ya en la lista crítica 6"),
     Tri(u"Already On List", u"Item est déjà sur la liste", u"Ya En Lista")},

    {Msg::IdeaAdded, "IdeaAdded", BoxKind::Notice, false, false,
     Tri(u"You have successfully added this Idea to your Critical 6 List",
         u"L'idée a été ajoutée aux 6 critiques",
         u"Usted ha agregado con éxito esta idea a su lista crítica 6"),
     Tri(u"Idea Added", u"Idée ajoutée", u"La Idea Agregó")},

    {Msg::TaskEditor, "TaskEditor", BoxKind::InputBox, false, false,
     Tri(u"Enter new text for this idea", u"Écrivez le nouveau texte pour cette idée",
         u"Incorpore el nuevo texto para esta idea"),
     Tri(u"Critical 6 Editor", u"Rédacteur 6 Critique", u"Redactor Crítico 6")},

    // Our own messages. A user name is the stem of the profile file's name, so we refuse what
    // would escape the data directory, be hidden, or be unusable on Windows.
    {Msg::UserNameNotAllowed, "UserNameNotAllowed", BoxKind::Notice, false, true,
     Tri(u"This name cannot be used for a user: the name becomes a file name, so it must not be "
         u"\".\" or \"..\", begin with \".\", end with \".\" or a blank, or contain / \\ : * ? "
         u"\" < > | or control characters, and it must not be too long. Please choose another "
         u"name.",
         u"Ce nom ne peut pas servir pour un usager : il devient un nom de fichier, il ne doit "
         u"donc pas être \".\" ou \"..\", commencer par \".\", finir par \".\" ou un espace, ni "
         u"contenir / \\ : * ? \" < > | ou des caractères de contrôle, ni être trop long. Veuillez "
         u"choisir un autre nom.",
         u"Este nombre no se puede usar para un usuario: el nombre pasa a ser un nombre de "
         u"archivo, así que no puede ser \".\" ni \"..\", empezar por \".\", terminar en \".\" o "
         u"en un espacio, ni contener / \\ : * ? \" < > | o caracteres de control, ni ser "
         u"demasiado "
         u"largo. Elija otro nombre, por favor."),
     Tri(u"Invalid User Name", u"Nom d'usager invalide", u"Nombre de usuario no válido")},

    // The create entry and the prompt share the user box with the user names: a user called
    // "New User" could never be chosen, since choosing that entry creates a user.
    {Msg::UserNameReserved, "UserNameReserved", BoxKind::Notice, false, true,
     Tri(u"This name is used by the user list itself. Please choose another name.",
         u"Ce nom est déjà utilisé par la liste des usagers. Veuillez choisir un autre nom.",
         u"Este nombre ya lo usa la propia lista de usuarios. Elija otro nombre, por favor."),
     Tri(u"Invalid User Name", u"Nom d'usager invalide", u"Nombre de usuario no válido")},

    // "]" closes the goal and session keys of a profile line; inside a text it would make the
    // line read as another goal's or session's record.
    {Msg::BracketNotAllowed, "BracketNotAllowed", BoxKind::Notice, false, true,
     Tri(u"The character \"]\" cannot be used here: the profile file uses it to separate goals, "
         u"sessions and ideas. Please remove it.",
         u"Le caractère \"]\" ne peut pas être utilisé ici : le fichier de profil s'en sert pour "
         u"séparer les buts, les sessions et les idées. Veuillez le retirer.",
         u"El carácter \"]\" no se puede usar aquí: el archivo de perfil lo usa para separar "
         u"metas, sesiones e ideas. Quítelo, por favor."),
     Tri(u"Invalid Character", u"Caractère invalide", u"Carácter no válido")},

    // The create entry and the prompt share the session box with the session names: a session
    // of that name would be skipped when the names are stored, and its ideas lost with it.
    {Msg::SessionNameReserved, "SessionNameReserved", BoxKind::Notice, false, true,
     Tri(u"This name is used by the session list itself. Please choose another name.",
         u"Ce nom est déjà utilisé par la liste des sessions. Veuillez choisir un autre nom.",
         u"Este nombre ya lo usa la propia lista de sesiones. Elija otro nombre, por favor."),
     Tri(u"Invalid Session Name", u"Nom de session invalide", u"Nombre de sesión no válido")},

    // Profile files are Windows-1252; we refuse rather than write a character we cannot read
    // back.
    {Msg::TextNotStorable, "TextNotStorable", BoxKind::Notice, false, true,
     Tri(u"The profile file cannot store these characters: %1\nPlease remove them.",
         u"Le fichier de profil ne peut pas enregistrer ces caractères : %1\nVeuillez les "
         u"retirer.",
         u"El archivo de perfil no puede guardar estos caracteres: %1\nQuítelos, por favor."),
     Tri(u"Unsupported Characters", u"Caractères non pris en charge", u"Caracteres no admitidos")},

    // The error box has the platform's own title, so no caption.
    {Msg::FileNotSaved, "FileNotSaved", BoxKind::ErrorBox, false, true,
     Tri(u"The file %1 could not be saved.\n%2", u"Le fichier %1 n'a pas pu être enregistré.\n%2",
         u"No se pudo guardar el archivo %1.\n%2"),
     Tri({}, {}, {})},

    {Msg::FileNotRead, "FileNotRead", BoxKind::ErrorBox, false, true,
     Tri(u"The file %1 could not be read.\n%2", u"Le fichier %1 n'a pas pu être lu.\n%2",
         u"No se pudo leer el archivo %1.\n%2"),
     Tri({}, {}, {})},

    {Msg::FileNotDeleted, "FileNotDeleted", BoxKind::ErrorBox, false, true,
     Tri(u"The file %1 could not be deleted.\n%2", u"Le fichier %1 n'a pas pu être effacé.\n%2",
         u"No se pudo borrar el archivo %1.\n%2"),
     Tri({}, {}, {})},

    {Msg::CloseSaveFailed, "CloseSaveFailed", BoxKind::ChoiceBox, false, true,
     Tri(u"The profile of %1 could not be saved in the file %2.\n%3\n\nYou can try again, close "
         u"without saving, or keep the window open.",
         u"Le profil de %1 n'a pas pu être enregistré dans le fichier %2.\n%3\n\nVous pouvez "
         u"réessayer, fermer sans enregistrer ou garder la fenêtre ouverte.",
         u"No se pudo guardar el perfil de %1 en el archivo %2.\n%3\n\nPuede volver a intentarlo, "
         u"cerrar sin guardar o dejar la ventana abierta."),
     Tri(u"Profile Not Saved", u"Profil non enregistré", u"Perfil no guardado"),
     Tri(u"Try Again|Close Without Saving|Stay Open",
         u"Réessayer|Fermer sans enregistrer|Rester ouvert",
         u"Reintentar|Cerrar sin guardar|Seguir abierto")},

    {Msg::CloseWithoutSaving, "CloseWithoutSaving", BoxKind::DeleteQuestion, false, true,
     Tri(u"Close without saving? Everything entered since the last successful save will be lost.\n"
         u"Lines of the profile of %2 that are not in the file %3: %1",
         u"Fermer sans enregistrer ? Tout ce qui a été saisi depuis le dernier enregistrement "
         u"réussi sera perdu.\nLignes du profil de %2 absentes du fichier %3 : %1",
         u"¿Cerrar sin guardar? Se perderá todo lo escrito desde la última vez que se guardó.\n"
         u"Líneas del perfil de %2 que no están en el archivo %3: %1"),
     Tri(u"Close Without Saving", u"Fermer sans enregistrer", u"Cerrar sin guardar")},

    // The folder every profile and the settings live in could not be made: the system's reason,
    // once; the program goes on without it.
    {Msg::DataFolderNotCreated, "DataFolderNotCreated", BoxKind::ErrorBox, false, true,
     Tri(u"The data folder %1 could not be created: %2\nProfiles and settings cannot be saved "
         u"until it exists.",
         u"Le dossier de données %1 n'a pas pu être créé : %2\nLes profils et les réglages ne "
         u"pourront pas être enregistrés tant qu'il n'existe pas.",
         u"No se pudo crear la carpeta de datos %1: %2\nLos perfiles y la configuración no se "
         u"podrán guardar mientras no exista."),
     Tri({}, {}, {})},

    // Files we refuse to read: far larger than any real profile, or not a file at all. The
    // profile is left exactly as it is.
    {Msg::ProfileTooLarge, "ProfileTooLarge", BoxKind::ErrorBox, false, true,
     Tri(u"The profile %1 is too large to open: a profile may hold at most %2 MiB and %3 lines. "
         u"It was not read and is left as it is.",
         u"Le profil %1 est trop volumineux pour être ouvert : un profil peut contenir au plus "
         u"%2 Mio et %3 lignes. Il n'a pas été lu et reste tel quel.",
         u"El perfil %1 es demasiado grande para abrirlo: un perfil puede tener como máximo "
         u"%2 MiB y %3 líneas. No se ha leído y se deja como está."),
     Tri({}, {}, {})},

    {Msg::ProfileNotAFile, "ProfileNotAFile", BoxKind::ErrorBox, false, true,
     Tri(u"The profile %1 is not an ordinary file (it is a folder, a device or a pipe), so it "
         u"cannot be opened. It is left as it is.",
         u"Le profil %1 n'est pas un fichier ordinaire (c'est un dossier, un périphérique ou un "
         u"tube) : il ne peut pas être ouvert. Il reste tel quel.",
         u"El perfil %1 no es un archivo normal (es una carpeta, un dispositivo o una tubería), "
         u"así que no se puede abrir. Se deja como está."),
     Tri({}, {}, {})},

    {Msg::SettingsTooLarge, "SettingsTooLarge", BoxKind::ErrorBox, false, true,
     Tri(u"The settings file %1 is larger than %2 MiB, far more than the language setting it "
         u"holds, so it was not read. English is used and the file is written again.",
         u"Le fichier de réglages %1 dépasse %2 Mio, bien plus que le réglage de langue qu'il "
         u"contient : il n'a pas été lu. L'anglais est utilisé et le fichier est réécrit.",
         u"El archivo de configuración %1 supera los %2 MiB, mucho más que el idioma que guarda, "
         u"así que no se ha leído. Se usa el inglés y el archivo se vuelve a escribir."),
     Tri({}, {}, {})},

    // The print system refused the job (no printer, a failing driver, an output file that cannot
    // be written); nothing was printed.
    {Msg::PrintFailed, "PrintFailed", BoxKind::ErrorBox, false, true,
     Tri(u"The report could not be printed on %1.",
         u"Le rapport n'a pas pu être imprimé sur %1.",
         u"No se pudo imprimir el informe en %1."),
     Tri({}, {}, {})},

    // Two copies saving one profile would each drop what the other wrote.
    {Msg::ProfileOpenElsewhere, "ProfileOpenElsewhere", BoxKind::Notice, false, true,
     Tri(u"The profile of %1 is open in another Aimwright window or program (%2), so it is not "
         u"opened here. Close it there first.\nIf no Aimwright is running there any more, "
         u"delete the file %3.",
         u"Le profil de %1 est ouvert dans une autre fenêtre ou un autre programme Aimwright "
         u"(%2) : il n'est pas ouvert ici. Fermez-le d'abord là-bas.\nSi aucun Aimwright n'y "
         u"tourne plus, effacez le fichier %3.",
         u"El perfil de %1 está abierto en otra ventana o programa Aimwright (%2), así que no se "
         u"abre aquí. Ciérrelo allí primero.\nSi allí ya no funciona ningún Aimwright, borre el "
         u"archivo %3."),
     Tri(u"Profile In Use", u"Profil en cours d'utilisation", u"Perfil en uso")},

    {Msg::ProfilesOpenElsewhereKept, "ProfilesOpenElsewhereKept", BoxKind::Notice, false, true,
     Tri(u"Profiles open in another Aimwright window or program are not deleted: %1",
         u"Les profils ouverts dans une autre fenêtre ou un autre programme Aimwright ne sont pas "
         u"effacés : %1",
         u"Los perfiles abiertos en otra ventana o programa Aimwright no se borran: %1"),
     Tri(u"Profile In Use", u"Profil en cours d'utilisation", u"Perfil en uso")},

    {Msg::ProfileChangedOnDisk, "ProfileChangedOnDisk", BoxKind::ChoiceBox, false, true,
     Tri(u"The profile of %1 was changed on disk (%3) since this window last read or saved it: "
         u"%2\n\nKeep Both: the file as it is on disk is kept as %4, then this window saves the "
         u"profile.\nReload: the file is opened again; what was typed here since the last save "
         u"is lost.\nCancel: nothing is saved now.",
         u"Le profil de %1 a été modifié sur le disque (%3) depuis que cette fenêtre l'a lu ou "
         u"enregistré : %2\n\nGarder les deux : le fichier tel qu'il est sur le disque est "
         u"gardé sous %4, puis cette fenêtre enregistre le profil.\nRecharger : le fichier est "
         u"rouvert ; ce qui a été saisi ici depuis le dernier enregistrement est perdu.\n"
         u"Annuler : rien n'est enregistré maintenant.",
         u"El perfil de %1 ha cambiado en el disco (%3) desde que esta ventana lo leyó o guardó: "
         u"%2\n\nConservar ambos: el archivo tal como está en el disco se conserva como %4 y "
         u"luego esta ventana guarda el perfil.\nVolver a cargar: el archivo se abre de nuevo; "
         u"lo escrito aquí desde la última vez que se guardó se pierde.\nCancelar: no se guarda "
         u"nada ahora."),
     Tri(u"Profile Changed On Disk", u"Profil modifié sur le disque",
         u"Perfil cambiado en el disco"),
     Tri(u"Keep Both|Reload|Cancel", u"Garder les deux|Recharger|Annuler",
         u"Conservar ambos|Volver a cargar|Cancelar")},
    {Msg::BackupNotWritten, "BackupNotWritten", BoxKind::ErrorBox, false, true,
     Tri(u"Your profile is saved, but its backup copy could not be written: %1\n%2\n\nThis is "
         u"reported once until the program is started again.",
         u"Votre profil est enregistré, mais sa copie de sauvegarde n'a pas pu être écrite : "
         u"%1\n%2\n\nCe message n'est affiché qu'une fois jusqu'au prochain démarrage.",
         u"Su perfil está guardado, pero no se pudo escribir su copia de seguridad: %1\n%2\n\n"
         u"Este aviso se muestra una sola vez hasta que el programa se vuelva a iniciar."),
     Tri({}, {}, {})},

    {Msg::RestoreCopy, "RestoreCopy", BoxKind::DeleteQuestion, false, true,
     Tri(u"Replace the profile of %1 with the copy of %2?\n\nThe profile as it is now is kept as "
         u"a copy first.",
         u"Remplacer le profil de %1 par la copie du %2?\n\nLe profil tel qu'il est maintenant "
         u"est d'abord gardé comme copie.",
         u"¿Reemplazar el perfil de %1 por la copia del %2?\n\nEl perfil tal como está ahora se "
         u"guarda antes como copia."),
     Tri(u"Restore from a Backup", u"Restaurer une sauvegarde", u"Restaurar una copia")},

    {Msg::DeletedUserExists, "DeletedUserExists", BoxKind::Notice, false, true,
     Tri(u"A user named %1 exists already, so the deleted user of that name cannot come back. "
         u"The deleted profile stays among the backups.",
         u"Un usager nommé %1 existe déjà : l'usager effacé de ce nom ne peut pas revenir. Le "
         u"profil effacé reste parmi les sauvegardes.",
         u"Ya existe un usuario llamado %1, así que el usuario borrado con ese nombre no puede "
         u"volver. El perfil borrado se queda entre las copias."),
     Tri(u"Restore from a Backup", u"Restaurer une sauvegarde", u"Restaurar una copia")},

    {Msg::DeleteBackupsNow, "DeleteBackupsNow", BoxKind::DeleteQuestion, false, true,
     Tri(u"Delete the profile and every backup copy of the deleted user %1 now? They cannot be "
         u"brought back afterwards.",
         u"Effacer maintenant le profil et toutes les copies de l'usager effacé %1? Ils ne "
         u"pourront plus être récupérés.",
         u"¿Borrar ahora el perfil y todas las copias del usuario borrado %1? No se podrán "
         u"recuperar después."),
     Tri(u"Delete these backups now", u"Effacer ces sauvegardes maintenant",
         u"Borrar estas copias ahora")},

    {Msg::DeleteWithoutCopy, "DeleteWithoutCopy", BoxKind::ChoiceBox, false, true,
     Tri(u"The profile of %1 cannot be kept among the backups:\n%3\n\nIf you delete it now, "
         u"no copy of %2 remains and it cannot be brought back.",
         u"Le profil de %1 ne peut pas être gardé parmi les sauvegardes :\n%3\n\nSi vous "
         u"l'effacez maintenant, il ne restera aucune copie de %2 et il ne pourra pas être "
         u"récupéré.",
         u"El perfil de %1 no se puede guardar entre las copias:\n%3\n\nSi lo borra ahora, "
         u"no quedará ninguna copia de %2 y no se podrá recuperar."),
     Tri(u"No Copy Can Be Kept", u"Aucune copie possible", u"No se puede guardar una copia"),
     Tri(u"Keep the User|Delete Without a Copy", u"Garder l'utilisateur|Effacer sans copie",
         u"Conservar el usuario|Borrar sin copia")},

    {Msg::SaveTooManyLines, "SaveTooManyLines", BoxKind::ErrorBox, false, true,
     Tri(u"The profile of %1 was not saved: it would hold %3 lines, and a profile may hold at "
         u"most %4 lines (a larger one could not be opened again). The file %2 keeps what it "
         u"held before. Delete some lines (long texts, ideas or sessions you no longer need) "
         u"and it will be saved again.",
         u"Le profil de %1 n'a pas été enregistré : il contiendrait %3 lignes, et un profil "
         u"peut contenir au plus %4 lignes (un profil plus grand ne pourrait plus être ouvert). "
         u"Le fichier %2 garde son contenu précédent. Effacez des lignes (textes longs, idées "
         u"ou sessions dont vous n'avez plus besoin) et il sera de nouveau enregistré.",
         u"El perfil de %1 no se ha guardado: tendría %3 líneas, y un perfil puede tener como "
         u"máximo %4 líneas (uno mayor no se podría volver a abrir). El archivo %2 conserva lo "
         u"que tenía antes. Borre algunas líneas (textos largos, ideas o sesiones que ya no "
         u"necesite) y se volverá a guardar."),
     Tri({}, {}, {})},

    {Msg::SaveTooLarge, "SaveTooLarge", BoxKind::ErrorBox, false, true,
     Tri(u"The profile of %1 was not saved: it would take %3 MiB, and a profile may take at "
         u"most %4 MiB (a larger one could not be opened again). The file %2 keeps what it held "
         u"before. Shorten some long texts and it will be saved again.",
         u"Le profil de %1 n'a pas été enregistré : il occuperait %3 Mio, et un profil peut "
         u"occuper au plus %4 Mio (un profil plus grand ne pourrait plus être ouvert). Le "
         u"fichier %2 garde son contenu précédent. Raccourcissez des textes longs et il sera de "
         u"nouveau enregistré.",
         u"El perfil de %1 no se ha guardado: ocuparía %3 MiB, y un perfil puede ocupar como "
         u"máximo %4 MiB (uno mayor no se podría volver a abrir). El archivo %2 conserva lo que "
         u"tenía antes. Acorte algunos textos largos y se volverá a guardar."),
     Tri({}, {}, {})},
};

// Adding a message to Msg without an entry here, or an entry without a message, stops the build,
// because Message indexes this array by the Msg value.
static_assert(std::size(kMessages) == static_cast<std::size_t>(Msg::Count),
              "one catalogue entry per message");

// This runs at compile time through the static_assert below: entry i must carry the Msg whose
// value is i. If two entries were swapped, the check would fail at the first of them instead of
// Message handing back another message's words.
constexpr bool InMsgOrder() {
  for (std::size_t i = 0; i < std::size(kMessages); ++i)
    if (kMessages[i].id != static_cast<Msg>(i))
      return false;
  return true;
}
static_assert(InMsgOrder(), "catalogue entries must follow the order of Msg");

// Gives the column of a language in every text, caption and button array.
std::size_t Column(Language language) {
  return static_cast<std::size_t>(language);
}

} // namespace

// Gives a view over the whole catalogue in Msg order. It stays valid for the program's life, since
// the array is static.
std::span<const MessageEntry> AllMessages() {
  return kMessages;
}

// Indexes by the Msg value and relies on the order the static_asserts enforce. The id must be one
// of the messages, not Count.
const MessageEntry &Message(Msg id) {
  return kMessages[static_cast<std::size_t>(id)];
}

// The comparison is exact and case-sensitive: "e", "E " and the empty code name no language.
// Callers then choose what to do: ExportTextsFor falls back to English, while SelectText falls
// back to English only for some entries and otherwise gives nothing.
std::optional<Language> LanguageOfCode(const QString &code) {
  // Three separate tests, no default: any other code selects no language at all.
  if (code == u"E")
    return Language::English;
  if (code == u"F")
    return Language::French;
  if (code == u"S")
    return Language::Spanish;
  return std::nullopt;
}

// Fills "%1" to "%9" markers in one pass over the pattern. A marker whose digit runs from 1 to the
// number of arguments is replaced by that argument. The inserted text is never scanned again, so a
// "%2" typed in a user name stays as typed. Only one digit is read, so "%10" is argument one
// followed by "0". Any other "%" is copied as it is: one at the end, "%0", or a digit beyond the
// arguments.
QString SubstituteArgs(QStringView pattern, const QStringList &args) {
  QString out;
  // The reservation is the pattern's size; substituted arguments can make the result longer, and
  // the string then grows.
  out.reserve(pattern.size());
  for (qsizetype i = 0; i < pattern.size(); ++i) {
    const QChar c = pattern[i];
    // Testing i + 1 first keeps a "%" at the very end from reading past the pattern.
    if (c == u'%' && i + 1 < pattern.size()) {
      // digitValue gives -1 for a character that is not a digit, and the range test below then
      // rejects it.
      const int digit = pattern[i + 1].digitValue();
      // The number of arguments bounds the digit, so with two arguments "%3" stays in the text as
      // typed.
      if (digit >= 1 && digit <= args.size()) {
        out += args[digit - 1];
        // Skips the digit so that it is not copied after the argument.
        ++i;
        continue;
      }
    }
    out += c;
  }
  // For example, "Enter %1 Name" with the argument "New Mastermind Session" gives "Enter New
  // Mastermind Session Name"; with no arguments the pattern comes back unchanged.
  return out;
}

// Builds a box's words for one language. It takes a Language rather than a code, so there is
// always a column to read. The same arguments fill both the text and the caption, so
// NewSessionName's caption "%1" becomes the session entry it is given. The buttons start as an
// empty list.
BoxText TextIn(Msg id, Language language, const QStringList &args) {
  const MessageEntry &entry = Message(id);
  // An englishOnly entry reads the English column whatever language is asked for, so its empty
  // French and Spanish columns are never shown.
  const std::size_t column = entry.englishOnly ? Column(Language::English) : Column(language);
  BoxText words{
      SubstituteArgs(entry.text[column], args), SubstituteArgs(entry.caption[column], args), {}};
  // Only entries with buttons of their own get a list: "Keep Both|Reload|Cancel" gives three
  // labels in that order, and an entry without buttons keeps the empty list.
  if (!entry.buttons[column].isEmpty())
    words.buttons = entry.buttons[column].toString().split(u'|');
  return words;
}

// Chooses a language column, or none, in this order. An englishOnly entry is always English. A
// code that names a language picks that language's column. Otherwise only error boxes and the
// program's own messages fall back to English. For example, under the code "X", FileNotSaved, an
// error box, still comes back in English.
std::optional<BoxText> SelectText(const QString &languageCode, Msg id, const QStringList &args) {
  const MessageEntry &entry = Message(id);
  if (entry.englishOnly)
    return TextIn(id, Language::English, args);
  // LanguageOfCode gives a Language only for "E", "F" and "S", so this is the one step where the
  // code itself chooses the column.
  if (const std::optional<Language> language = LanguageOfCode(languageCode))
    return TextIn(id, *language, args);
  // A failed save must reach the user whatever the settings file says, and so must our own
  // refusals and questions: without them the program would seem to ignore the person.
  if (entry.kind == BoxKind::ErrorBox || entry.programsOwn)
    return TextIn(id, Language::English, args);
  // Nothing means this message has no words under a code that names no language.
  return std::nullopt;
}

} // namespace aimwright
