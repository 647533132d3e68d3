/*
 * Keeps every text of the tools in English and French in one constant table, where row i belongs
 * to the Text whose value is i. textOf hands back a view of one language's string with its
 * numbered places {1}, {2}... still unfilled. Compile-time checks run over the whole table before
 * any lookup. They require one row per Text, each at its id's position, no empty language, and the
 * same place set in both languages with no number skipped. A table that breaks any of these stops
 * the build, so a new Text needs its row at the matching position.
 */
#include "tools/client/text_table/texts.h"

#include <cstdint>
#include <iterator>

namespace modacq_client {

namespace {

// One Text in both languages. The views point into wide string literals, which live for the whole
// program, so what textOf returns stays valid after the call.
struct Row {
  // Repeats the row's position on purpose: a row moved, dropped or inserted at the wrong place is
  // then caught by the order check instead of showing another Text's words.
  Text id;
  // Must not be empty, and must have the same place set as french.
  std::wstring_view english;
  // May put its places in another order than english, as a French sentence needs.
  std::wstring_view french;
};

// One row for each Text, in its order; letters beyond ASCII as escapes, the sources being plain
// ASCII.
constexpr Row rows[] = {
    // Both programs: the outputs and the digital lines, by number.
    {Text::analogOutput, L"Analog output {1}", L"Sortie analogique {1}"},
    {Text::digitalInput, L"Digital input {1}", L"Entr\u00E9e num\u00E9rique {1}"},
    {Text::digitalOutput, L"Digital output {1}", L"Sortie num\u00E9rique {1}"},

    // The probe: its help, its tables, its command line and its messages.
    {Text::help,
     L"Usage: modacq-probe [--watch [--inputs LIST] [--count N] [--interval MS] [--csv FILE]]\n"
     L"                    [--check-calibration [FILE]] [--version] [--lang fr|en] [--help]\n"
     L"\n"
     L"Loads modacq_pasco_usblink.dll from the program's folder (pasco_api.dll must be found\n"
     L"beside it) the way a host program does, through its stdcall entries, and shows what a\n"
     L"host sees. Texts of the module (Windows-1252) are shown with their accents: through the\n"
     L"console's own calls on a console, in UTF-8 when the output goes to a file or a pipe.\n"
     L"Started on its own (a double-click in Explorer), the probe waits for Enter before its\n"
     L"window closes.\n"
     L"\n"
     L"Without options: the title and the description, a table of the nine analog inputs\n"
     L"(index, channel, label from nea, label from nead, raw value from ea, calibrated value\n"
     L"from ead; \"--\" for an input whose channel has no sensor), then the analog output, the\n"
     L"digital inputs and the digital output with their labels and read-back values.\n"
     L"\n"
     L"--watch              Read the inputs again and again (calibrated values, ead: one\n"
     L"                     acquisition per input) and show one row per round with the time\n"
     L"                     the round took, until Ctrl+C or the count is reached.\n"
     L"  --inputs LIST      The inputs to read, 0 to 8, separated by commas (default: all).\n"
     L"  --count N          Stop after N rounds (default: until Ctrl+C).\n"
     L"  --interval MS      Milliseconds from the start of one round to the start of the next\n"
     L"                     (default 1000; a round that takes longer is followed at once).\n"
     L"  --csv FILE         Also write the rounds to FILE (replaced): a header row, then one\n"
     L"                     row per round: the local time in ISO 8601 with milliseconds, the\n"
     L"                     round number, each input's calibrated value and the round's\n"
     L"                     duration in milliseconds. Comma separated, point decimals, values\n"
     L"                     written with all the digits needed to read them back exactly; an\n"
     L"                     input without sensor is an empty cell. UTF-8 with a byte order mark.\n"
     L"--check-calibration [FILE]\n"
     L"                     Read FILE (default: sens_dat.dat in the current folder, where the\n"
     L"                     module reads it) and explain how the module applies it to the\n"
     L"                     measurement names of the sensors connected now.\n"
     L"--version            The probe's version, then the driver's, read from the version\n"
     L"                     resource of the modacq_pasco_usblink.dll it loads, and its path.\n"
     L"--lang fr|en         The language of the probe's texts: French or English (default: the\n"
     L"                     language of Windows' user interface). The module's own texts, its\n"
     L"                     title and labels, are shown as it gives them.\n"
     L"--help               This text.\n"
     L"\n"
     L"Exit codes: 0 the driver loaded and an interface answered; 1 bad command line; 2 the\n"
     L"driver could not be loaded; 3 the driver loaded but found no interface; 4 a file could\n"
     L"not be read or written.\n",
     L"Utilisation : modacq-probe [--watch [--inputs LISTE] [--count N] [--interval MS]\n"
     L"                             [--csv FICHIER]]\n"
     L"                           [--check-calibration [FICHIER]] [--version] [--lang fr|en]\n"
     L"                           [--help]\n"
     L"\n"
     L"Charge modacq_pasco_usblink.dll depuis le dossier du programme (pasco_api.dll doit se\n"
     L"trouver \u00E0 c\u00F4t\u00E9) comme le fait un programme h\u00F4te, par ses fonctions stdcall, et montre ce\n"
     L"que voit l'h\u00F4te. Les textes du pilote (Windows-1252) s'affichent avec leurs accents : par\n"
     L"les fonctions propres \u00E0 la console dans une console, en UTF-8 quand la sortie est\n"
     L"redirig\u00E9e vers un fichier ou un autre programme.\n"
     L"Lanc\u00E9 seul (par un double-clic dans l'Explorateur), le programme attend la touche Entr\u00E9e\n"
     L"avant de fermer sa fen\u00EAtre.\n"
     L"\n"
     L"Sans option : le titre et la description, un tableau des neuf entr\u00E9es analogiques\n"
     L"(num\u00E9ro, voie, \u00E9tiquette donn\u00E9e par nea, \u00E9tiquette donn\u00E9e par nead, valeur brute donn\u00E9e\n"
     L"par ea, valeur \u00E9talonn\u00E9e donn\u00E9e par ead ; \"--\" pour une entr\u00E9e dont la voie n'a pas de\n"
     L"capteur), puis la sortie analogique, les entr\u00E9es num\u00E9riques et la sortie num\u00E9rique avec\n"
     L"leurs \u00E9tiquettes et les valeurs relues.\n"
     L"\n"
     L"--watch              Lit les entr\u00E9es en boucle (valeurs \u00E9talonn\u00E9es, ead : une\n"
     L"                     acquisition par entr\u00E9e) et affiche une ligne par tour avec la dur\u00E9e\n"
     L"                     du tour, jusqu'\u00E0 Ctrl+C ou jusqu'au nombre de tours demand\u00E9.\n"
     L"  --inputs LISTE     Les entr\u00E9es \u00E0 lire, de 0 \u00E0 8, s\u00E9par\u00E9es par des virgules (par\n"
     L"                     d\u00E9faut : toutes).\n"
     L"  --count N          S'arr\u00EAte apr\u00E8s N tours (par d\u00E9faut : jusqu'\u00E0 Ctrl+C).\n"
     L"  --interval MS      Millisecondes entre le d\u00E9but d'un tour et le d\u00E9but du suivant\n"
     L"                     (1000 par d\u00E9faut ; un tour plus long est suivi aussit\u00F4t).\n"
     L"  --csv FICHIER      \u00C9crit aussi les tours dans FICHIER (remplac\u00E9) : une ligne d'en-t\u00EAte,\n"
     L"                     puis une ligne par tour : l'heure locale en ISO 8601 avec les\n"
     L"                     millisecondes, le num\u00E9ro du tour, la valeur \u00E9talonn\u00E9e de chaque\n"
     L"                     entr\u00E9e et la dur\u00E9e du tour en millisecondes. S\u00E9parateur virgule,\n"
     L"                     point d\u00E9cimal, valeurs \u00E9crites avec tous les chiffres qu'il faut pour\n"
     L"                     les relire exactement ; une entr\u00E9e sans capteur est une cellule vide.\n"
     L"                     UTF-8 avec marque d'ordre des octets, en-t\u00EAtes en anglais.\n"
     L"--check-calibration [FICHIER]\n"
     L"                     Lit FICHIER (par d\u00E9faut : sens_dat.dat du dossier courant, l\u00E0 o\u00F9 le\n"
     L"                     pilote le lit) et explique comment le pilote l'applique aux noms de\n"
     L"                     mesure des capteurs branch\u00E9s maintenant.\n"
     L"--version            La version du programme, puis celle du pilote, lue dans la ressource\n"
     L"                     de version du modacq_pasco_usblink.dll qu'il charge, et son chemin.\n"
     L"--lang fr|en         La langue des textes du programme : fran\u00E7ais ou anglais (par\n"
     L"                     d\u00E9faut : la langue de l'interface de Windows). Les textes du pilote,\n"
     L"                     son titre et ses \u00E9tiquettes, s'affichent tels qu'il les donne.\n"
     L"--help               Ce texte.\n"
     L"\n"
     L"Codes de sortie : 0 le pilote s'est charg\u00E9 et une interface a r\u00E9pondu ; 1 ligne de\n"
     L"commande incorrecte ; 2 le pilote n'a pas pu \u00EAtre charg\u00E9 ; 3 le pilote s'est charg\u00E9 mais\n"
     L"n'a trouv\u00E9 aucune interface ; 4 un fichier n'a pas pu \u00EAtre lu ou \u00E9crit.\n"},
    {Text::title, L"Title:       {1}", L"Titre :       {1}"},
    {Text::description, L"Description: {1}", L"Description : {1}"},
    {Text::headingInput, L"input", L"entr\u00E9e"},
    {Text::headingChannel, L"channel", L"voie"},
    {Text::headingNeaLabel, L"label (nea)", L"\u00E9tiquette (nea)"},
    {Text::headingNeadLabel, L"label (nead)", L"\u00E9tiquette (nead)"},
    {Text::headingRaw, L"raw (ea)", L"brute (ea)"},
    {Text::headingCalibrated, L"calibrated (ead)", L"\u00E9talonn\u00E9e (ead)"},
    {Text::refused, L"refused ({1})", L"refus\u00E9e ({1})"},
    {Text::readBack, L"read back {1}", L"relue {1}"},
    {Text::reads, L"reads {1}", L"lue {1}"},
    {Text::headingRound, L"round", L"tour"},
    {Text::headingTime, L"time", L"heure"},
    {Text::checking, L"Checking {1} ({2} bytes) against the sensors connected now",
     L"V\u00E9rification de {1} ({2} octets) avec les capteurs branch\u00E9s maintenant"},
    {Text::noVersionResource, L"(no version resource)", L"(pas de ressource de version)"},
    {Text::noInterface,
     L"the driver loaded but found no interface (is it plugged in and switched on?)",
     L"le pilote s'est charg\u00E9 mais n'a trouv\u00E9 aucune interface (est-elle branch\u00E9e "
     L"et allum\u00E9e ?)"},
    {Text::interfaceAnswered, L"the driver loaded and the interface \"{1}\" answered",
     L"le pilote s'est charg\u00E9 et l'interface \"{1}\" a r\u00E9pondu"},
    {Text::pressEnter, L"Press Enter to close this window.",
     L"Appuyez sur Entr\u00E9e pour fermer cette fen\u00EAtre."},
    {Text::seeHelp, L"{1} (see --help)", L"{1} (voir --help)"},
    {Text::inputsNeedList,
     L"--inputs needs a list of different inputs 0 to 8 separated by commas, e.g. 0,2,6",
     L"--inputs attend une liste d'entr\u00E9es diff\u00E9rentes de 0 \u00E0 8 s\u00E9par\u00E9es "
     L"par des virgules, par exemple 0,2,6"},
    {Text::countNeedsNumber, L"--count needs a whole number of rounds, 1 or more",
     L"--count attend un nombre entier de tours, 1 ou plus"},
    {Text::intervalNeedsNumber, L"--interval needs a whole number of milliseconds, 0 to 86400000",
     L"--interval attend un nombre entier de millisecondes, de 0 \u00E0 86400000"},
    {Text::csvNeedsName, L"--csv needs a file name", L"--csv attend un nom de fichier"},
    {Text::langNeedsName, L"--lang needs fr (French) or en (English)",
     L"--lang attend fr (fran\u00E7ais) ou en (anglais)"},
    {Text::unknownArgument, L"unknown argument \"{1}\"", L"argument inconnu \"{1}\""},
    {Text::versionGoesAlone, L"--version goes alone", L"--version s'emploie seul"},
    {Text::watchOptionsAlone, L"--inputs, --count, --interval and --csv go with --watch",
     L"--inputs, --count, --interval et --csv s'emploient avec --watch"},
    {Text::watchOrCheck, L"--watch and --check-calibration cannot be combined",
     L"--watch et --check-calibration ne s'emploient pas ensemble"},
    {Text::cannotWrite, L"{1}: cannot be written ({2})", L"{1} : \u00E9criture impossible ({2})"},
    {Text::writingFailed, L"{1}: writing failed", L"{1} : l'\u00E9criture a \u00E9chou\u00E9"},
    {Text::cannotRead, L"{1}: cannot be read ({2})", L"{1} : lecture impossible ({2})"},
    {Text::isFolder, L"{1}: is a folder, not a calibration file",
     L"{1} : c'est un dossier, pas un fichier d'\u00E9talonnage"},
    {Text::openForWriting, L"{1}: cannot be read (open elsewhere for writing?)",
     L"{1} : lecture impossible (ouvert ailleurs en \u00E9criture ?)"},
    {Text::moduleCannotLoad, L"{1} could not be loaded ({2})",
     L"{1} n'a pas pu \u00EAtre charg\u00E9 ({2})"},
    {Text::driverCannotLoad,
     L"{1} could not be loaded ({2}); it and pasco_api.dll must be found beside the program",
     L"{1} n'a pas pu \u00EAtre charg\u00E9 ({2}) ; lui et pasco_api.dll doivent se trouver \u00E0 "
     L"c\u00F4t\u00E9 du programme"},
    {Text::notThisDriver, L"{1} was loaded but has no entry {2}: it is not this driver",
     L"{1} a \u00E9t\u00E9 charg\u00E9 mais n'a pas d'entr\u00E9e {2} : ce n'est pas ce pilote"},
    {Text::windowsError, L"Windows error {1}", L"erreur Windows {1}"},
    {Text::windowsErrorWithText, L"Windows error {1}: {2}", L"erreur Windows {1} : {2}"},

    // The probe's calibration report, in Windows-1252 like the file it quotes.
    {Text::fileOneLine, L"Calibration file: {1} line", L"Fichier d'\u00E9talonnage : {1} ligne"},
    {Text::fileLines, L"Calibration file: {1} lines", L"Fichier d'\u00E9talonnage : {1} lignes"},
    {Text::zeroByte, L"A zero byte at byte {1} ends the text: nothing after it is read",
     L"Un octet nul \u00E0 la position {1} termine le texte : rien n'est lu apr\u00E8s"},
    {Text::seemsUnicode,
     L" (the file seems saved as Unicode, two bytes per character; save it as ANSI)",
     L" (le fichier semble enregistr\u00E9 en Unicode, deux octets par caract\u00E8re ; "
     L"enregistrez-le en ANSI)"},
    {Text::utf8Mark,
     L"The file starts with a UTF-8 mark; it is read as part of line 1's name field",
     L"Le fichier commence par une marque UTF-8 ; elle est lue comme une partie du champ du nom de "
     L"la ligne 1"},
    {Text::inputsNamed, L"Inputs: {1}", L"Entr\u00E9es : {1}"},
    {Text::inputsUnnamed, L"Inputs: none has a measurement name, no line can match",
     L"Entr\u00E9es : aucune n'a de nom de mesure, aucune ligne ne peut correspondre"},
    {Text::inputName, L"input {1} {2}", L"entr\u00E9e {1} {2}"},
    {Text::lineHeading, L"Line {1}: {2}", L"Ligne {1} : {2}"},
    {Text::emptyLine, L"  empty line, no effect", L"  ligne vide, sans effet"},
    {Text::noColon,
     L"  no colon: the name field is empty, so the line matches nothing, no effect",
     L"  pas de deux-points : le champ du nom est vide, la ligne ne correspond donc \u00E0 rien, "
     L"sans effet"},
    {Text::noColonNames, L" (it names {1}; write name:gain:offset)",
     L" (elle nomme {1} ; \u00E9crivez nom:gain:d\u00E9calage)"},
    {Text::fieldsOneColon, L"  name field {1}, no gain field, offset field {2}",
     L"  champ du nom {1}, pas de champ du gain, champ du d\u00E9calage {2}"},
    {Text::fieldsAll, L"  name field {1}, gain field {2}, offset field {3}",
     L"  champ du nom {1}, champ du gain {2}, champ du d\u00E9calage {3}"},
    {Text::oneColon,
     L"  one colon: the text after it is the offset; this line never sets a gain",
     L"  un seul deux-points : le texte qui le suit est le d\u00E9calage ; cette ligne ne fixe "
     L"jamais de gain"},
    {Text::moreColons,
     L"  {1} colons: the offset field {2} contains a colon, so this line never sets the offset",
     L"  {1} deux-points : le champ du d\u00E9calage {2} contient un deux-points, cette ligne ne "
     L"fixe donc jamais le d\u00E9calage"},
    {Text::matchesNone, L"  matches no input: no effect",
     L"  ne correspond \u00E0 aucune entr\u00E9e : sans effet"},
    {Text::matches, L"  matches {1}", L"  correspond \u00E0 {1}"},
    {Text::nearMiss, L"  near miss: {1}: {2}", L"  correspond presque \u00E0 {1} : {2}"},
    {Text::nearCase, L"the name differs only in case",
     L"le nom ne diff\u00E8re que par les majuscules et minuscules"},
    {Text::nearAccents, L"the name differs only in accents",
     L"le nom ne diff\u00E8re que par les accents"},
    {Text::nearCaseAndAccents, L"the name differs only in case and accents",
     L"le nom ne diff\u00E8re que par les majuscules, minuscules et accents"},
    {Text::nearUtf8, L"the name is written in UTF-8; save the file as ANSI (Windows-1252)",
     L"le nom est \u00E9crit en UTF-8 ; enregistrez le fichier en ANSI (Windows-1252)"},
    {Text::nearBlanks,
     L"the name differs only by the blanks around it: the measurement name is {1}, blanks included",
     L"le nom ne diff\u00E8re que par les espaces qui l'entourent : le nom de mesure est {1}, "
     L"espaces compris"},
    {Text::gainField, L"  gain field {1}: {2}", L"  champ du gain {1} : {2}"},
    {Text::offsetField, L"  offset field {1}: {2}", L"  champ du d\u00E9calage {1} : {2}"},
    {Text::fieldEmpty, L"empty, not set", L"vide, non fix\u00E9"},
    {Text::fieldBlank, L"blank, not set (only blanks, no number)",
     L"que des espaces, non fix\u00E9 (aucun nombre)"},
    {Text::fieldTooLarge, L"too large for a number, not set",
     L"trop grand pour un nombre, non fix\u00E9"},
    {Text::fieldRead, L"read {1}", L"lu {1}"},
    {Text::fieldEndsEarly, L"rejected, not set: the number ends too early (after {1})",
     L"refus\u00E9, non fix\u00E9 : le nombre s'arr\u00EAte trop t\u00F4t (apr\u00E8s {1})"},
    {Text::fieldRejectedAt, L"rejected at character {1} ({2}), not set",
     L"refus\u00E9 au caract\u00E8re {1} ({2}), non fix\u00E9"},
    {Text::decimalComma, L"; a decimal comma: use a point",
     L" ; virgule d\u00E9cimale : mettez un point"},
    {Text::decimalCommaWithPoint, L"; a decimal comma: use a point, {1}",
     L" ; virgule d\u00E9cimale : mettez un point, {1}"},
    {Text::blankInside, L"; no blank may stand inside a number",
     L" ; un nombre ne peut pas contenir d'espace"},
    {Text::nothingAfter, L"; nothing may follow the number", L" ; rien ne peut suivre le nombre"},
    {Text::label, L"  label {1} (the text after the first \"==>\")",
     L"  \u00E9tiquette {1} (le texte apr\u00E8s le premier \"==>\")"},
    {Text::noLabel, L"  no \"==>\": the label is not set",
     L"  pas de \"==>\" : l'\u00E9tiquette n'est pas fix\u00E9e"},
    {Text::effectNone, L"  effect: none", L"  effet : aucun"},
    {Text::sets, L"  sets {1}:{2}", L"  fixe pour {1} :{2}"},
    {Text::setsGain, L" gain {1}", L" gain {1}"},
    {Text::setsOffset, L" offset {1}", L" d\u00E9calage {1}"},
    {Text::setsLabel, L" label {1}", L" \u00E9tiquette {1}"},
    {Text::resultHeading, L"Result, per input (later lines win, value by value):",
     L"R\u00E9sultat, par entr\u00E9e (les lignes suivantes l'emportent, valeur par valeur) :"},
    {Text::resultUnnamed,
     L"  input {1} (channel {2}, measurement {3}) no measurement name (no sensor): gain {4}, "
     L"offset {5}, default",
     L"  entr\u00E9e {1} (voie {2}, mesure {3}) pas de nom de mesure (pas de capteur) : gain {4}, "
     L"d\u00E9calage {5}, par d\u00E9faut"},
    {Text::resultNamed,
     L"  input {1} (channel {2}, measurement {3}) {4}: gain {5}{6}, offset {7}{8}, label {9}{10}",
     L"  entr\u00E9e {1} (voie {2}, mesure {3}) {4} : gain {5}{6}, d\u00E9calage {7}{8}, "
     L"\u00E9tiquette {9}{10}"},
    {Text::fromDefault, L" (default)", L" (par d\u00E9faut)"},
    {Text::fromLine, L" (line {1})", L" (ligne {1})"},

    // The window: its title, the driver's title and description, the status line and the
    // load's problems.
    {Text::windowTitle, L"modacq-view: the driver as a host sees it",
     L"modacq-view : le pilote tel qu'un programme h\u00F4te le voit"},
    {Text::titleCaption, L"Title:", L"Titre :"},
    {Text::descriptionCaption, L"Description:", L"Description :"},
    {Text::statusLoading, L"Loading the driver...", L"Chargement du pilote..."},
    {Text::statusRound, L"Reading: round {1}, {2} reads in {3} ms",
     L"Lecture : tour {1}, {2} lectures en {3} ms"},
    {Text::statusInterfaceSilent,
     L"The interface has not answered since {1} ({2} ago): the values shown are from then, not "
     L"current",
     L"L'interface ne r\u00E9pond plus depuis {1} (il y a {2}) : les valeurs affich\u00E9es "
     L"datent de ce moment-l\u00E0, elles ne sont plus actuelles"},
    {Text::statusLastRound, L"Last round read: round {1}", L"Dernier tour lu : tour {1}"},
    // French keeps a number with its unit: a no-break space between them.
    {Text::durationSeconds, L"{1} s", L"{1}\u00A0s"},
    {Text::durationMinutes, L"{1} min {2} s", L"{1}\u00A0min {2}\u00A0s"},
    {Text::durationHours, L"{1} h {2} min", L"{1}\u00A0h {2}\u00A0min"},
    {Text::problemDriverMissing, L"The driver file {1} is missing: it was looked for in {2}",
     L"Le fichier du pilote {1} est introuvable : il a \u00E9t\u00E9 cherch\u00E9 dans {2}"},
    {Text::problemVendorMissing,
     L"The vendor's library pasco_api.dll is missing: it was looked for in {1} (beside the driver) "
     L"and in the folders of Windows",
     L"La biblioth\u00E8que du fabricant pasco_api.dll est introuvable : elle a \u00E9t\u00E9 "
     L"cherch\u00E9e dans {1} (\u00E0 c\u00F4t\u00E9 du pilote) et dans les dossiers de Windows"},
    {Text::problemDriverNotLoaded, L"The driver could not be loaded: {1}",
     L"Le pilote n'a pas pu \u00EAtre charg\u00E9 : {1}"},
    {Text::problemNoInterface, L"The driver found no interface: is it plugged in and switched on?",
     L"Le pilote n'a trouv\u00E9 aucune interface : est-elle branch\u00E9e et allum\u00E9e ?"},
    {Text::problemNoSensor, L"The interface {1} answered, but no sensor is plugged into it",
     L"L'interface {1} a r\u00E9pondu, mais aucun capteur n'y est branch\u00E9"},

    // The window's table of the inputs, its outputs and its close button.
    {Text::columnInput, L"Input", L"Entr\u00E9e"},
    {Text::columnLiveLabel, L"Measurement", L"Mesure"},
    {Text::columnStoredLabel, L"Label", L"\u00C9tiquette"},
    {Text::columnRaw, L"Raw reading", L"Lecture brute"},
    {Text::columnCalibrated, L"Calibrated (driver)", L"\u00C9talonn\u00E9e (pilote)"},
    {Text::columnExpected, L"Raw \u00D7 gain + offset", L"Brut \u00D7 gain + d\u00E9calage"},
    {Text::columnPlot, L"Plot", L"Tracer"},
    {Text::outputsCaption, L"Outputs and digital lines, read back",
     L"Sorties et lignes num\u00E9riques, relues"},
    {Text::outputLabelAndValue, L"{1}: {2}", L"{1} : {2}"},
    {Text::closeButton, L"&Close", L"&Fermer"},
    {Text::tableRowName, L"Input {1}", L"Entr\u00E9e {1}"},
    {Text::tableCellName, L"Input {1}, {2}", L"Entr\u00E9e {1}, {2}"},
    {Text::plotBoxName, L"Plot input {1}", L"Tracer l'entr\u00E9e {1}"},

    // The window's plot.
    {Text::plotCaption,
     L"Calibrated values (ead) of the ticked inputs, the last {1} minutes",
     L"Valeurs \u00E9talonn\u00E9es (ead) des entr\u00E9es coch\u00E9es, les {1} derni\u00E8res "
     L"minutes"},
    {Text::plotTimeAxis, L"time (s)", L"temps (s)"},
    {Text::plotNothingChosen, L"Tick an input to plot it",
     L"Cochez une entr\u00E9e pour la tracer"},
    {Text::plotStripSummary, L"{1}: latest value {2}, from {3} to {4}.",
     L"{1} : derni\u00E8re valeur {2}, de {3} \u00E0 {4}."},

    // The readings taken away from the window: the table copied, the plotted history saved.
    {Text::copyTableButton, L"Cop&y table", L"Copier le ta&bleau"},
    {Text::saveReadingsButton, L"Sa&ve readings...", L"Enre&gistrer les mesures..."},
    {Text::saveReadingsTitle, L"Save the plotted readings",
     L"Enregistrer les mesures trac\u00E9es"},
    {Text::saveReadingsFilter, L"CSV files (*.csv)", L"Fichiers CSV (*.csv)"},
    {Text::saveReadingsFailed, L"The readings could not be written to {1}: {2}",
     L"Les mesures n'ont pas pu \u00EAtre enregistr\u00E9es dans {1} : {2}"},
    {Text::clipboardFailed,
     L"The table could not be put on the clipboard: another program holds it",
     L"Le tableau n'a pas pu \u00EAtre copi\u00E9 : un autre programme occupe le presse-papiers"},

    // The window's line on the calibration file in force: where, and which lines give what.
    {Text::inForceNotFound,
     L"No sens_dat.dat in {1}: every input has gain 1, offset 0 and its measurement name as label",
     L"Pas de sens_dat.dat dans {1} : chaque entr\u00E9e a le gain 1, le d\u00E9calage 0 et son "
     L"nom de mesure comme \u00E9tiquette"},
    {Text::inForceUnreadable,
     L"sens_dat.dat in {1} could not be read ({2}): every input has its defaults",
     L"sens_dat.dat dans {1} n'a pas pu \u00EAtre lu ({2}) : chaque entr\u00E9e a ses valeurs par "
     L"d\u00E9faut"},
    {Text::inForceFound, L"sens_dat.dat found in {1} ({2} lines).",
     L"sens_dat.dat trouv\u00E9 dans {1} ({2} lignes)."},
    {Text::inForceFoundOneLine, L"sens_dat.dat found in {1} (1 line).",
     L"sens_dat.dat trouv\u00E9 dans {1} (1 ligne)."},
    {Text::inForceInputLines, L"Input {1}: {2}", L"Entr\u00E9e {1} : {2}"},
    {Text::inForceDefaults,
     L"No line reaches the inputs present: they have their defaults.",
     L"Aucune ligne n'atteint les entr\u00E9es pr\u00E9sentes : elles ont leurs valeurs par "
     L"d\u00E9faut."},
    {Text::inForceSameLine, L"line {1} gives gain, offset and label",
     L"la ligne {1} donne gain, d\u00E9calage et \u00E9tiquette"},
    {Text::inForceValuesLine, L"line {1} gives gain and offset",
     L"la ligne {1} donne gain et d\u00E9calage"},
    {Text::inForceGainLine, L"gain from line {1}", L"gain de la ligne {1}"},
    {Text::inForceOffsetLine, L"offset from line {1}", L"d\u00E9calage de la ligne {1}"},
    {Text::inForceLabelLine, L"label from line {1}", L"\u00E9tiquette de la ligne {1}"},
    {Text::inForceSeparator, L"; ", L" ; "},

    // The calibration assistant's panel: its controls and its steadiness line.
    {Text::assistantCaption, L"Calibration assistant", L"Assistant d'\u00E9talonnage"},
    {Text::assistantInput, L"&Input:", L"&Entr\u00E9e :"},
    {Text::assistantFolder, L"&Folder the host program starts in:",
     L"&Dossier o\u00F9 d\u00E9marre le programme h\u00F4te :"},
    {Text::assistantReference1, L"Reference &1, its value:",
     L"Valeur de l'\u00E9talon &1 :"},
    {Text::assistantReference2, L"Reference &2, its value:",
     L"Valeur de l'\u00E9talon &2 :"},
    {Text::assistantTake1, L"&Take point 1", L"&Prendre le point 1"},
    {Text::assistantTake2, L"Ta&ke point 2", L"Prendre le p&oint 2"},
    {Text::assistantSteady,
     L"Steady: spread {1} over the last {2} readings, mean {3} (tolerance {4})",
     L"Stable : \u00E9cart {1} sur les {2} derni\u00E8res lectures, moyenne {3} (tol\u00E9rance "
     L"{4})"},
    {Text::assistantNotSteady,
     L"Not steady yet: spread {1} over the last {2} readings, mean {3} (tolerance {4}); a point "
     L"taken now says so",
     L"Pas encore stable : \u00E9cart {1} sur les {2} derni\u00E8res lectures, moyenne {3} "
     L"(tol\u00E9rance {4}) ; un point pris maintenant le signalera"},
    {Text::assistantSteadyInRaw, L" (raw counts: spread {1}, mean {2})",
     L" (en unit\u00E9s brutes : \u00E9cart {1}, moyenne {2})"},
    {Text::assistantNoReadings, L"Waiting for readings of this input",
     L"En attente de lectures de cette entr\u00E9e"},
    {Text::assistantPointTaken, L"Point {1}: raw {2} for the value {3}",
     L"Point {1} : brut {2} pour la valeur {3}"},
    {Text::assistantPointNotTaken, L"Point {1}: not taken yet", L"Point {1} : pas encore pris"},
    {Text::assistantGainOffset, L"Gain {1}, offset {2}", L"Gain {1}, d\u00E9calage {2}"},
    {Text::assistantLabel, L"&Label (optional):", L"\u00C9&tiquette (facultative) :"},
    {Text::assistantReset, L"&Reset this input to its defaults",
     L"&R\u00E9tablir les valeurs par d\u00E9faut de cette entr\u00E9e"},
    {Text::assistantPreview, L"&Preview", L"Aper\u00E7&u"},
    {Text::assistantWrite, L"&Write sens_dat.dat", L"\u00C9&crire sens_dat.dat"},
    {Text::assistantUndo, L"&Undo the last write", L"&Annuler la derni\u00E8re \u00E9criture"},
    {Text::assistantSetAside, L"&Set that copy aside", L"&Mettre cette copie de c\u00F4t\u00E9"},
    {Text::assistantDetailsName, L"Details of the last step",
     L"D\u00E9tails de la derni\u00E8re \u00E9tape"},

    // What the calibration assistant says after each step: the line always in view and the
    // details below it.
    {Text::assistantSaysNoInput, L"Choose an input whose channel carries a sensor",
     L"Choisissez une entr\u00E9e dont la voie porte un capteur"},
    {Text::assistantSaysInputChosen,
     L"Input {1}: put the sensor in the first reference, type its value, and take point 1 when the "
     L"reading is steady",
     L"Entr\u00E9e {1} : mesurez le premier \u00E9talon avec le capteur, tapez sa "
     L"valeur et prenez le point 1 quand la lecture est stable"},
    {Text::assistantSaysNeedValue,
     L"Point {1} not taken: type the reference's value first (a number, with a point or a comma)",
     L"Point {1} non pris : tapez d'abord la valeur de l'\u00E9talon (un nombre, avec un "
     L"point ou une virgule)"},
    {Text::assistantSaysNoReading,
     L"Point {1} not taken: this input has no reading yet; wait a moment and take it again",
     L"Point {1} non pris : cette entr\u00E9e n'a pas encore de lecture ; attendez un instant et "
     L"reprenez-le"},
    {Text::assistantSaysPointTaken,
     L"Point {1} taken: raw {2} for the value {3}. Now put the sensor in the other reference and "
     L"take point {4}",
     L"Point {1} pris : brut {2} pour la valeur {3}. Mesurez maintenant l'autre "
     L"\u00E9talon et prenez le point {4}"},
    {Text::assistantSaysFitted,
     L"Both points taken: gain {1}, offset {2}. Preview the lines, or write the file",
     L"Les deux points sont pris : gain {1}, d\u00E9calage {2}. Affichez l'aper\u00E7u des lignes, ou "
     L"\u00E9crivez le fichier"},
    {Text::assistantSaysPointsTooClose,
     L"The two raw readings are too close to give a gain: put the sensor in two references further "
     L"apart",
     L"Les deux lectures brutes sont trop proches pour donner un gain : prenez "
     L"deux \u00E9talons plus \u00E9loign\u00E9s"},
    {Text::assistantSaysPointsNotFinite,
     L"These points give no finite gain and offset: check the values typed",
     L"Ces points ne donnent pas de gain et de d\u00E9calage finis : v\u00E9rifiez les valeurs "
     L"tap\u00E9es"},
    {Text::assistantSaysNeedPoints, L"Take point {1} first (or tick the reset to the defaults)",
     L"Prenez d'abord le point {1} (ou cochez le retour aux valeurs par d\u00E9faut)"},
    {Text::assistantSaysLabelNotWritable,
     L"This label cannot be written in the file (a colon, a line end, or a letter Windows-1252 "
     L"lacks)",
     L"Cette \u00E9tiquette ne peut pas \u00EAtre \u00E9crite dans le fichier (deux-points, fin de "
     L"ligne, ou lettre absente de Windows-1252)"},
    {Text::assistantSaysFolderNotAbsolute,
     L"Type the folder the host program starts in, in full (such as C:\\...)",
     L"Tapez le dossier o\u00F9 d\u00E9marre le programme h\u00F4te, en entier (comme C:\\...)"},
    {Text::assistantSaysFolderNotAName,
     L"The folder typed holds an incomplete character (half of a UTF-16 pair), which the "
     L"assistant cannot keep as typed: type the folder again",
     L"Le dossier tap\u00E9 contient un caract\u00E8re incomplet (une moiti\u00E9 de paire "
     L"UTF-16), que l'assistant ne peut pas garder tel quel : tapez de nouveau le dossier"},
    {Text::assistantSaysWorking, L"Working on sens_dat.dat in {1}...",
     L"Traitement de sens_dat.dat dans {1}..."},
    {Text::assistantSaysFileUnreadable, L"sens_dat.dat could not be read: {1}",
     L"sens_dat.dat n'a pas pu \u00EAtre lu : {1}"},
    {Text::assistantSaysRefusedNoSensor,
     L"Nothing written: no sensor is plugged into the channel of input {1}",
     L"Rien n'est \u00E9crit : aucun capteur n'est branch\u00E9 sur la voie de l'entr\u00E9e {1}"},
    {Text::assistantSaysRefusedSameName,
     L"Nothing written: the inputs {1} have the same measurement name as input {2}, and a line of "
     L"the file would change them all",
     L"Rien n'est \u00E9crit : les entr\u00E9es {1} ont le m\u00EAme nom de mesure que "
     L"l'entr\u00E9e {2}, et une ligne du fichier les changerait toutes"},
    {Text::assistantSaysRefusedNotFinite,
     L"Nothing written: the gain or the offset is not a finite number",
     L"Rien n'est \u00E9crit : le gain ou le d\u00E9calage n'est pas un nombre fini"},
    {Text::assistantSaysRefusedLabel,
     L"Nothing written: the label holds a colon, a line end or a zero byte, which no line of the "
     L"file can hold",
     L"Rien n'est \u00E9crit : l'\u00E9tiquette contient deux-points, une fin de ligne ou un octet "
     L"nul, qu'aucune ligne du fichier ne peut contenir"},
    {Text::assistantSaysRefusedName,
     L"Nothing written: the measurement name of input {1} holds a character no line of the file "
     L"can hold, so the file cannot reach it",
     L"Rien n'est \u00E9crit : le nom de mesure de l'entr\u00E9e {1} contient un caract\u00E8re "
     L"qu'aucune ligne du fichier ne peut contenir, le fichier ne peut donc pas l'atteindre"},
    {Text::assistantSaysRefusedNoOrder,
     L"Nothing written: no lines can give input {1} this label and keep the inputs {2} as they "
     L"are; choose another label",
     L"Rien n'est \u00E9crit : aucune ligne ne peut donner cette \u00E9tiquette \u00E0 "
     L"l'entr\u00E9e {1} en gardant les entr\u00E9es {2} telles quelles ; choisissez une autre "
     L"\u00E9tiquette"},
    {Text::assistantSaysRefusedNotProved,
     L"Nothing written: the planned file failed its check for the inputs {1}",
     L"Rien n'est \u00E9crit : la v\u00E9rification du fichier pr\u00E9vu a \u00E9chou\u00E9 pour les "
     L"entr\u00E9es {1}"},
    {Text::assistantSaysNothingToWrite,
     L"Nothing written: sens_dat.dat in {1} already gives input {2} exactly this",
     L"Rien n'est \u00E9crit : sens_dat.dat dans {1} donne d\u00E9j\u00E0 exactement cela \u00E0 "
     L"l'entr\u00E9e {2}"},
    {Text::assistantSaysPlanReady,
     L"Proved, not written yet: the lines below give input {1} what is asked and every other input "
     L"what it had",
     L"V\u00E9rifi\u00E9, rien n'est encore \u00E9crit : les lignes ci-dessous donnent \u00E0 l'entr\u00E9e {1} "
     L"ce qui est demand\u00E9 et aux autres entr\u00E9es ce qu'elles avaient"},
    {Text::assistantSaysLinesAdded, L"Lines added to sens_dat.dat:",
     L"Lignes ajout\u00E9es \u00E0 sens_dat.dat :"},
    {Text::assistantSaysWritten, L"Written: {1}", L"\u00C9crit : {1}"},
    {Text::assistantSaysCopyOriginal,
     L"The file as it was before the assistant first changed it: {1}",
     L"Le fichier tel qu'il \u00E9tait avant la premi\u00E8re modification par l'assistant : {1}"},
    {Text::assistantSaysCopyOriginalEmpty,
     L"There was no sens_dat.dat before the assistant first wrote one: {1} is empty",
     L"Il n'y avait pas de sens_dat.dat avant que l'assistant en \u00E9crive un : {1} est vide"},
    {Text::assistantSaysCopyPrevious, L"The file as it was before this write: {1}",
     L"Le fichier tel qu'il \u00E9tait avant cette \u00E9criture : {1}"},
    {Text::assistantSaysReloading,
     L"Loading the driver again from that folder to check what it now gives...",
     L"Rechargement du pilote depuis ce dossier pour v\u00E9rifier ce qu'il donne..."},
    {Text::assistantSaysNotWritten, L"Nothing written, sens_dat.dat is as it was: {1}",
     L"Rien n'est \u00E9crit, sens_dat.dat est tel qu'il \u00E9tait : {1}"},
    {Text::assistantSaysOldOnlyAtBackup,
     L"The new file could not take the old one's place, and the old one could not be put back: it "
     L"is now {1}. Rename it sens_dat.dat. The system says: {2}",
     L"Le nouveau fichier n'a pas pu remplacer l'ancien, et l'ancien n'a pas pu \u00EAtre remis : "
     L"il s'appelle maintenant {1}. Renommez-le sens_dat.dat. Le syst\u00E8me indique : {2}"},
    {Text::assistantSaysReadBackDiffers,
     L"Written, but sens_dat.dat read back is not what was written: {1}. The file before is {2}",
     L"\u00C9crit, mais sens_dat.dat relu n'est pas ce qui a \u00E9t\u00E9 \u00E9crit : {1}. Le "
     L"fichier d'avant est {2}"},
    {Text::assistantSaysDriverNotReloaded,
     L"Written, but the driver could not be loaded again from that folder: {1}",
     L"\u00C9crit, mais le pilote n'a pas pu \u00EAtre recharg\u00E9 depuis ce dossier : {1}"},
    {Text::assistantSaysDriverGivesAsked,
     L"Checked: the driver, loaded again from that folder, gives input {1} the label \"{2}\" and "
     L"the calibrated value {3}, as asked",
     L"V\u00E9rifi\u00E9 : le pilote, recharg\u00E9 depuis ce dossier, donne \u00E0 l'entr\u00E9e "
     L"{1} l'\u00E9tiquette \u00AB {2} \u00BB et la valeur \u00E9talonn\u00E9e {3}, comme "
     L"demand\u00E9"},
    {Text::assistantSaysDriverGivesOther,
     L"The driver, loaded again from that folder, gives input {1} the label \"{2}\" and the value "
     L"{3}, not what was asked (\"{4}\", {5})",
     L"Le pilote, recharg\u00E9 depuis ce dossier, donne \u00E0 l'entr\u00E9e {1} l'\u00E9tiquette "
     L"\u00AB {2} \u00BB et la valeur {3}, pas ce qui \u00E9tait demand\u00E9 (\u00AB {4} \u00BB, "
     L"{5})"},
    {Text::assistantSaysDriverGivesUnsure,
     L"The driver, loaded again from that folder, gives input {1} the label \"{2}\", as asked, and "
     L"the value {3}; the reading moved during the check, so the value was not compared",
     L"Le pilote, recharg\u00E9 depuis ce dossier, donne \u00E0 l'entr\u00E9e {1} l'\u00E9tiquette "
     L"\u00AB {2} \u00BB, comme demand\u00E9, et la valeur {3} ; la lecture a boug\u00E9 pendant "
     L"la v\u00E9rification, la valeur n'a donc pas \u00E9t\u00E9 compar\u00E9e"},
    {Text::assistantSaysRestart,
     L"The host program reads sens_dat.dat when it starts: restart it to use the new file",
     L"Le programme h\u00F4te lit sens_dat.dat au d\u00E9marrage : relancez-le pour utiliser le "
     L"nouveau fichier"},
    {Text::assistantSaysNothingToUndo, L"There is no write of this window to undo",
     L"Cette fen\u00EAtre n'a pas d'\u00E9criture \u00E0 annuler"},
    {Text::assistantSaysUndone,
     L"Undone: sens_dat.dat in {1} is again as it was before the last write; the undone file is "
     L"kept as {2}",
     L"Annul\u00E9 : sens_dat.dat dans {1} est de nouveau tel qu'avant la derni\u00E8re "
     L"\u00E9criture ; le fichier annul\u00E9 est gard\u00E9 sous {2}"},
    {Text::assistantSaysUndoFailed, L"Not undone, sens_dat.dat is as it was: {1}",
     L"Pas annul\u00E9, sens_dat.dat est tel qu'il \u00E9tait : {1}"},
    {Text::assistantSaysFailed, L"Failed. {1}", L"\u00C9chec. {1}"},

    // The assistant's reloads after a write or an undo, points taken unsteady, the lines' and
    // copies' headings, the reasons that depend on what is offered, the tolerance.
    {Text::assistantSaysSensorGone,
     L"Written: {1}. Input {2} has no sensor any more, so what the driver gives it could not be "
     L"checked",
     L"\u00C9crit : {1}. L'entr\u00E9e {2} n'a plus de capteur, ce que le pilote lui donne n'a "
     L"donc pas pu \u00EAtre v\u00E9rifi\u00E9"},
    {Text::assistantSaysUndoneNotReloaded,
     L"Undone: sens_dat.dat in {1} is again as it was before the last write, but the driver could "
     L"not be loaded again from that folder: {2}",
     L"Annul\u00E9 : sens_dat.dat dans {1} est de nouveau tel qu'avant la derni\u00E8re "
     L"\u00E9criture, mais le pilote n'a pas pu \u00EAtre recharg\u00E9 depuis ce dossier : {2}"},
    {Text::assistantSaysUndoneSensorGone,
     L"Undone: sens_dat.dat in {1} is again as it was before the last write. Input {2} has no "
     L"sensor any more, so what the driver gives it could not be checked",
     L"Annul\u00E9 : sens_dat.dat dans {1} est de nouveau tel qu'avant la derni\u00E8re "
     L"\u00E9criture. L'entr\u00E9e {2} n'a plus de capteur, ce que le pilote lui donne n'a donc "
     L"pas pu \u00EAtre v\u00E9rifi\u00E9"},
    {Text::assistantSaysUndoneDriverGives,
     L"Undone and checked: sens_dat.dat in {1} is again as it was before the last write, and the "
     L"driver, loaded again from that folder, gives input {2} the label \"{3}\" and the "
     L"calibrated value {4}",
     L"Annul\u00E9 et v\u00E9rifi\u00E9 : sens_dat.dat dans {1} est de nouveau tel qu'avant la "
     L"derni\u00E8re \u00E9criture, et le pilote, recharg\u00E9 depuis ce dossier, donne \u00E0 "
     L"l'entr\u00E9e {2} l'\u00E9tiquette \u00AB {3} \u00BB et la valeur \u00E9talonn\u00E9e "
     L"{4}"},
    {Text::assistantSaysUndoneDriverGivesOther,
     L"Undone: sens_dat.dat in {1} is again as it was before the last write, but the driver, "
     L"loaded again from that folder, gives input {2} the label \"{3}\" and the value {4}, not "
     L"what that file gives (\"{5}\", {6})",
     L"Annul\u00E9 : sens_dat.dat dans {1} est de nouveau tel qu'avant la derni\u00E8re "
     L"\u00E9criture, mais le pilote, recharg\u00E9 depuis ce dossier, donne \u00E0 "
     L"l'entr\u00E9e {2} l'\u00E9tiquette \u00AB {3} \u00BB et la valeur {4}, pas ce que donne "
     L"ce fichier (\u00AB {5} \u00BB, {6})"},
    {Text::assistantSaysUndoneDriverGivesUnsure,
     L"Undone: sens_dat.dat in {1} is again as it was before the last write; the driver, loaded "
     L"again from that folder, gives input {2} the label \"{3}\", as that file does, and the "
     L"value {4}; the reading moved during the check, so the value was not compared",
     L"Annul\u00E9 : sens_dat.dat dans {1} est de nouveau tel qu'avant la derni\u00E8re "
     L"\u00E9criture ; le pilote, recharg\u00E9 depuis ce dossier, donne \u00E0 l'entr\u00E9e "
     L"{2} l'\u00E9tiquette \u00AB {3} \u00BB, comme ce fichier, et la valeur {4} ; la lecture a "
     L"boug\u00E9 pendant la v\u00E9rification, la valeur n'a donc pas \u00E9t\u00E9 "
     L"compar\u00E9e"},
    {Text::assistantSaysCopyUndone, L"The undone file is kept as {1}",
     L"Le fichier annul\u00E9 est gard\u00E9 sous {1}"},
    {Text::assistantSaysRestartAfterUndo,
     L"The host program reads sens_dat.dat when it starts: restart it to use the file put back",
     L"Le programme h\u00F4te lit sens_dat.dat au d\u00E9marrage : relancez-le pour utiliser le "
     L"fichier remis en place"},
    {Text::assistantSaysLinesToAdd, L"Lines to add to sens_dat.dat:",
     L"Lignes \u00E0 ajouter \u00E0 sens_dat.dat :"},
    {Text::assistantSaysLinesNotWritten, L"Lines that were to be added (none written):",
     L"Lignes qui devaient \u00EAtre ajout\u00E9es (aucune n'est \u00E9crite) :"},
    {Text::assistantSaysPointTakenNotSteady,
     L"Point {1} taken, though the reading was not steady (spread {5} over {6} readings): raw {2} "
     L"for the value {3}. Now put the sensor in the other reference and take point {4}",
     L"Point {1} pris, bien que la lecture n'ait pas \u00E9t\u00E9 stable (\u00E9cart {5} sur {6} "
     L"lectures) : brut {2} pour la valeur {3}. Mesurez maintenant l'autre "
     L"\u00E9talon et prenez le point {4}"},
    {Text::assistantPointTakenNotSteady,
     L"Point {1}: raw {2} for the value {3} (not steady: spread {4})",
     L"Point {1} : brut {2} pour la valeur {3} (pas stable : \u00E9cart {4})"},
    {Text::assistantSaysWhyAccessDeniedNoOffer,
     L"this account may not write in {1}: ask the school's IT service",
     L"ce compte n'a pas le droit d'\u00E9crire dans {1} : demandez au service informatique de "
     L"l'\u00E9tablissement"},
    {Text::assistantSaysWhyFolderNotEntered, L"the folder could not be made the current folder",
     L"le dossier n'a pas pu devenir le dossier courant"},

    // Why one of the assistant's file steps failed, each with what the teacher can do.
    {Text::assistantSaysWhyFolderNotFound, L"the folder {1} does not exist: check its name",
     L"le dossier {1} n'existe pas : v\u00E9rifiez son nom"},
    {Text::assistantSaysWhyNotAFolder, L"{1} is a file, not a folder",
     L"{1} est un fichier, pas un dossier"},
    {Text::assistantSaysWhyAccessDenied,
     L"this account may not write in {1}",
     L"ce compte n'a pas le droit d'\u00E9crire dans {1}"},
    {Text::assistantSaysWhyReadOnly,
     L"{1} is marked read-only: untick Read-only in its Properties (right click in Explorer), or "
     L"ask who protected it",
     L"{1} est en lecture seule : d\u00E9cochez Lecture seule dans ses Propri\u00E9t\u00E9s "
     L"(clic droit dans l'Explorateur), ou demandez \u00E0 qui l'a prot\u00E9g\u00E9"},
    {Text::assistantSaysWhySharing,
     L"another program holds {1} open (an editor, a host program?): close it and try again",
     L"un autre programme garde {1} ouvert (un \u00E9diteur, un programme h\u00F4te ?) : "
     L"fermez-le et r\u00E9essayez"},
    {Text::assistantSaysWhyNotAFile, L"{1} is a folder or a device, not a file",
     L"{1} est un dossier ou un p\u00E9riph\u00E9rique, pas un fichier"},
    {Text::assistantSaysWhyChanged,
     L"sens_dat.dat changed since it was read: preview again, then write",
     L"sens_dat.dat a chang\u00E9 depuis sa lecture : refaites l'aper\u00E7u, puis \u00E9crivez"},
    {Text::assistantSaysWhyOriginal, L"the copy {1} could not be made: {2}",
     L"la copie {1} n'a pas pu \u00EAtre faite : {2}"},
    {Text::assistantSaysWhyOther, L"the system says: {1}", L"le syst\u00E8me indique : {1}"},

    // The assistant on administrator rights, the account's virtual copy of the file,
    // steadiness.
    {Text::assistantSaysElevationOffer, L"Write as &administrator",
     L"\u00C9crire en admi&nistrateur"},
    {Text::assistantSaysElevationDeclined, L"Administrator rights were not given: sens_dat.dat is as it was",
     L"Les droits d'administrateur n'ont pas \u00E9t\u00E9 accord\u00E9s : sens_dat.dat est tel qu'il \u00E9tait"},
    {Text::assistantSaysElevationFailed, L"The program could not be started as administrator: {1}",
     L"Le programme n'a pas pu \u00EAtre lanc\u00E9 en administrateur : {1}"},
    {Text::assistantSaysVirtualCopyFound,
     L"This account has its own copy of sens_dat.dat for this folder, {1} (Windows' VirtualStore): "
     L"an older host program run by this account reads it instead of the real file. It gives input "
     L"{2} the label \"{3}\", gain {4}, offset {5}",
     L"Ce compte a sa propre copie de sens_dat.dat pour ce dossier, {1} (le VirtualStore de "
     L"Windows) : un ancien programme h\u00F4te lanc\u00E9 par ce compte la lit \u00E0 la place du "
     L"vrai fichier. Elle donne \u00E0 l'entr\u00E9e {2} l'\u00E9tiquette \u00AB {3} \u00BB, gain "
     L"{4}, d\u00E9calage {5}"},
    {Text::assistantSaysVirtualCopySetAside,
     L"This account's copy is set aside as {1}: older host programs read the real file again",
     L"La copie de ce compte est mise de c\u00F4t\u00E9 sous {1} : les anciens programmes "
     L"h\u00F4tes lisent de nouveau le vrai fichier"},
    {Text::assistantSaysVirtualCopyNotSetAside, L"This account's copy could not be set aside: {1}",
     L"La copie de ce compte n'a pas pu \u00EAtre mise de c\u00F4t\u00E9 : {1}"},
    {Text::assistantSaysSteadyRule,
     L"The tolerance is twice the smallest spread seen on this sensor, and at least {1} raw counts.",
     L"La tol\u00E9rance vaut deux fois le plus petit \u00E9cart observ\u00E9 sur ce capteur, et au "
     L"moins {1} unit\u00E9s brutes."},

    // The Windows Installer package. The shortcut's name is a file name: no colon.
    {Text::installShortcutName, L"modacq-view - sensors and calibration",
     L"modacq-view - capteurs et \u00E9talonnage"},
    {Text::installShortcutDescription,
     L"The driver's inputs as the host program sees them, and the calibration assistant",
     L"Les entr\u00E9es du pilote telles que le programme h\u00F4te les voit, et l'assistant "
     L"d'\u00E9talonnage"},
    {Text::installNewerInstalled,
     L"A newer version of modacq_pasco_usblink is already installed on this PC. Nothing was "
     L"installed: to go back to this version, uninstall the newer one first.",
     L"Une version plus r\u00E9cente de modacq_pasco_usblink est d\u00E9j\u00E0 install\u00E9e "
     L"sur ce PC. Rien n'a \u00E9t\u00E9 install\u00E9 : pour revenir \u00E0 cette version, "
     L"d\u00E9sinstallez d'abord la plus r\u00E9cente."},
    {Text::installNeedsHostFolder,
     L"HOSTDIR is missing: give the folder of the host program, for example "
     L"HOSTDIR=\"C:\\Program Files (x86)\\Host\". Nothing was installed.",
     L"HOSTDIR manque : indiquez le dossier du programme h\u00F4te, par exemple "
     L"HOSTDIR=\"C:\\Program Files (x86)\\Host\". Rien n'a \u00E9t\u00E9 install\u00E9."},
    {Text::installHostFolderMissing,
     L"The host program's folder {1} (HOSTDIR) does not exist. Nothing was installed.",
     L"Le dossier du programme h\u00F4te {1} (HOSTDIR) n'existe pas. Rien n'a \u00E9t\u00E9 "
     L"install\u00E9."},
    {Text::installLanguageUnknown,
     L"LANGUAGE={1} is not a language of the package: give fr or en. Nothing was installed.",
     L"LANGUAGE={1} n'est pas une langue du paquet : indiquez fr ou en. Rien n'a \u00E9t\u00E9 "
     L"install\u00E9."},
    {Text::installCalibrationMissing,
     L"The calibration file {1} (CALIBRATION) is not a file that can be read. Nothing was "
     L"installed.",
     L"Le fichier d'\u00E9talonnage {1} (CALIBRATION) n'est pas un fichier lisible. Rien n'a "
     L"\u00E9t\u00E9 install\u00E9."},
    {Text::installCalibratorsUnknown,
     L"The group {1} (CALIBRATORS) is not known on this PC. Nothing was installed.",
     L"Le groupe {1} (CALIBRATORS) n'existe pas sur ce PC. Rien n'a \u00E9t\u00E9 "
     L"install\u00E9."},
    {Text::installCalibrationCopied, L"The school's calibration {1} was copied to {2}",
     L"L'\u00E9talonnage de l'\u00E9tablissement {1} a \u00E9t\u00E9 copi\u00E9 dans {2}"},
    {Text::installCalibrationKept,
     L"{2} already exists: it is kept as it is, and {1} was not copied",
     L"{2} existe d\u00E9j\u00E0 : il est gard\u00E9 tel quel, et {1} n'a pas \u00E9t\u00E9 "
     L"copi\u00E9"},
    {Text::installCalibrationNotCopied, L"{1} could not be copied to {2}: {3}",
     L"{1} n'a pas pu \u00EAtre copi\u00E9 dans {2} : {3}"},
    {Text::installCalibratorsGranted,
     L"The group {1} may change {2} and write its copies in that folder",
     L"Le groupe {1} peut modifier {2} et \u00E9crire ses copies dans ce dossier"},
    {Text::installCalibratorsNotGranted, L"The group {1} could not be given its rights on {2}: {3}",
     L"Le groupe {1} n'a pas pu recevoir ses droits sur {2} : {3}"},
    {Text::installCalibratorsGone,
     L"The group {1}, given its rights by the installed version, is no longer known on this PC: "
     L"they are not given again",
     L"Le groupe {1}, qui avait re\u00E7u ses droits de la version install\u00E9e, n'existe plus "
     L"sur ce PC : ils ne lui sont pas redonn\u00E9s"},
    {Text::installVendorMissing,
     L"The vendor's library pasco_api.dll is missing: it was looked for in {1} (beside the "
     L"driver). The driver is installed, but cannot read the interface until pasco_api.dll "
     L"(32-bit, from the vendor's software) is there.",
     L"La biblioth\u00E8que du fabricant pasco_api.dll est introuvable : elle a \u00E9t\u00E9 "
     L"cherch\u00E9e dans {1} (\u00E0 c\u00F4t\u00E9 du pilote). Le pilote est install\u00E9, "
     L"mais ne peut pas lire l'interface tant que pasco_api.dll (32 bits, fourni avec le "
     L"logiciel du fabricant) n'y est pas."},
    {Text::installVendorFound, L"The vendor's library pasco_api.dll is in {1}",
     L"La biblioth\u00E8que du fabricant pasco_api.dll se trouve dans {1}"},
    // The administrator's write: the offer, each ending of its run, why it refused, and its own
    // window.
    {Text::assistantSaysUndoElevationOffer, L"Undo as &administrator",
     L"Annuler en admi&nistrateur"},
    {Text::assistantSaysElevationAdvice,
     L"Write as administrator asks Windows for the rights, then shows in a window of its own the "
     L"folder and the lines it adds; nothing is written before you click Write there.",
     L"\u00C9crire en administrateur demande les droits \u00E0 Windows, puis montre dans une "
     L"fen\u00EAtre \u00E0 part le dossier et les lignes ajout\u00E9es ; rien n'est \u00E9crit "
     L"avant que vous cliquiez sur \u00C9crire dans cette fen\u00EAtre."},
    {Text::assistantSaysUndoElevationAdvice,
     L"Undo as administrator asks Windows for the rights, then shows in a window of its own the "
     L"file it puts back; nothing changes before you click Undo there.",
     L"Annuler en administrateur demande les droits \u00E0 Windows, puis montre dans une "
     L"fen\u00EAtre \u00E0 part le fichier remis en place ; rien ne change avant que vous "
     L"cliquiez sur Annuler l'\u00E9criture dans cette fen\u00EAtre."},
    {Text::assistantSaysElevationNotOffered,
     L"Writing as administrator is offered only when modacq-view.exe is started from the host's "
     L"folder under Program Files, which standard accounts cannot change: start it from there, "
     L"or ask the school's IT service.",
     L"L'\u00E9criture en administrateur n'est propos\u00E9e que si modacq-view.exe est "
     L"lanc\u00E9 depuis le dossier du programme h\u00F4te sous Program Files, que les comptes "
     L"standard ne peuvent pas modifier : lancez-le depuis ce dossier, ou demandez au service "
     L"informatique de l'\u00E9tablissement."},
    {Text::assistantSaysElevationNoAnswer,
     L"The program started as administrator had not ended after {1} minutes: this window no "
     L"longer waits for it. Its own window changes sens_dat.dat only if you click there.",
     L"Le programme lanc\u00E9 en administrateur n'avait pas termin\u00E9 au bout de {1} minutes : "
     L"cette fen\u00EAtre ne l'attend plus. Sa propre fen\u00EAtre ne modifie sens_dat.dat que "
     L"si vous y cliquez."},
    {Text::assistantSaysElevationCancelled,
     L"Cancelled in the administrator's window: sens_dat.dat is as it was",
     L"Abandonn\u00E9 dans la fen\u00EAtre de l'administrateur : sens_dat.dat est tel qu'il "
     L"\u00E9tait"},
    {Text::assistantSaysElevationRefused,
     L"The program started as administrator refused, sens_dat.dat is as it was: {1}",
     L"Le programme lanc\u00E9 en administrateur a refus\u00E9, sens_dat.dat est tel qu'il "
     L"\u00E9tait : {1}"},
    {Text::assistantSaysElevationCouldNotRun,
     L"The program started as administrator could not do its work: {1}",
     L"Le programme lanc\u00E9 en administrateur n'a pas pu faire son travail : {1}"},
    {Text::assistantSaysWhyOtherUnsaid, L"an error whose description did not reach this window",
     L"une erreur dont la description n'est pas parvenue \u00E0 cette fen\u00EAtre"},
    {Text::elevatedWhyBadRequest, L"it was not given a request of this window",
     L"il n'a pas re\u00E7u de demande de cette fen\u00EAtre"},
    {Text::elevatedWhyNotAbsolute, L"{1} is not a full path on a drive (such as C:\\Labo)",
     L"{1} n'est pas un chemin complet sur un lecteur (comme C:\\Labo)"},
    {Text::elevatedWhyNetworkPath,
     L"{1} is a folder of another computer; it writes only on this computer's own disks",
     L"{1} est un dossier d'un autre ordinateur ; il n'\u00E9crit que sur les disques de cet "
     L"ordinateur"},
    {Text::elevatedWhyVerbatimPath,
     L"{1} begins with \\\\?\\, which makes Windows take the name without its own checks",
     L"{1} commence par \\\\?\\, ce qui fait que Windows prend le nom tel quel, sans ses "
     L"v\u00E9rifications habituelles"},
    {Text::elevatedWhyDevicePath, L"{1} names a device (\\\\.\\), not a folder",
     L"{1} d\u00E9signe un p\u00E9riph\u00E9rique (\\\\.\\), pas un dossier"},
    {Text::elevatedWhyNotPlainName,
     L"{1} holds a folder name that Windows would read as another (., .., a final dot or space, "
     L"or a character names cannot hold)",
     L"{1} contient un nom de dossier que Windows lirait comme un autre (., .., un point ou un "
     L"espace \u00E0 la fin, ou un caract\u00E8re interdit dans les noms)"},
    {Text::elevatedWhyNotFixedDrive,
     L"{1} is not on a fixed disk of this computer (a USB key, a card, a CD or a network "
     L"drive): put the host's files on the computer's disk",
     L"{1} n'est pas sur un disque fixe de cet ordinateur (une cl\u00E9 USB, une carte, un CD ou "
     L"un lecteur r\u00E9seau) : mettez les fichiers du programme h\u00F4te sur le disque de "
     L"l'ordinateur"},
    {Text::elevatedWhyLinkOnTheWay,
     L"{1} is a junction or a symbolic link, which could send the write to another folder: give "
     L"the folder's real path",
     L"{1} est une jonction ou un lien symbolique, qui pourrait envoyer l'\u00E9criture dans un "
     L"autre dossier : donnez le vrai chemin du dossier"},
    {Text::elevatedWhyNotWhereNamed,
     L"{1} opens as another folder than its name says: give the folder's real path",
     L"{1} s'ouvre sur un autre dossier que celui que dit son nom : donnez le vrai chemin du "
     L"dossier"},
    {Text::elevatedWhyCannotBeChecked,
     L"{1} could not be checked: does that folder exist?",
     L"{1} n'a pas pu \u00EAtre v\u00E9rifi\u00E9 : ce dossier existe-t-il ?"},
    {Text::elevatedWhyInputNotGiven,
     L"the driver loaded from that folder gives no sensor on input {1}",
     L"le pilote charg\u00E9 depuis ce dossier ne donne aucun capteur sur l'entr\u00E9e {1}"},
    {Text::elevatedWhyNothingToUndo, L"that folder holds no earlier sens_dat.dat to put back",
     L"ce dossier ne contient aucun sens_dat.dat ant\u00E9rieur \u00E0 remettre"},
    {Text::elevatedWhyDriverNotLoaded,
     L"the driver did not load beside it, so the inputs could not be checked: nothing written",
     L"le pilote ne s'est pas charg\u00E9 \u00E0 c\u00F4t\u00E9 de lui, les entr\u00E9es n'ont "
     L"donc pas pu \u00EAtre v\u00E9rifi\u00E9es : rien n'est \u00E9crit"},
    {Text::elevatedWhyNoWindow, L"its window could not be shown: nothing written",
     L"sa fen\u00EAtre n'a pas pu s'afficher : rien n'est \u00E9crit"},
    {Text::elevatedWhyOther,
     L"it ended without saying how; Preview reads the folder again",
     L"il s'est termin\u00E9 sans dire comment ; Aper\u00E7u relit le dossier"},
    {Text::elevatedTitle, L"modacq-view: administrator's write",
     L"modacq-view : \u00E9criture en administrateur"},
    {Text::elevatedWriteHeading,
     L"With administrator rights, Write adds these lines to sens_dat.dat in the folder {1}, and "
     L"nothing else:",
     L"Avec les droits d'administrateur, \u00C9crire ajoute ces lignes \u00E0 sens_dat.dat dans "
     L"le dossier {1}, et rien d'autre :"},
    {Text::elevatedUndoHeading,
     L"With administrator rights, Undo puts back this sens_dat.dat in the folder {1} (the file "
     L"there now is kept as sens_dat.dat.bak):",
     L"Avec les droits d'administrateur, Annuler l'\u00E9criture remet ce sens_dat.dat dans le "
     L"dossier {1} (le fichier actuel est gard\u00E9 sous sens_dat.dat.bak) :"},
    {Text::elevatedUndoNoFileHeading,
     L"With administrator rights, Undo removes sens_dat.dat from the folder {1}, as before the "
     L"first write: every input gets gain 1, offset 0 and its name (the file is kept as "
     L"sens_dat.dat.bak).",
     L"Avec les droits d'administrateur, Annuler l'\u00E9criture retire sens_dat.dat du dossier "
     L"{1}, comme avant la premi\u00E8re \u00E9criture : chaque entr\u00E9e reprend le gain 1, le "
     L"d\u00E9calage 0 et son nom (le fichier est gard\u00E9 sous sens_dat.dat.bak)."},
    {Text::elevatedWrite, L"&Write", L"\u00C9&crire"},
    {Text::elevatedUndo, L"&Undo", L"&Annuler l'\u00E9criture"},
    {Text::elevatedCancel, L"Cancel", L"Abandonner"},

    // Why the driver did not load, from what the loader said.
    {Text::loadDriverMissing, L"{1} was not found ({2})", L"{1} est introuvable ({2})"},
    {Text::loadVendorMissing,
     L"the vendor's library pasco_api.dll, which {1} needs, is neither beside it nor in the folders "
     L"of Windows ({2})",
     L"la biblioth\u00E8que du fabricant pasco_api.dll, dont {1} a besoin, n'est ni \u00E0 "
     L"c\u00F4t\u00E9 de lui ni dans les dossiers de Windows ({2})"},
    {Text::loadVendorNeedsLibrary,
     L"the vendor's library is there ({1}), but a library it needs is missing: install the "
     L"vendor's software again ({2})",
     L"la biblioth\u00E8que du fabricant est bien l\u00E0 ({1}), mais il lui manque une "
     L"biblioth\u00E8que dont elle a besoin : r\u00E9installez le logiciel du fabricant ({2})"},
    {Text::loadVendorLacksEntry,
     L"the vendor's library {1} lacks a function that {2} needs: it is not a version the driver "
     L"works with ({3})",
     L"il manque \u00E0 la biblioth\u00E8que du fabricant {1} une fonction dont {2} a besoin : "
     L"ce n'est pas une version avec laquelle le pilote fonctionne ({3})"},

    // Causes of a failed file step that name the file or its disk, the copies of the teacher's
    // kept or replaced, and the file in force that the driver could not read.
    {Text::assistantSaysWhyWriteProtected,
     L"the disk, USB key or SD card that holds {1} is write-protected: unlock it (the small lock "
     L"switch of a card or a key) or choose another folder",
     L"le support (disque, cl\u00E9 USB, carte SD) qui contient {1} est prot\u00E9g\u00E9 en "
     L"\u00E9criture : d\u00E9verrouillez-le (le petit verrou d'une carte ou d'une cl\u00E9) ou "
     L"choisissez un autre dossier"},
    {Text::assistantSaysWhyTooLarge,
     L"{1} is 2 GB or more: too large for this program to read; a calibration file holds only a "
     L"few lines",
     L"{1} fait 2 Go ou plus : c'est trop gros pour que ce programme le lise ; un fichier "
     L"d'\u00E9talonnage ne contient que quelques lignes"},
    {Text::assistantSaysWhyNoMemory,
     L"there was not enough memory to read {1}: close other programs and try again",
     L"la m\u00E9moire a manqu\u00E9 pour lire {1} : fermez d'autres programmes et "
     L"r\u00E9essayez"},
    {Text::assistantSaysWhyBadName, L"Windows cannot use the name {1}",
     L"Windows ne peut pas utiliser le nom {1}"},
    {Text::assistantSaysWhyReadDenied, L"this account may not read {1}",
     L"ce compte n'a pas le droit de lire {1}"},
    {Text::assistantSaysCopyPreviousReplaced,
     L"{1} held the copy kept by an earlier write: that copy is replaced",
     L"{1} contenait la copie gard\u00E9e lors d'une \u00E9criture pr\u00E9c\u00E9dente : cette "
     L"copie est remplac\u00E9e"},
    {Text::assistantSaysOwnBackupKept,
     L"A sens_dat.dat.bak was there before the assistant's first write: it is kept as {1}",
     L"Un sens_dat.dat.bak existait avant la premi\u00E8re \u00E9criture de l'assistant : il est "
     L"gard\u00E9 sous {1}"},
    {Text::inForceHeldOpen,
     L"sens_dat.dat in {1} is held open for writing by another program: the driver could not read "
     L"it and gives every input its defaults",
     L"sens_dat.dat dans {1} est ouvert en \u00E9criture par un autre programme : le pilote n'a "
     L"pas pu le lire et donne \u00E0 chaque entr\u00E9e ses valeurs par d\u00E9faut"},

    // What is wrong with the window's command line: {1} the argument as typed.
    {Text::viewOptionLanguage, L"--lang takes fr or en", L"--lang attend fr ou en"},
    {Text::viewOptionBenchmark, L"--benchmark takes ROUNDS and FILE",
     L"--benchmark attend ROUNDS et FILE (un nombre de tours et un fichier)"},
    {Text::viewOptionBenchmarkRounds,
     L"--benchmark takes a number of rounds of at least 1, not \"{1}\"",
     L"--benchmark attend un nombre de tours d'au moins 1, et non \u00AB {1} \u00BB"},
    {Text::viewOptionSaveReadings, L"--save-readings takes a file name",
     L"--save-readings attend un nom de fichier"},
    {Text::viewOptionUnknown, L"unknown argument \"{1}\"",
     L"argument inconnu : \u00AB {1} \u00BB"},
};

// The first row that fails each check below, textCount when none does; the build's message
// shows which.
template <class Fault>
constexpr std::size_t firstRowWith(Fault fault) {
  // A plain loop, evaluated at compile time for each check below: it hands fault each row with its
  // index, in order, and stops at the first true.
  for (std::size_t i = 0; i < std::size(rows); ++i) {
    if (fault(rows[i], i)) return i;
  }
  // The no-fault answer is textCount rather than the table's size; the size check below makes the
  // two equal, so each check can compare its result with textCount.
  return textCount;
}

// Row i must name Text i. A row inserted at position 5 with another id makes this 5, and every row
// after it is then off by one as well.
constexpr std::size_t firstRowOutOfOrder = firstRowWith([](const Row& row, std::size_t i) {
  return static_cast<std::size_t>(row.id) != i;
});
// A language left as L"" would show as nothing on screen; this finds the first such row.
constexpr std::size_t firstRowWithoutBothLanguages = firstRowWith([](const Row& row, std::size_t) {
  return row.english.empty() || row.french.empty();
});
// The same places in both languages, in whatever order the sentence needs, numbered from {1}
// with none left out: a language without a place would lose the value the caller gives.
constexpr std::size_t firstRowWithOtherPlaces = firstRowWith([](const Row& row, std::size_t) {
  // Only the English set is tested for gaps below; the French passes that test through the
  // equality, since equal sets have the same gaps.
  const std::uint64_t places = placeSetOf(row.english);
  // x & (x + 1) is zero only when the set bits of x form one run from bit 0. 0b111 + 1 is 0b1000,
  // which shares no bit with it, so it passes; 0b101 + 1 is 0b110, which shares bit 2, so it
  // fails. Zero, a text without places, passes too, and so does an all-ones set, which wraps to
  // zero on the unsigned add.
  return places != placeSetOf(row.french) || (places & (places + 1)) != 0;
});

// A Text without a row, or a row too many, fails here. Equal counts keep textOf's index inside the
// table for every Text below textCount.
static_assert(std::size(rows) == textCount, "one row for each Text");
// When this fails, firstRowOutOfOrder holds the index of the first misplaced row, which is where
// to start looking.
static_assert(firstRowOutOfOrder == textCount, "the rows in the order of Text, each naming its id");
// With this check, every row has words in both languages, so textOf returns an empty view for no
// Text that has its row.
static_assert(firstRowWithoutBothLanguages == textCount, "every text in English and in French");
// Places that differ between the languages, or a gap such as {1} and {3} without {2}, stop the
// build here.
static_assert(firstRowWithOtherPlaces == textCount,
              "the same places {1}, {2}... in English and French, none left out");

}  // namespace

// Costs one index and one comparison: the static checks above make the row at the position of text
// the row of that Text, so no search is needed. The argument must be a Text below textCount, and
// the caller fills the places.
std::wstring_view textOf(Text text, Language language) {
  const Row& row = rows[static_cast<std::size_t>(text)];
  // English is what any language other than French gets; Language has only the two.
  return language == Language::French ? row.french : row.english;
}

}  // namespace modacq_client
