#include "viewer/assistant_texts.h"

#include <array>
#include <cstddef>

#include "viewer/view_format.h"
#include "viewer/view_texts.h"

namespace modacq_view {

namespace {

namespace ca = modacq_assistant;
using T = AssistantText;

struct Row {
  AssistantText id;
  const wchar_t* english;
  const wchar_t* french;
};

// Each row names its id, checked below, so that rows cannot be swapped unseen. French letters
// as escapes, the sources being plain ASCII.
constexpr std::array<Row, static_cast<std::size_t>(T::Count)> rows = {{
    {T::NoInput, L"Choose an input whose channel carries a sensor",
     L"Choisissez une entr\u00E9e dont la voie porte un capteur"},
    {T::InputChosen,
     L"Input {0}: put the sensor in the first reference, type its value, and take point 1 when "
     L"the reading is steady",
     L"Entr\u00E9e {0} : placez le capteur dans la premi\u00E8re r\u00E9f\u00E9rence, tapez sa "
     L"valeur et prenez le point 1 quand la lecture est stable"},
    {T::NeedValue,
     L"Point {0} not taken: type the reference's value first (a number, with a point or a comma)",
     L"Point {0} non pris : tapez d'abord la valeur de la r\u00E9f\u00E9rence (un nombre, avec "
     L"un point ou une virgule)"},
    {T::NotSteady, L"Point {0} not taken: the reading is not steady yet; wait and take it again",
     L"Point {0} non pris : la lecture n'est pas encore stable ; attendez et reprenez-le"},
    {T::PointTaken,
     L"Point {0} taken: raw {1} for the value {2}. Now put the sensor in the other reference and "
     L"take point {3}",
     L"Point {0} pris : brut {1} pour la valeur {2}. Placez maintenant le capteur dans l'autre "
     L"r\u00E9f\u00E9rence et prenez le point {3}"},
    {T::Fitted, L"Both points taken: gain {0}, offset {1}. Preview the lines, or write the file",
     L"Les deux points sont pris : gain {0}, d\u00E9calage {1}. V\u00E9rifiez les lignes, ou "
     L"\u00E9crivez le fichier"},
    {T::PointsTooClose,
     L"The two raw readings are too close to give a gain: put the sensor in two references "
     L"further apart",
     L"Les deux lectures brutes sont trop proches pour donner un gain : placez le capteur dans "
     L"deux r\u00E9f\u00E9rences plus \u00E9loign\u00E9es"},
    {T::PointsNotFinite, L"These points give no finite gain and offset: check the values typed",
     L"Ces points ne donnent pas de gain et de d\u00E9calage finis : v\u00E9rifiez les valeurs "
     L"tap\u00E9es"},
    {T::NeedPoints, L"Take point {0} first (or tick the reset to the defaults)",
     L"Prenez d'abord le point {0} (ou cochez le retour aux valeurs par d\u00E9faut)"},
    {T::LabelNotWritable,
     L"This label cannot be written in the file (a colon, a line end, or a letter Windows-1252 "
     L"lacks)",
     L"Cette \u00E9tiquette ne peut pas \u00EAtre \u00E9crite dans le fichier (deux-points, fin "
     L"de ligne, ou lettre absente de Windows-1252)"},
    {T::FolderNotAbsolute, L"Type the folder the host program starts in, in full (such as C:\\...)",
     L"Tapez le dossier o\u00F9 d\u00E9marre le programme h\u00F4te, en entier (comme C:\\...)"},
    {T::Working, L"Working on sens_dat.dat in {0}...", L"Travail sur sens_dat.dat dans {0}..."},
    {T::FileUnreadable, L"sens_dat.dat could not be read: {0}",
     L"sens_dat.dat n'a pas pu \u00EAtre lu : {0}"},
    {T::RefusedNoSensor, L"Nothing written: no sensor is plugged into the channel of input {0}",
     L"Rien n'est \u00E9crit : aucun capteur n'est branch\u00E9 sur la voie de l'entr\u00E9e {0}"},
    {T::RefusedSameName,
     L"Nothing written: the inputs {0} have the same measurement name as input {1}, and a line "
     L"of the file would change them all",
     L"Rien n'est \u00E9crit : les entr\u00E9es {0} ont le m\u00EAme nom de mesure que "
     L"l'entr\u00E9e {1}, et une ligne du fichier les changerait toutes"},
    {T::RefusedNotFinite, L"Nothing written: the gain or the offset is not a finite number",
     L"Rien n'est \u00E9crit : le gain ou le d\u00E9calage n'est pas un nombre fini"},
    {T::RefusedLabel,
     L"Nothing written: the label holds a colon, a line end or a zero byte, which no line of the "
     L"file can hold",
     L"Rien n'est \u00E9crit : l'\u00E9tiquette contient deux-points, une fin de ligne ou un "
     L"octet nul, qu'aucune ligne du fichier ne peut contenir"},
    {T::RefusedName,
     L"Nothing written: the measurement name of input {0} holds a character no line of the file "
     L"can hold, so the file cannot reach it",
     L"Rien n'est \u00E9crit : le nom de mesure de l'entr\u00E9e {0} contient un caract\u00E8re "
     L"qu'aucune ligne du fichier ne peut contenir, le fichier ne peut donc pas l'atteindre"},
    {T::RefusedNoOrder,
     L"Nothing written: no lines can give input {0} this label and keep the inputs {1} as they "
     L"are; choose another label",
     L"Rien n'est \u00E9crit : aucune ligne ne peut donner cette \u00E9tiquette \u00E0 "
     L"l'entr\u00E9e {0} en gardant les entr\u00E9es {1} telles quelles ; choisissez une autre "
     L"\u00E9tiquette"},
    {T::RefusedNotProved, L"Nothing written: the planned file did not prove for the inputs {0}",
     L"Rien n'est \u00E9crit : le fichier pr\u00E9vu n'a pas \u00E9t\u00E9 prouv\u00E9 pour les "
     L"entr\u00E9es {0}"},
    {T::NothingToWrite,
     L"Nothing written: sens_dat.dat in {0} already gives input {1} exactly this",
     L"Rien n'est \u00E9crit : sens_dat.dat dans {0} donne d\u00E9j\u00E0 exactement cela \u00E0 "
     L"l'entr\u00E9e {1}"},
    {T::PlanReady,
     L"Proved, not written yet: the lines below give input {0} what is asked and every other "
     L"input what it had",
     L"Prouv\u00E9, pas encore \u00E9crit : les lignes ci-dessous donnent \u00E0 l'entr\u00E9e "
     L"{0} ce qui est demand\u00E9 et aux autres ce qu'elles avaient"},
    {T::LinesAdded, L"Lines added to sens_dat.dat:", L"Lignes ajout\u00E9es \u00E0 sens_dat.dat :"},
    {T::Written, L"Written: {0}", L"\u00C9crit : {0}"},
    {T::CopyOriginal, L"The file as it was before the assistant first changed it: {0}",
     L"Le fichier tel qu'il \u00E9tait avant la premi\u00E8re modification par l'assistant : {0}"},
    {T::CopyOriginalEmpty,
     L"There was no sens_dat.dat before the assistant first wrote one: {0} is empty",
     L"Il n'y avait pas de sens_dat.dat avant que l'assistant en \u00E9crive un : {0} est vide"},
    {T::CopyPrevious, L"The file as it was before this write: {0}",
     L"Le fichier tel qu'il \u00E9tait avant cette \u00E9criture : {0}"},
    {T::Reloading, L"Loading the driver again from that folder to check what it now gives...",
     L"Rechargement du pilote depuis ce dossier pour v\u00E9rifier ce qu'il donne..."},
    {T::NotWritten, L"Nothing written, sens_dat.dat is as it was: {0}",
     L"Rien n'est \u00E9crit, sens_dat.dat est tel qu'il \u00E9tait : {0}"},
    {T::OldOnlyAtBackup,
     L"The new file could not take the old one's place, and the old one could not be put back: "
     L"it is now {0}. Rename it sens_dat.dat. The system says: {1}",
     L"Le nouveau fichier n'a pas pu remplacer l'ancien, et l'ancien n'a pas pu \u00EAtre remis : "
     L"il s'appelle maintenant {0}. Renommez-le sens_dat.dat. Le syst\u00E8me dit : {1}"},
    {T::ReadBackDiffers,
     L"Written, but sens_dat.dat read back is not what was written: {0}. The file before is {1}",
     L"\u00C9crit, mais sens_dat.dat relu n'est pas ce qui a \u00E9t\u00E9 \u00E9crit : {0}. Le "
     L"fichier d'avant est {1}"},
    {T::DriverNotReloaded,
     L"Written, but the driver could not be loaded again from that folder: {0}",
     L"\u00C9crit, mais le pilote n'a pas pu \u00EAtre recharg\u00E9 depuis ce dossier : {0}"},
    {T::DriverGivesAsked,
     L"Checked: the driver, loaded again from that folder, gives input {0} the label \"{1}\" and "
     L"the calibrated value {2}, as asked",
     L"V\u00E9rifi\u00E9 : le pilote, recharg\u00E9 depuis ce dossier, donne \u00E0 l'entr\u00E9e "
     L"{0} l'\u00E9tiquette \u00AB {1} \u00BB et la valeur \u00E9talonn\u00E9e {2}, comme "
     L"demand\u00E9"},
    {T::DriverGivesOther,
     L"The driver, loaded again from that folder, gives input {0} the label \"{1}\" and the value "
     L"{2}, not what was asked (\"{3}\", {4})",
     L"Le pilote, recharg\u00E9 depuis ce dossier, donne \u00E0 l'entr\u00E9e {0} l'\u00E9tiquette "
     L"\u00AB {1} \u00BB et la valeur {2}, pas ce qui \u00E9tait demand\u00E9 (\u00AB {3} \u00BB, "
     L"{4})"},
    {T::DriverGivesUnsure,
     L"The driver, loaded again from that folder, gives input {0} the label \"{1}\", as asked, and "
     L"the value {2}; the reading moved during the check, so the value was not compared",
     L"Le pilote, recharg\u00E9 depuis ce dossier, donne \u00E0 l'entr\u00E9e {0} l'\u00E9tiquette "
     L"\u00AB {1} \u00BB, comme demand\u00E9, et la valeur {2} ; la lecture a boug\u00E9 pendant "
     L"la v\u00E9rification, la valeur n'a donc pas \u00E9t\u00E9 compar\u00E9e"},
    {T::Restart,
     L"The host program reads sens_dat.dat when it starts: restart it to use the new file",
     L"Le programme h\u00F4te lit sens_dat.dat au d\u00E9marrage : relancez-le pour utiliser le "
     L"nouveau fichier"},
    {T::NothingToUndo, L"There is no write of this window to undo",
     L"Cette fen\u00EAtre n'a pas d'\u00E9criture \u00E0 annuler"},
    {T::Undone,
     L"Undone: sens_dat.dat in {0} is again as it was before the last write; the undone file is "
     L"kept as {1}",
     L"Annul\u00E9 : sens_dat.dat dans {0} est de nouveau tel qu'avant la derni\u00E8re "
     L"\u00E9criture ; le fichier annul\u00E9 est gard\u00E9 sous {1}"},
    {T::UndoFailed, L"Not undone, sens_dat.dat is as it was: {0}",
     L"Pas annul\u00E9, sens_dat.dat est tel qu'il \u00E9tait : {0}"},
    {T::WhyFolderNotFound, L"the folder {0} does not exist: check its name",
     L"le dossier {0} n'existe pas : v\u00E9rifiez son nom"},
    {T::WhyNotAFolder, L"{0} is a file, not a folder", L"{0} est un fichier, pas un dossier"},
    {T::WhyAccessDenied,
     L"this account may not write in {0}. Write as administrator, or ask the school's IT service",
     L"ce compte n'a pas le droit d'\u00E9crire dans {0}. \u00C9crivez en administrateur, ou "
     L"demandez au service informatique de l'\u00E9cole"},
    {T::WhyReadOnly,
     L"sens_dat.dat is marked read-only: untick Read-only in its Properties (right click in "
     L"Explorer), or ask who protected it",
     L"sens_dat.dat est en lecture seule : d\u00E9cochez Lecture seule dans ses Propri\u00E9t\u00E9s "
     L"(clic droit dans l'Explorateur), ou demandez \u00E0 qui l'a prot\u00E9g\u00E9"},
    {T::WhySharing,
     L"another program holds sens_dat.dat open (an editor, a host program?): close it and try again",
     L"un autre programme tient sens_dat.dat ouvert (un \u00E9diteur, un programme h\u00F4te ?) : "
     L"fermez-le et r\u00E9essayez"},
    {T::WhyNotAFile, L"a folder or a device has the name of the file",
     L"un dossier ou un p\u00E9riph\u00E9rique porte le nom du fichier"},
    {T::WhyChanged,
     L"sens_dat.dat changed since it was read: preview again, then write",
     L"sens_dat.dat a chang\u00E9 depuis sa lecture : v\u00E9rifiez de nouveau, puis \u00E9crivez"},
    {T::WhyOriginal, L"the copy {0} could not be made: {1}",
     L"la copie {0} n'a pas pu \u00EAtre faite : {1}"},
    {T::WhyOther, L"the system says: {0}", L"le syst\u00E8me dit : {0}"},
    {T::ElevationOffer, L"Write as &administrator", L"\u00C9crire en &administrateur"},
    {T::ElevationDeclined, L"Administrator rights were not given: nothing written",
     L"Les droits d'administrateur n'ont pas \u00E9t\u00E9 accord\u00E9s : rien n'est \u00E9crit"},
    {T::ElevationFailed, L"The program could not be started as administrator: {0}",
     L"Le programme n'a pas pu \u00EAtre lanc\u00E9 en administrateur : {0}"},
    {T::VirtualCopyFound,
     L"This account has its own copy of sens_dat.dat for this folder, {0} (Windows' "
     L"VirtualStore): an older host program run by this account reads it instead of the real "
     L"file. It gives input {1} the label \"{2}\", gain {3}, offset {4}",
     L"Ce compte a sa propre copie de sens_dat.dat pour ce dossier, {0} (le VirtualStore de "
     L"Windows) : un ancien programme h\u00F4te lanc\u00E9 par ce compte la lit \u00E0 la place du "
     L"vrai fichier. Elle donne \u00E0 l'entr\u00E9e {1} l'\u00E9tiquette \u00AB {2} \u00BB, gain "
     L"{3}, d\u00E9calage {4}"},
    {T::VirtualCopySetAside,
     L"This account's copy is set aside as {0}: older host programs read the real file again",
     L"La copie de ce compte est mise de c\u00F4t\u00E9 sous {0} : les anciens programmes "
     L"h\u00F4tes lisent de nouveau le vrai fichier"},
    {T::VirtualCopyNotSetAside, L"This account's copy could not be set aside: {0}",
     L"La copie de ce compte n'a pas pu \u00EAtre mise de c\u00F4t\u00E9 : {0}"},
    {T::SteadyRule, L"(steady: the last {0} readings within {1} raw counts)",
     L"(stable : les {0} derni\u00E8res lectures \u00E0 {1} points bruts pr\u00E8s)"},
}};

constexpr bool rowsInOrder() {
  for (std::size_t i = 0; i < rows.size(); ++i) {
    if (static_cast<std::size_t>(rows[i].id) != i) return false;
  }
  return true;
}
static_assert(rowsInOrder(), "each row of the assistant's texts stands at its id");

std::wstring text(T id, Language language) { return std::wstring(assistantText(id, language)); }

std::wstring inputList(const std::vector<int>& inputs) {
  std::wstring list;
  for (const int input : inputs) list += (list.empty() ? L"" : L", ") + std::to_wstring(input);
  return list;
}

std::wstring refusalText(const ca::SessionOutcome& o, Language language) {
  const ca::PlanDetail& d = o.refusal;
  const std::wstring input = std::to_wstring(o.input);
  switch (d.refusal) {
    case ca::PlanRefusal::None:
    case ca::PlanRefusal::InputOutOfRange:
    case ca::PlanRefusal::InputAbsent:
      return filledIn(text(T::RefusedNoSensor, language), {input});
    case ca::PlanRefusal::SameNameElsewhere:
      return filledIn(text(T::RefusedSameName, language), {inputList(d.inputs), input});
    case ca::PlanRefusal::GainNotFinite:
    case ca::PlanRefusal::OffsetNotFinite:
      return text(T::RefusedNotFinite, language);
    case ca::PlanRefusal::LabelNotWritable:
      return text(T::RefusedLabel, language);
    case ca::PlanRefusal::NameNotWritable:
      return filledIn(text(T::RefusedName, language),
                      {d.inputs.empty() ? input : std::to_wstring(d.inputs[0])});
    case ca::PlanRefusal::NoOrderKeepsOthers:
      return filledIn(text(T::RefusedNoOrder, language), {input, inputList(d.inputs)});
    case ca::PlanRefusal::NotProved:
      return filledIn(text(T::RefusedNotProved, language), {inputList(d.inputs)});
  }
  return {};
}

// Why a write failed, from the step that failed.
std::wstring storeFailureText(const ca::SessionOutcome& o, Language language) {
  const ca::StoreResult& s = o.write.store;
  switch (s.failedStep) {
    case ca::StoreStep::CheckUnchanged:
      return text(T::WhyChanged, language);
    case ca::StoreStep::KeepOriginal:
      return filledIn(text(T::WhyOriginal, language),
                      {utf16FromUtf8(s.originalPath), fileErrorText(s.error, o.folder, language)});
    default:
      return fileErrorText(s.error, o.folder, language);
  }
}

void addCopies(const ca::SessionOutcome& o, Language language, std::wstring& details) {
  const ca::StoreResult& s = o.write.store;
  const bool firstFile = s.originalMade && !s.previousKept;
  details += filledIn(text(firstFile ? T::CopyOriginalEmpty : T::CopyOriginal, language),
                      {utf16FromUtf8(s.originalPath)}) + L"\r\n";
  if (s.previousKept) {
    details += filledIn(text(T::CopyPrevious, language), {utf16FromUtf8(s.backupPath)}) + L"\r\n";
  }
}

void addLines(const ca::SessionOutcome& o, Language language, std::wstring& details) {
  if (o.addedLines.empty()) return;
  details += text(T::LinesAdded, language) + L"\r\n";
  for (const std::string& line : o.addedLines) {
    details += L"    " + utf16FromWindows1252(line) + L"\r\n";
  }
}

std::wstring writeFailureText(const ca::SessionOutcome& o, Language language, T wrapper) {
  const ca::ProvenWrite& w = o.write;
  switch (w.fault) {
    case ca::ProvenWriteFault::None:
      return {};
    case ca::ProvenWriteFault::PlanRefused:
      return refusalText(o, language);
    case ca::ProvenWriteFault::NotProvedBefore:
      return filledIn(text(T::RefusedNotProved, language), {inputList(w.disproved)});
    case ca::ProvenWriteFault::StoreFailed:
      if (w.store.oldOnlyAtBackup) {
        return filledIn(text(T::OldOnlyAtBackup, language),
                        {utf16FromUtf8(w.store.backupPath), utf16FromUtf8(w.store.error.systemMessage)});
      }
      return filledIn(text(wrapper, language), {storeFailureText(o, language)});
    case ca::ProvenWriteFault::ReadBackDiffers:
      return filledIn(text(T::ReadBackDiffers, language),
                      {failed(w.readBack) ? fileErrorText(w.readBack, o.folder, language)
                                          : std::wstring(L"--"),
                       utf16FromUtf8(w.store.backupPath)});
  }
  return {};
}

}  // namespace

std::wstring_view assistantText(AssistantText id, Language language) {
  const auto index = static_cast<std::size_t>(id);
  if (index >= rows.size()) return {};
  return language == Language::French ? rows[index].french : rows[index].english;
}

std::wstring fileErrorText(const ca::FileError& error, const std::string& folderUtf8,
                           Language language) {
  const std::wstring folder = utf16FromUtf8(folderUtf8);
  switch (error.kind) {
    case ca::FileErrorKind::NotFound:
    case ca::FileErrorKind::FolderNotFound:
      return filledIn(text(T::WhyFolderNotFound, language), {folder});
    case ca::FileErrorKind::NotAFolder:
      return filledIn(text(T::WhyNotAFolder, language), {folder});
    case ca::FileErrorKind::AccessDenied:
      return filledIn(text(T::WhyAccessDenied, language), {folder});
    case ca::FileErrorKind::ReadOnly:
      return text(T::WhyReadOnly, language);
    case ca::FileErrorKind::SharingViolation:
      return text(T::WhySharing, language);
    case ca::FileErrorKind::NotAFile:
      return text(T::WhyNotAFile, language);
    default:
      return filledIn(text(T::WhyOther, language), {utf16FromUtf8(error.systemMessage)});
  }
}

AssistantMessage assistantMessage(const ca::SessionOutcome& o, Language language, double gain) {
  using E = ca::SessionEvent;
  AssistantMessage m;
  m.failure = ca::isFailure(o.event);
  const std::wstring input = std::to_wstring(o.input);
  const std::wstring folder = utf16FromUtf8(o.folder);
  switch (o.event) {
    case E::None:
      break;
    case E::NoInput:
      m.line = text(T::NoInput, language);
      break;
    case E::InputChosen:
      m.line = filledIn(text(T::InputChosen, language), {input});
      break;
    case E::NeedValue:
      m.line = filledIn(text(T::NeedValue, language), {std::to_wstring(o.point)});
      break;
    case E::NotSteady:
      m.line = filledIn(text(T::NotSteady, language), {std::to_wstring(o.point)});
      break;
    case E::PointTaken:
      m.line = filledIn(text(T::PointTaken, language),
                        {std::to_wstring(o.point), numberText(o.raw), numberText(o.value),
                         std::to_wstring(3 - o.point)});
      break;
    case E::Fitted:
      m.line = filledIn(text(T::Fitted, language), {numberText(o.gain), numberText(o.offset)});
      break;
    case E::PointsTooClose:
      m.line = text(T::PointsTooClose, language);
      break;
    case E::PointsNotFinite:
      m.line = text(T::PointsNotFinite, language);
      break;
    case E::NeedPoints:
      m.line = filledIn(text(T::NeedPoints, language), {std::to_wstring(o.point)});
      break;
    case E::LabelNotWritable:
      m.line = text(T::LabelNotWritable, language);
      break;
    case E::FolderNotAbsolute:
      m.line = text(T::FolderNotAbsolute, language);
      break;
    case E::Working:
      m.line = filledIn(text(T::Working, language), {folder});
      break;
    case E::FileUnreadable:
      m.line = filledIn(text(T::FileUnreadable, language), {fileErrorText(o.error, o.folder, language)});
      break;
    case E::PlanRefused:
      m.line = refusalText(o, language);
      break;
    case E::NothingToWrite:
      m.line = filledIn(text(T::NothingToWrite, language), {folder, input});
      break;
    case E::PlanReady:
      m.line = filledIn(text(T::PlanReady, language), {input});
      addLines(o, language, m.details);
      break;
    case E::Written:
      m.line = filledIn(text(T::Written, language), {utf16FromUtf8(o.write.store.targetPath)});
      m.details = text(T::Reloading, language) + L"\r\n";
      addCopies(o, language, m.details);
      addLines(o, language, m.details);
      break;
    case E::WriteFailed:
      m.line = writeFailureText(o, language, T::NotWritten);
      if (o.write.store.written) addCopies(o, language, m.details);
      addLines(o, language, m.details);
      break;
    case E::DriverNotReloaded:
      m.line = filledIn(text(T::DriverNotReloaded, language), {utf16FromUtf8(o.reloadError)});
      addCopies(o, language, m.details);
      addLines(o, language, m.details);
      break;
    case E::DriverGivesAsked:
    case E::DriverGivesOther:
    case E::DriverGivesUnsure: {
      const T id = o.event == E::DriverGivesAsked  ? T::DriverGivesAsked
                   : o.event == E::DriverGivesOther ? T::DriverGivesOther
                                                    : T::DriverGivesUnsure;
      // A value other than the one asked is shown exactly: rounded, the two could read the same.
      auto reading = [&](double value) {
        return o.event == E::DriverGivesOther ? exactText(value, language)
                                              : readingText(value, gain, language);
      };
      m.line = filledIn(text(id, language),
                        {input, utf16FromWindows1252(o.label), reading(o.calibrated),
                         utf16FromWindows1252(o.expectedLabel),
                         reading(o.expectedCalibrated)});
      m.details = filledIn(text(T::Written, language), {utf16FromUtf8(o.write.store.targetPath)}) +
                  L"\r\n" + text(T::Restart, language) + L"\r\n";
      addCopies(o, language, m.details);
      addLines(o, language, m.details);
      break;
    }
    case E::NothingToUndo:
      m.line = text(T::NothingToUndo, language);
      break;
    case E::Undone:
      m.line = filledIn(text(T::Undone, language), {folder, utf16FromUtf8(o.write.store.backupPath)});
      m.details = text(T::Restart, language) + L"\r\n";
      break;
    case E::UndoFailed:
      m.line = writeFailureText(o, language, T::UndoFailed);
      break;
  }
  return m;
}

}  // namespace modacq_view
