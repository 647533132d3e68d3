/*
 * Holds every probe text as an English and a French pattern in one constant table indexed by the
 * Text enum, and hands them out through textOf. The table is constexpr, so the checks after it run
 * while building. They require a row count equal to textCount, each row sitting at the position of
 * its own id, no empty rendering, and the same numbered places {1}, {2}... in both languages with
 * no gap. Callers fill the places of the returned pattern; nothing here formats or allocates, and
 * the returned views point into the table for the whole run of the program.
 */
#include "client/texts.h"

#include <cstdint>
#include <iterator>

namespace modacq_client {

namespace {

// A table entry. The id is there so the build can prove that the row sits at the id's position;
// textOf finds rows by position alone and never reads it.
struct Row {
  // Must equal the row's index in rows, as firstRowOutOfOrder checks.
  Text id;
  // Both views are built from wide string literals, which live for the whole program, so a view
  // returned by textOf never dangles. Literal pieces on consecutive lines join into one literal
  // before the view is made.
  std::wstring_view english;
  // May place its numbered places in a different order from english, but must use the same
  // numbers, as the place check below demands.
  std::wstring_view french;
};

// One row for each Text, in its order; letters beyond ASCII as escapes, the sources being plain
// ASCII.
constexpr Row rows[] = {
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
     L"--watch              Lit les entr\u00E9es encore et encore (valeurs \u00E9talonn\u00E9es, ead : une\n"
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
    {Text::analogOutput, L"Analog output {1}", L"Sortie analogique {1}"},
    {Text::digitalInput, L"Digital input {1}", L"Entr\u00E9e num\u00E9rique {1}"},
    {Text::digitalOutput, L"Digital output {1}", L"Sortie num\u00E9rique {1}"},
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
     L"Un octet nul \u00E0 l'octet {1} termine le texte : rien n'est lu apr\u00E8s lui"},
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
    {Text::matches, L"  matches {1}", L"  correspond \u00E0 : {1}"},
    {Text::nearMiss, L"  near miss: {1}: {2}", L"  manqu\u00E9e de peu : {1} : {2}"},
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
     L"blanc, non fix\u00E9 (que des espaces, aucun nombre)"},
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
};

// The first row that fails each check below, textCount when none does; the build's message
// shows which.
template <class Fault>
constexpr std::size_t firstRowWith(Fault fault) {
  // Runs during constant evaluation, because each result below initialises a constexpr variable.
  // The lambda gets both the row and its position so that a check can compare the two.
  for (std::size_t i = 0; i < std::size(rows); ++i) {
    // Stops at the first offending row, so when several rows are faulty only the lowest position
    // is reported; once it is corrected, the next build reports the next one.
    if (fault(rows[i], i)) return i;
  }
  // No real position equals textCount, because the size assertion below ties rows to exactly
  // textCount entries, so this value cannot be mistaken for a faulty row.
  return textCount;
}

// textOf uses the enum's numeric value as the array index, so a row moved or left out would shift
// every later text. Example: if the headingCalibrated row stood before headingRaw, position 7
// would hold id 8, and this value would be 7.
constexpr std::size_t firstRowOutOfOrder = firstRowWith([](const Row& row, std::size_t i) {
  // The id converted to size_t is its position in the enum, counting from help as 0 and title as
  // 1.
  return static_cast<std::size_t>(row.id) != i;
});
// An empty view means a rendering was left blank. For example, an empty french in the title row
// would make this value 1.
constexpr std::size_t firstRowWithoutBothLanguages = firstRowWith([](const Row& row, std::size_t) {
  // Only emptiness is tested; a rendering that holds just blanks passes.
  return row.english.empty() || row.french.empty();
});
// The same places in both languages, in whatever order the sentence needs, numbered from {1}
// with none left out: a language without a place would lose the value the caller gives.
constexpr std::size_t firstRowWithOtherPlaces = firstRowWith([](const Row& row, std::size_t) {
  // Both renderings go through placeSetOf and the two results must be equal, so a place present in
  // one language only fails the row.
  const std::uint64_t places = placeSetOf(row.english);
  // places & (places + 1) is zero only when the set bits run unbroken up from bit 0. For 0b0111,
  // adding 1 gives 0b1000 and the AND is 0, so the row passes; for 0b0101, adding 1 gives 0b0110
  // and the AND is 0b0100, so the row fails. An empty set, 0, passes, which lets rows such as help
  // and headingInput carry no place at all.
  return places != placeSetOf(row.french) || (places & (places + 1)) != 0;
});

// textOf reads rows[text] without a bound check, so this equality is what keeps every Text other
// than count inside the array. Adding an enumerator without a row, or a row without an enumerator,
// stops the build here.
static_assert(std::size(rows) == textCount, "one row for each Text");
// Each comparison with textCount holds only when its search found no faulty row. Because all three
// values are constexpr, a faulty row stops the build rather than showing up while the probe runs.
static_assert(firstRowOutOfOrder == textCount, "the rows in the order of Text, each naming its id");
static_assert(firstRowWithoutBothLanguages == textCount, "every text in English and in French");
static_assert(firstRowWithOtherPlaces == textCount,
              "the same places {1}, {2}... in English and French, none left out");

}  // namespace

// Looks up the pattern by position in constant time. text must be one of the real texts, because
// Text::count equals textCount and names no row. Example: Text::title is 1, so rows[1] is read,
// and in English it gives "Title:       {1}".
std::wstring_view textOf(Text text, Language language) {
  // Valid for any real text, since the build checks prove that the row at this position carries
  // this id.
  const Row& row = rows[static_cast<std::size_t>(text)];
  // Every Language value other than French gets the English rendering.
  return language == Language::French ? row.french : row.english;
}

}  // namespace modacq_client
