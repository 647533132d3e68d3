/*
 * Builds what the window shows of the calibration in force from the driver's load report.
 * calibrationInForce copies the folder, the found flag and the error, and marks the present
 * inputs. Only when the file was found and read does it run analyseCalibration to get each input's
 * values and the lines that gave them. calibrationFileText turns that into one line in English or
 * French from the texts table, listing per present input which lines gave gain, offset and label.
 */
#include "viewer/calibration_in_force.h"

#include <array>

#include "viewer/view_format.h"

namespace modacq_view {

namespace {

struct Both {
  const wchar_t* english;
  const wchar_t* french;
};

// Indexes texts; fileTextCount sizes the table, so a new text needs its entry at the same place in
// the table's order.
enum FileText { notFound, unreadable, found, foundOneLine, inputLines, defaults, sameLine, valuesLine,
                gainLine, offsetLine, labelLine, separator, fileTextCount };

// In the order of FileText; French letters as escapes.
constexpr std::array<Both, fileTextCount> texts = {{
    {L"No sens_dat.dat in {0}: every input has gain 1, offset 0 and its measurement name as label",
     L"Pas de sens_dat.dat dans {0} : chaque entr\u00E9e a le gain 1, le d\u00E9calage 0 et son nom "
     L"de mesure comme \u00E9tiquette"},
    {L"sens_dat.dat in {0} could not be read ({1}): every input has its defaults",
     L"sens_dat.dat dans {0} n'a pas pu \u00EAtre lu ({1}) : chaque entr\u00E9e a ses valeurs par "
     L"d\u00E9faut"},
    {L"sens_dat.dat found in {0} ({1} lines).", L"sens_dat.dat trouv\u00E9 dans {0} ({1} lignes)."},
    {L"sens_dat.dat found in {0} (1 line).", L"sens_dat.dat trouv\u00E9 dans {0} (1 ligne)."},
    {L"Input {0}: {1}", L"Entr\u00E9e {0} : {1}"},
    {L"No line reaches the inputs present: they have their defaults.",
     L"Aucune ligne n'atteint les entr\u00E9es pr\u00E9sentes : elles ont leurs valeurs par "
     L"d\u00E9faut."},
    {L"line {0} gives gain, offset and label", L"la ligne {0} donne gain, d\u00E9calage et "
     L"\u00E9tiquette"},
    {L"line {0} gives gain and offset", L"la ligne {0} donne gain et d\u00E9calage"},
    {L"gain from line {0}", L"gain ligne {0}"},
    {L"offset from line {0}", L"d\u00E9calage ligne {0}"},
    {L"label from line {0}", L"\u00E9tiquette ligne {0}"},
    {L"; ", L" ; "},
}};

std::wstring text(FileText id, Language language) {
  const Both& both = texts[static_cast<std::size_t>(id)];
  // Any language other than French gets the English text.
  return language == Language::French ? both.french : both.english;
}

std::wstring number(std::size_t n) { return std::to_wstring(n); }

// Which lines give an input its values, or empty when none does.
std::wstring linesOf(const modacq_client::InputOutcome& o, Language language) {
  std::wstring out;
  const auto add = [&](const std::wstring& part) {
    out += (out.empty() ? L"" : L", ") + part;
  };
  // A line number of 0 means no line gave that value; when one line gives all three, the same-line
  // text stands alone.
  if (o.gainLine != 0 && o.gainLine == o.offsetLine && o.gainLine == o.labelLine) {
    return filledIn(text(sameLine, language), {number(o.gainLine)});
  }
  // Gain and offset from one line share a text: gain 4, offset 4 and label 7 give the values text
  // for 4, then the label text for 7, joined by a comma.
  if (o.gainLine != 0 && o.gainLine == o.offsetLine) {
    add(filledIn(text(valuesLine, language), {number(o.gainLine)}));
  } else {
    if (o.gainLine != 0) add(filledIn(text(gainLine, language), {number(o.gainLine)}));
    if (o.offsetLine != 0) add(filledIn(text(offsetLine, language), {number(o.offsetLine)}));
  }
  if (o.labelLine != 0) add(filledIn(text(labelLine, language), {number(o.labelLine)}));
  return out;
}

}  // namespace

CalibrationInForce calibrationInForce(const LoadReport& report) {
  CalibrationInForce c;
  c.folder = report.currentFolder;
  c.found = report.calibrationFileFound;
  c.error = report.calibrationFileError;
  std::string names[inputCount];
  for (int i = 0; i < inputCount; ++i) {
    // An input counts as present only if the driver loaded; absent inputs get an empty measurement
    // name.
    c.present[i] = report.loaded && report.present[i];
    names[i] = c.present[i] ? report.measurementName[i] : std::string();
    // Labels start as the measurement names, so those stand when the file is missing or
    // unreadable.
    c.inputs[i].label = names[i];
  }
  // Without a readable file no analysis runs and lineCount stays 0.
  if (!c.found || !c.error.empty()) return c;
  const modacq_client::CalibrationAnalysis analysis =
      modacq_client::analyseCalibration(report.calibrationFile, names);
  c.lineCount = analysis.lines.size();
  // The analysis replaces every input's outcome, labels included.
  for (int i = 0; i < inputCount; ++i) c.inputs[i] = analysis.inputs[i];
  return c;
}

std::wstring calibrationFileText(const CalibrationInForce& c, Language language) {
  if (!c.found) return filledIn(text(notFound, language), {c.folder});
  if (!c.error.empty()) {
    return filledIn(text(unreadable, language), {c.folder, utf16FromUtf8(c.error)});
  }
  std::wstring out =
      filledIn(text(c.lineCount == 1 ? foundOneLine : found, language), {c.folder, number(c.lineCount)});
  std::wstring perInput;
  for (int i = 0; i < inputCount; ++i) {
    if (!c.present[i]) continue;
    const std::wstring lines = linesOf(c.inputs[i], language);
    // Absent inputs and those with no line giving a value are left out; if none remain, the
    // defaults text follows the found text.
    if (lines.empty()) continue;
    perInput += (perInput.empty() ? L"" : text(separator, language)) +
                filledIn(text(inputLines, language), {std::to_wstring(i), lines});
  }
  return out + L" " + (perInput.empty() ? text(defaults, language) : perInput);
}

}  // namespace modacq_view
