#include "viewer/view_texts.h"

#include <array>
#include <cstddef>

namespace modacq_view {

namespace {

struct Both {
  const wchar_t* english;
  const wchar_t* french;
};

// In the order of Text; French letters as escapes, the sources being plain ASCII.
constexpr std::array<Both, static_cast<std::size_t>(Text::Count)> texts = {{
    {L"modacq-view: the driver as a host sees it",
     L"modacq-view : le pilote tel qu'un programme h\u00F4te le voit"},
    {L"Title:", L"Titre :"},
    {L"Description:", L"Description :"},
    {L"Loading the driver...", L"Chargement du pilote..."},
    {L"Reading: round {0}, {1} reads in {2} ms", L"Lecture : tour {0}, {1} lectures en {2} ms"},
    {L"The driver file {0} is missing: it was looked for in {1}",
     L"Le fichier du pilote {0} est introuvable : il a \u00E9t\u00E9 cherch\u00E9 dans {1}"},
    {L"The vendor's library pasco_api.dll is missing: it was looked for in {0} (beside the "
     L"driver) and in the folders of Windows",
     L"La biblioth\u00E8que du fabricant pasco_api.dll est introuvable : elle a \u00E9t\u00E9 "
     L"cherch\u00E9e dans {0} (\u00E0 c\u00F4t\u00E9 du pilote) et dans les dossiers de Windows"},
    {L"The driver could not be loaded: {0}", L"Le pilote n'a pas pu \u00EAtre charg\u00E9 : {0}"},
    {L"The driver found no interface: is it plugged in and switched on?",
     L"Le pilote n'a trouv\u00E9 aucune interface : est-elle branch\u00E9e et allum\u00E9e ?"},
    {L"The interface {0} answered, but no sensor is plugged into it",
     L"L'interface {0} a r\u00E9pondu, mais aucun capteur n'y est branch\u00E9"},
    {L"Input", L"Entr\u00E9e"},
    {L"Measurement", L"Mesure"},
    {L"Label", L"\u00C9tiquette"},
    {L"Raw reading", L"Lecture brute"},
    {L"Calibrated (driver)", L"\u00C9talonn\u00E9e (pilote)"},
    {L"Plot", L"Tracer"},
    {L"Outputs and digital lines, read back", L"Sorties et lignes num\u00E9riques, relues"},
    {L"Analog output 0", L"Sortie analogique 0"},
    {L"Digital input {0}", L"Entr\u00E9e num\u00E9rique {0}"},
    {L"Digital output 0", L"Sortie num\u00E9rique 0"},
    {L"{0}: {1}", L"{0} : {1}"},
    {L"Calibrated values (ead) of the ticked inputs, the last {0} minutes",
     L"Valeurs \u00E9talonn\u00E9es (ead) des entr\u00E9es coch\u00E9es, les {0} derni\u00E8res "
     L"minutes"},
    {L"time (s)", L"temps (s)"},
    {L"Tick an input to plot it", L"Cochez une entr\u00E9e pour la tracer"},
    {L"&Close", L"&Fermer"},
    {L"Calibration assistant", L"Assistant d'\u00E9talonnage"},
    {L"&Input:", L"&Entr\u00E9e :"},
    {L"&Folder the host program starts in:", L"&Dossier o\u00F9 d\u00E9marre le programme h\u00F4te :"},
    {L"Reference &1, its value:", L"R\u00E9f\u00E9rence &1, sa valeur :"},
    {L"Reference &2, its value:", L"R\u00E9f\u00E9rence &2, sa valeur :"},
    {L"&Take point 1", L"&Prendre le point 1"},
    {L"Ta&ke point 2", L"Prendre le p&oint 2"},
    {L"Steady: spread {0} over the last {1} readings, mean {2}",
     L"Stable : \u00E9cart {0} sur les {1} derni\u00E8res lectures, moyenne {2}"},
    {L"Not steady yet: spread {0} over the last {1} readings (at most {2} wanted, {3} readings)",
     L"Pas encore stable : \u00E9cart {0} sur les {1} derni\u00E8res lectures ({2} au plus "
     L"attendu, sur {3} lectures)"},
    {L"Waiting for readings of this input", L"En attente de lectures de cette entr\u00E9e"},
    {L"Point {0}: raw {1} for the value {2}", L"Point {0} : brut {1} pour la valeur {2}"},
    {L"Point {0}: not taken yet", L"Point {0} : pas encore pris"},
    {L"Gain {0}, offset {1}", L"Gain {0}, d\u00E9calage {1}"},
    {L"&Label (optional):", L"\u00C9&tiquette (facultative) :"},
    {L"&Reset this input to its defaults", L"&R\u00E9tablir les valeurs par d\u00E9faut de cette entr\u00E9e"},
    {L"&Preview", L"&V\u00E9rifier"},
    {L"&Write sens_dat.dat", L"\u00C9&crire sens_dat.dat"},
    {L"&Undo the last write", L"&Annuler la derni\u00E8re \u00E9criture"},
    {L"&Set that copy aside", L"&Mettre cette copie de c\u00F4t\u00E9"},
    {L"Raw \u00D7 gain + offset", L"Brut \u00D7 gain + d\u00E9calage"},
    {L" (raw counts: spread {0}, mean {1})", L" (en points bruts : \u00E9cart {0}, moyenne {1})"},
    {L"Cop&y table", L"Copier le ta&bleau"},
    {L"Sa&ve readings...", L"Enre&gistrer les mesures..."},
    {L"Save the plotted readings", L"Enregistrer les mesures trac\u00E9es"},
    {L"CSV files (*.csv)", L"Fichiers CSV (*.csv)"},
    {L"The readings could not be written to {0}: {1}",
     L"Les mesures n'ont pas pu \u00EAtre \u00E9crites dans {0} : {1}"},
    {L"The table could not be put on the clipboard: another program holds it",
     L"Le tableau n'a pas pu \u00EAtre copi\u00E9 : un autre programme tient le presse-papiers"},
    {L"No room for inputs {0}: untick others to see them",
     L"Pas de place pour les entr\u00E9es {0} : d\u00E9cochez-en d'autres"},
}};

}  // namespace

std::wstring_view textOf(Text id, Language language) {
  const auto index = static_cast<std::size_t>(id);
  if (index >= texts.size()) return {};
  const Both& both = texts[index];
  const wchar_t* text = language == Language::French ? both.french : both.english;
  return text == nullptr ? std::wstring_view() : std::wstring_view(text);
}

std::wstring filledIn(std::wstring_view text, const std::vector<std::wstring>& values) {
  std::wstring out;
  for (std::size_t i = 0; i < text.size(); ++i) {
    if (text[i] == L'{' && i + 2 < text.size() && text[i + 2] == L'}' && text[i + 1] >= L'0' &&
        text[i + 1] <= L'9') {
      const auto which = static_cast<std::size_t>(text[i + 1] - L'0');
      if (which < values.size()) {
        out += values[which];
        i += 2;
        continue;
      }
    }
    out += text[i];
  }
  return out;
}

}  // namespace modacq_view
