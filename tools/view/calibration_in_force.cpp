/*
 * Builds the calibration in force from a load report, by analysing the calibration file against
 * the measurement names of the present inputs. calibrationFileText then writes it as one line: the
 * folder, the number of lines, and for each present input the lines that gave its gain, offset and
 * label.
 */
#include "tools/view/calibration_in_force.h"

#include "tools/assistant/file_error_text.h"
#include "tools/view/view_format.h"

namespace modacq_view {

namespace {

std::wstring text(Text id, Language language) { return std::wstring(textOf(id, language)); }

std::wstring number(std::size_t n) { return std::to_wstring(n); }

// Which lines give an input its values, or empty when none does.
std::wstring linesOf(const modacq_client::InputOutcome& o, Language language) {
  std::wstring out;
  const auto add = [&](const std::wstring& part) {
    // Parts are joined with ", ", with none before the first.
    out += (out.empty() ? L"" : L", ") + part;
  };
  const auto line = [&](Text id, std::size_t lineNumber) {
    return fillIn(textOf(id, language), {number(lineNumber)});
  };
  if (o.gainLine != 0 && o.gainLine == o.offsetLine && o.gainLine == o.labelLine) {
    return line(Text::inForceSameLine, o.gainLine);
  }
  if (o.gainLine != 0 && o.gainLine == o.offsetLine) {
    add(line(Text::inForceValuesLine, o.gainLine));
  } else {
    if (o.gainLine != 0) add(line(Text::inForceGainLine, o.gainLine));
    if (o.offsetLine != 0) add(line(Text::inForceOffsetLine, o.offsetLine));
  }
  if (o.labelLine != 0) add(line(Text::inForceLabelLine, o.labelLine));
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
    c.present[i] = report.loaded && report.present[i];
    // An absent input gets an empty name, so the analysis matches no line to it.
    names[i] = c.present[i] ? report.measurementName[i] : std::string();
    c.inputs[i].label = names[i];
  }
  // Not found or unreadable: no analysis, and each input keeps its name as its label with default
  // values.
  if (!c.found || modacq_assistant::failed(c.error)) return c;
  const modacq_client::CalibrationAnalysis analysis =
      modacq_client::analyseCalibration(report.calibrationFile, names);
  c.lineCount = analysis.lines.size();
  // The analysis's outcome replaces each input's entry, including the label set above.
  for (int i = 0; i < inputCount; ++i) c.inputs[i] = analysis.inputs[i];
  return c;
}

std::wstring calibrationFileText(const CalibrationInForce& c, Language language) {
  if (!c.found) return fillIn(textOf(Text::inForceNotFound, language), {c.folder});
  // Checked before the general failure, so a file held open gets its own text.
  if (c.error.kind == modacq_assistant::FileErrorKind::SharingViolation) {
    return fillIn(textOf(Text::inForceHeldOpen, language), {c.folder});
  }
  if (modacq_assistant::failed(c.error)) {
    return fillIn(textOf(Text::inForceUnreadable, language),
                  {c.folder, readErrorText(c.error, utf8FromUtf16(c.folder), language)});
  }
  std::wstring out =
      fillIn(textOf(c.lineCount == 1 ? Text::inForceFoundOneLine : Text::inForceFound, language),
             {c.folder, number(c.lineCount)});
  std::wstring perInput;
  for (int i = 0; i < inputCount; ++i) {
    if (!c.present[i]) continue;
    const std::wstring lines = linesOf(c.inputs[i], language);
    if (lines.empty()) continue;
    // The separator goes only between inputs' parts.
    perInput += (perInput.empty() ? L"" : text(Text::inForceSeparator, language)) +
                fillIn(textOf(Text::inForceInputLines, language), {std::to_wstring(i), lines});
  }
  // When no present input has a line, the defaults text follows instead.
  return out + L" " + (perInput.empty() ? text(Text::inForceDefaults, language) : perInput);
}

}  // namespace modacq_view
