/*
 * Turns the calibration assistant's session outcomes, steadiness figures, reference points, fits
 * and virtual copies into wide-string messages in the chosen language. assistantMessage switches
 * on the session event, picks a text id, fills its placeholders and adds details such as the file
 * copies made and the lines written. Any non-empty failure line is then wrapped once more so the
 * failure is said in words. The number helpers decide how gains, offsets, raw means and readings
 * are written. Labels and plan lines are converted from Windows-1252, and paths and error texts
 * from UTF-8.
 */
#include "tools/assistant/outcome_texts.h"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <initializer_list>
#include <string_view>

#include "tools/client/conversions/reading_text.h"
#include "tools/client/conversions/input_list.h"
#include "tools/client/system/system_error.h"
#include "tools/client/conversions/text_encoding.h"
#include "tools/client/text_table/texts.h"
#include "tools/assistant/assistant_text.h"
#include "tools/assistant/elevation_texts.h"

namespace modacq_view {

using namespace modacq_client;

namespace {

namespace ca = modacq_assistant;

// The value rounded as to_chars writes it with this format and precision, then written again
// in its shortest form: no trailing zeros, no "-0".
std::wstring roundedText(double value, std::chars_format format, int precision,
                         Language language) {
  // Infinity and NaN have no rounded form, so they are written exactly as they are.
  if (!std::isfinite(value)) return exactText(value, language);
  char buffer[400];
  // If the fixed form does not fit in the buffer, written.ec is set and `rounded` keeps the
  // unrounded value.
  const auto written = std::to_chars(buffer, buffer + sizeof buffer, value, format, precision);
  double rounded = value;
  // Reading the digits back gives the rounded double, so exactText can write its shortest form:
  // 1.2 at three decimals is "1.200", which reads back as 1.2. A value such as -0.0004 at two
  // decimals reads back as -0.0, and the comparison with zero turns it into 0.0.
  if (written.ec == std::errc()) std::from_chars(buffer, written.ptr, rounded);
  return exactText(rounded == 0 ? 0.0 : rounded, language);
}

// Six significant digits at most, in plain digits (0.0000361098, not 3.61098e-05), no trailing
// zeros; exact beyond the magnitudes a calibration gives.
std::wstring significantText(double value, Language language) {
  // Both zeros, +0 and -0, are written as 0. Non-finite values skip the digit counting.
  if (!std::isfinite(value) || value == 0) return exactText(value == 0 ? 0.0 : value, language);
  char buffer[400];
  // Scientific form with five decimals keeps six significant digits, for example 3.6109849e-05
  // becomes "3.61098e-05".
  auto written = std::to_chars(buffer, buffer + sizeof buffer, value, std::chars_format::scientific, 5);
  const std::string_view scientific(buffer, static_cast<std::size_t>(written.ptr - buffer));
  double rounded = value;
  std::from_chars(scientific.data(), scientific.data() + scientific.size(), rounded);
  int exponent = 0;
  // The exponent is parsed after the 'e'. from_chars does not accept a leading '+', so it is
  // skipped.
  const std::string_view power = scientific.substr(scientific.find('e') + 1);
  std::from_chars(power.data() + (power.front() == '+' ? 1 : 0), power.data() + power.size(),
                  exponent);
  // Exponents below -12 or from 15 up would need too many fixed digits, so the rounded value is
  // written exactly instead.
  if (exponent < -12 || exponent >= 15) return exactText(rounded, language);
  // Taking 5 - exponent decimals keeps the six significant digits. At exponent -5 that is ten
  // decimals, giving "0.0000361098". The exponent comes from the rounded text, so 9.999996 gives
  // "1.00000e+01", exponent 1, and four decimals "10.0000", which is trimmed to "10".
  written = std::to_chars(buffer, buffer + sizeof buffer, rounded, std::chars_format::fixed,
                          std::max(0, 5 - exponent));
  std::string text(buffer, written.ptr);
  // Zeros are trimmed only after a decimal point, so an integer such as 1200 keeps its zeros. A
  // bare trailing point is dropped too.
  if (text.find('.') != std::string::npos) {
    text.erase(text.find_last_not_of('0') + 1);
    if (text.back() == '.') text.pop_back();
  }
  std::wstring wide(text.begin(), text.end());
  // The digits are plain ASCII, so widening them byte by byte is exact. The '.' then becomes the
  // language's decimal separator.
  for (wchar_t& c : wide) {
    if (c == L'.') c = decimalSeparator(language);
  }
  return wide;
}

// A spread or a mean in the input's unit: the decimals one raw count is worth.
std::wstring inUnit(double value, const ca::SteadinessShown& shown, Language language) {
  // shown.worth gives the decimals one raw count is worth, so spreads and means match the input's
  // resolution.
  return readingText(value, shown.worth, language);
}

using modacq_client::inputListText;

// Maps the plan's refusal reason to its text. None, out-of-range and absent inputs all share the
// no-sensor text.
std::wstring refusalText(const ca::SessionOutcome& o, Language language) {
  const ca::PlanDetail& d = o.refusal;
  const std::wstring input = std::to_wstring(o.input);
  switch (d.refusal) {
    case ca::PlanRefusal::None:
    case ca::PlanRefusal::InputOutOfRange:
    case ca::PlanRefusal::InputAbsent:
      return assistantText(language, Text::assistantSaysRefusedNoSensor, {input});
    case ca::PlanRefusal::SameNameElsewhere:
      return assistantText(language, Text::assistantSaysRefusedSameName, {inputListText(d.inputs), input});
    case ca::PlanRefusal::GainNotFinite:
    case ca::PlanRefusal::OffsetNotFinite:
      return assistantText(language, Text::assistantSaysRefusedNotFinite);
    case ca::PlanRefusal::LabelNotWritable:
      return assistantText(language, Text::assistantSaysRefusedLabel);
    case ca::PlanRefusal::NameNotWritable:
      // Names the first input listed in the refusal when there is one, else the chosen input.
      return assistantText(language, Text::assistantSaysRefusedName,
                 {d.inputs.empty() ? input : std::to_wstring(d.inputs[0])});
    case ca::PlanRefusal::NoOrderKeepsOthers:
      return assistantText(language, Text::assistantSaysRefusedNoOrder, {input, inputListText(d.inputs)});
    case ca::PlanRefusal::NotProved:
      return assistantText(language, Text::assistantSaysRefusedNotProved, {inputListText(d.inputs)});
  }
  // Reached only for a refusal value no case handles.
  return {};
}

// Why a write failed, from the step that failed.
std::wstring storeFailureText(const ca::SessionOutcome& o, Language language) {
  const ca::StoreResult& s = o.write.store;
  switch (s.failedStep) {
    // An unchanged-check failure has its own text with no file error.
    case ca::StoreStep::CheckUnchanged:
      return assistantText(language, Text::assistantSaysWhyChanged);
    // The original-copy step names the original's path together with the file error.
    case ca::StoreStep::KeepOriginal:
      return assistantText(language, Text::assistantSaysWhyOriginal,
                 {utf16FromUtf8(s.originalPath),
                  fileErrorText(s.error, o.folder, language, o.elevationOffered)});
    default:
      // Every other step shows the file error alone, offering elevation when the outcome says it
      // was offered.
      return fileErrorText(s.error, o.folder, language, o.elevationOffered);
  }
}

// The teacher's own sens_dat.dat.bak, set aside at the first write, whether it succeeded or not.
void addOwnBackup(const ca::SessionOutcome& o, Language language, std::wstring& details) {
  // An empty path means no own backup was set aside, so nothing is added.
  const std::string& kept = o.write.store.ownBackupPath;
  if (!kept.empty()) details += assistantText(language, Text::assistantSaysOwnBackupKept, {utf16FromUtf8(kept)}) + L"\r\n";
}

void addCopies(const ca::SessionOutcome& o, Language language, std::wstring& details) {
  const ca::StoreResult& s = o.write.store;
  // An original made with no previous file kept gets the text for an original that was empty.
  const bool firstFile = s.originalMade && !s.previousKept;
  details += assistantText(language,
                           firstFile ? Text::assistantSaysCopyOriginalEmpty : Text::assistantSaysCopyOriginal,
                           {utf16FromUtf8(s.originalPath)}) +
             L"\r\n";
  // Keeping the previous file and replacing an earlier copy are reported separately. Each names
  // the backup path.
  if (s.previousKept) {
    details +=
        assistantText(language, Text::assistantSaysCopyPrevious, {utf16FromUtf8(s.backupPath)}) + L"\r\n";
  }
  if (s.previousReplaced) {
    details += assistantText(language, Text::assistantSaysCopyPreviousReplaced,
                   {utf16FromUtf8(s.backupPath)}) + L"\r\n";
  }
  // The own backup is listed last among the copies.
  addOwnBackup(o, language, details);
}

// The lines of the plan, headed as what became of them.
void addLines(const ca::SessionOutcome& o, Language language, std::wstring& details,
              Text heading = Text::assistantSaysLinesAdded) {
  // With no lines there is no heading either. PlanReady passes the to-add heading, and WriteFailed
  // passes the not-written heading when nothing was stored.
  if (o.addedLines.empty()) return;
  details += assistantText(language, heading) + L"\r\n";
  for (const std::string& line : o.addedLines) {
    // Each line is indented four spaces and decoded from Windows-1252, the encoding the file's
    // lines are kept in.
    details += L"    " + utf16FromWindows1252(line) + L"\r\n";
  }
}

// `wrapper` frames an ordinary store failure, so a write and an undo word it differently. The
// other faults have fixed texts.
std::wstring writeFailureText(const ca::SessionOutcome& o, Language language, Text wrapper) {
  const ca::ProvenWrite& w = o.write;
  switch (w.fault) {
    case ca::ProvenWriteFault::None:
      return {};
    case ca::ProvenWriteFault::PlanRefused:
      return refusalText(o, language);
    case ca::ProvenWriteFault::NotProvedBefore:
      return assistantText(language, Text::assistantSaysRefusedNotProved, {inputListText(w.disproved)});
    case ca::ProvenWriteFault::StoreFailed:
      // When the old file survives only at the backup, this text comes first, with the raw system
      // error instead of the step's reason.
      if (w.store.oldOnlyAtBackup) {
        return assistantText(language, Text::assistantSaysOldOnlyAtBackup,
                   {utf16FromUtf8(w.store.backupPath),
                    modacq_client::systemErrorText(
                        {w.store.error.systemCode, w.store.error.systemMessage}, language)});
      }
      return assistantText(language, wrapper, {storeFailureText(o, language)});
    case ca::ProvenWriteFault::ReadBackDiffers:
      return assistantText(language, Text::assistantSaysReadBackDiffers,
                 {failed(w.readBack) ? fileErrorText(w.readBack, o.folder, language)
                                     : std::wstring(L"--"),
                  utf16FromUtf8(w.store.backupPath)});
  }
  return {};
}

}  // namespace

// Builds the line and the details for one outcome. `failure` is set first and decides the final
// wrapping.
AssistantMessage assistantMessage(const ca::SessionOutcome& o, Language language) {
  using E = ca::SessionEvent;
  AssistantMessage m;
  m.failure = ca::isFailure(o.event);
  const std::wstring input = std::to_wstring(o.input);
  const std::wstring folder = utf16FromUtf8(o.folder);
  const std::wstring written = utf16FromUtf8(o.write.store.targetPath);
  // The driver's answers: with the decimals of one count, exactly where they differ from what
  // was expected (rounded, the two could read the same).
  const bool other = o.event == E::DriverGivesOther || o.event == E::UndoneDriverGivesOther;
  // When the driver gives another value than expected, readings are written exactly, so the two
  // cannot read the same after rounding. Otherwise the expected gain sets the decimals.
  auto reading = [&](double value) {
    return other ? exactText(value, language) : readingText(value, o.expectedGain, language);
  };
  const std::wstring label = utf16FromWindows1252(o.label);
  const std::wstring expectedLabel = utf16FromWindows1252(o.expectedLabel);
  // After an undo: the undone file kept, and the host to restart.
  auto undoDetails = [&] {
    m.details = assistantText(language, Text::assistantSaysCopyUndone,
                    {utf16FromUtf8(o.write.store.backupPath)}) +
                L"\r\n" + assistantText(language, Text::assistantSaysRestartAfterUndo) + L"\r\n";
  };
  // After a write: where, the host to restart, the copies and the lines.
  auto writeDetails = [&] {
    m.details = assistantText(language, Text::assistantSaysWritten, {written}) + L"\r\n" +
                assistantText(language, Text::assistantSaysRestart) + L"\r\n";
    addCopies(o, language, m.details);
    addLines(o, language, m.details);
  };
  switch (o.event) {
    case E::None:
      break;
    case E::NoInput:
      m.line = assistantText(language, Text::assistantSaysNoInput);
      break;
    case E::InputChosen:
      m.line = assistantText(language, Text::assistantSaysInputChosen, {input});
      break;
    case E::NeedValue:
      m.line = assistantText(language, Text::assistantSaysNeedValue, {std::to_wstring(o.point)});
      break;
    case E::NoReading:
      m.line = assistantText(language, Text::assistantSaysNoReading, {std::to_wstring(o.point)});
      break;
    case E::PointTaken: {
      // Points are numbered 1 and 2, so the point still to take is 3 - point: after point 1 it is
      // 2, after point 2 it is 1.
      const std::wstring point = std::to_wstring(o.point), next = std::to_wstring(3 - o.point);
      const std::wstring raw = rawMeanText(o.raw, language), value = exactText(o.value, language);
      // An unsteady point also reports its spread in the input's unit and the number of readings.
      m.line = o.shown.steady
                   ? assistantText(language, Text::assistantSaysPointTaken, {point, raw, value, next})
                   : assistantText(language, Text::assistantSaysPointTakenNotSteady,
                         {point, raw, value, next, inUnit(o.shown.spread, o.shown, language),
                          std::to_wstring(o.shown.count)});
      break;
    }
    case E::Fitted:
      m.line = assistantText(language, Text::assistantSaysFitted,
                   {gainText(o.gain, language), offsetText(o.offset, o.gain, language)});
      break;
    case E::PointsTooClose:
      m.line = assistantText(language, Text::assistantSaysPointsTooClose);
      break;
    case E::PointsNotFinite:
      m.line = assistantText(language, Text::assistantSaysPointsNotFinite);
      break;
    case E::NeedPoints:
      m.line = assistantText(language, Text::assistantSaysNeedPoints, {std::to_wstring(o.point)});
      break;
    case E::LabelNotWritable:
      m.line = assistantText(language, Text::assistantSaysLabelNotWritable);
      break;
    case E::FolderNotAbsolute:
      m.line = assistantText(language, Text::assistantSaysFolderNotAbsolute);
      break;
    case E::FolderNotAName:
      m.line = assistantText(language, Text::assistantSaysFolderNotAName);
      break;
    case E::Working:
      m.line = assistantText(language, Text::assistantSaysWorking, {folder});
      break;
    case E::FileUnreadable:
      m.line = assistantText(language, Text::assistantSaysFileUnreadable,
                   {fileErrorText(o.error, o.folder, language)});
      break;
    case E::PlanRefused:
      m.line = refusalText(o, language);
      break;
    case E::NothingToWrite:
      m.line = assistantText(language, Text::assistantSaysNothingToWrite, {folder, input});
      break;
    case E::PlanReady:
      m.line = assistantText(language, Text::assistantSaysPlanReady, {input});
      addLines(o, language, m.details, Text::assistantSaysLinesToAdd);
      break;
    case E::Written:
      m.line = assistantText(language, Text::assistantSaysWritten, {written});
      // After a plain write, the detail says the driver is reloading rather than asking for a
      // restart.
      m.details = assistantText(language, Text::assistantSaysReloading) + L"\r\n";
      addCopies(o, language, m.details);
      addLines(o, language, m.details);
      break;
    case E::WriteFailed:
      m.line = writeFailureText(o, language, Text::assistantSaysNotWritten);
      // Copies are listed only if the store wrote the file. Otherwise only a set-aside own backup
      // is reported, and the lines are headed as not written.
      if (o.write.store.written) addCopies(o, language, m.details);
      else addOwnBackup(o, language, m.details);
      addLines(o, language, m.details,
               o.write.store.written ? Text::assistantSaysLinesAdded
                                     : Text::assistantSaysLinesNotWritten);
      break;
    case E::DriverNotReloaded:
      m.line = assistantText(language, Text::assistantSaysDriverNotReloaded, {utf16FromUtf8(o.reloadError)});
      addCopies(o, language, m.details);
      addLines(o, language, m.details);
      break;
    case E::SensorGone:
      m.line = assistantText(language, Text::assistantSaysSensorGone, {written, input});
      writeDetails();
      break;
    case E::DriverGivesAsked:
    case E::DriverGivesOther:
    case E::DriverGivesUnsure: {
      const Text id = o.event == E::DriverGivesAsked   ? Text::assistantSaysDriverGivesAsked
                      : o.event == E::DriverGivesOther ? Text::assistantSaysDriverGivesOther
                                                       : Text::assistantSaysDriverGivesUnsure;
      m.line = assistantText(language, id,
                   {input, label, reading(o.calibrated), expectedLabel,
                    reading(o.expectedCalibrated)});
      writeDetails();
      break;
    }
    case E::NothingToUndo:
      m.line = assistantText(language, Text::assistantSaysNothingToUndo);
      break;
    case E::Undone:
      m.line = assistantText(language, Text::assistantSaysUndone,
                   {folder, utf16FromUtf8(o.write.store.backupPath)});
      m.details = assistantText(language, Text::assistantSaysReloading) + L"\r\n";
      break;
    case E::UndoFailed:
      m.line = writeFailureText(o, language, Text::assistantSaysUndoFailed);
      break;
    case E::ElevationDeclined:
    case E::ElevationNotStarted:
    case E::ElevationNoAnswer:
    case E::ElevationRefused:
    case E::ElevationCancelled:
    case E::ElevationFailed:
      // Elevation events replace the whole message, including its failure flag, which the wrapping
      // below then uses.
      m = elevationMessage(o, language);
      break;
    case E::UndoneNotReloaded:
      m.line = assistantText(language, Text::assistantSaysUndoneNotReloaded,
                   {folder, utf16FromUtf8(o.reloadError)});
      undoDetails();
      break;
    case E::UndoneSensorGone:
      m.line = assistantText(language, Text::assistantSaysUndoneSensorGone, {folder, input});
      undoDetails();
      break;
    case E::UndoneDriverGives:
      m.line = assistantText(language, Text::assistantSaysUndoneDriverGives,
                   {folder, input, label, reading(o.calibrated)});
      undoDetails();
      break;
    case E::UndoneDriverGivesOther:
    case E::UndoneDriverGivesUnsure:
      // Both undone cases share the same placeholders and differ only in the text id.
      m.line = assistantText(language,
                             other ? Text::assistantSaysUndoneDriverGivesOther
                                   : Text::assistantSaysUndoneDriverGivesUnsure,
                             {folder, input, label, reading(o.calibrated), expectedLabel,
                              reading(o.expectedCalibrated)});
      undoDetails();
      break;
  }
  // Said in words too, not only by the line's colour.
  if (m.failure && !m.line.empty()) m.line = assistantText(language, Text::assistantSaysFailed, {m.line});
  return m;
}

std::wstring gainText(double gain, Language language) { return significantText(gain, language); }

std::wstring offsetText(double offset, double gain, Language language) {
  // A negative decimal count, or an offset of 1e15 or more, means no sensible rounding, so the
  // offset is written exactly.
  const int decimals = decimalsForGain(gain);
  if (decimals < 0 || std::fabs(offset) >= 1e15) return exactText(offset, language);
  // Never more than six significant digits either.
  const std::wstring fixed = roundedText(offset, std::chars_format::fixed, decimals, language);
  double back = 0;
  // If the rounded text does not parse back, or rounds to zero, the fixed text is kept as it is.
  return typedNumber(fixed, back) && back != 0 ? significantText(back, language) : fixed;
}

std::wstring rawMeanText(double raw, Language language) {
  // Raw means are shown with one decimal, trailing zeros trimmed.
  return roundedText(raw, std::chars_format::fixed, 1, language);
}

std::wstring steadinessText(const ca::SteadinessShown& shown, Language language) {
  // With no readings at all there is no spread or mean to show.
  if (shown.count == 0) return std::wstring(textOf(Text::assistantNoReadings, language));
  std::wstring line = assistantText(language, shown.steady ? Text::assistantSteady : Text::assistantNotSteady,
                          {inUnit(shown.spread, shown, language), std::to_wstring(shown.count),
                           inUnit(shown.mean, shown, language),
                           inUnit(shown.tolerance, shown, language)});
  // For a calibrated input the raw spread and raw mean are appended, so the counts can be checked
  // as well.
  if (shown.calibrated) {
    line += assistantText(language, Text::assistantSteadyInRaw,
                {exactText(shown.rawSpread, language), rawMeanText(shown.rawMean, language)});
  }
  // The steadiness rule is always appended, quoting the fewest counts that are tolerated.
  return line + L". " +
         assistantText(language, Text::assistantSaysSteadyRule,
             {exactText(ca::fewestToleratedCounts, language)});
}

std::wstring pointText(const ca::CalibrationSession& session, int point, Language language) {
  // `point` is 1-based; the session arrays are indexed from 0.
  const int which = point - 1;
  const std::wstring number = std::to_wstring(point);
  if (!session.taken[which]) return assistantText(language, Text::assistantPointNotTaken, {number});
  const ca::ReferencePoint& p = session.points[which];
  const ca::SteadinessShown& shown = session.pointShown[which];
  const std::wstring raw = rawMeanText(p.raw, language), value = exactText(p.value, language);
  if (shown.steady) return assistantText(language, Text::assistantPointTaken, {number, raw, value});
  return assistantText(language, Text::assistantPointTakenNotSteady,
             {number, raw, value, inUnit(shown.spread, shown, language)});
}

std::wstring fitText(const ca::CalibrationSession& session, Language language) {
  // Until a fit exists there is nothing to show.
  if (!session.fitted) return {};
  return assistantText(language, Text::assistantGainOffset,
             {gainText(session.fit.gain, language),
              offsetText(session.fit.offset, session.fit.gain, language)});
}

std::wstring virtualCopyText(const ca::VirtualCopy& copy, Language language) {
  switch (copy.event) {
    case ca::VirtualCopy::None:
      break;
    case ca::VirtualCopy::Found:
      // A found copy reports its path, its input and the label, gain and offset it gives, all
      // exactly.
      return assistantText(language, Text::assistantSaysVirtualCopyFound,
                 {utf16FromUtf8(copy.path), std::to_wstring(copy.input),
                  utf16FromWindows1252(copy.gives.label), exactText(copy.gives.gain, language),
                  exactText(copy.gives.offset, language)});
    case ca::VirtualCopy::SetAside:
      return assistantText(language, Text::assistantSaysVirtualCopySetAside, {utf16FromUtf8(copy.path)});
    case ca::VirtualCopy::NotSetAside:
      return assistantText(language, Text::assistantSaysVirtualCopyNotSetAside,
                 {fileErrorText(copy.error, copy.folder, language)});
  }
  // Reached for None and for any event no case handles.
  return {};
}

}  // namespace modacq_view
