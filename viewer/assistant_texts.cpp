/*
 * Turns a calibration session's outcome into the assistant's message. assistantMessage switches on
 * the outcome's event, picks one text per event and fills its places through say; for write events
 * it also appends to the details the copies kept and the lines added. Failures of a write or an
 * undo go through writeFailureText. That function reaches refusalText for a refused plan, and
 * storeFailureText, then fileErrorText, for a failed store step. fileErrorText is also exported
 * for a bare file error with its folder, and elevation events are handed whole to
 * elevationMessage.
 */
#include "viewer/assistant_texts.h"

#include <initializer_list>
#include <string_view>

#include "viewer/elevation_texts.h"
#include "viewer/view_format.h"

namespace modacq_view {

namespace {

namespace ca = modacq_assistant;

// One of the assistant's texts in the language, its places filled in.
std::wstring say(Language language, Text id, std::initializer_list<std::wstring_view> values = {}) {
  // Values go to fillIn in the order given, so each call must list them in the order the text's
  // places expect.
  return fillIn(textOf(id, language), values);
}

// Joins input numbers with a comma and a space: {2, 5} gives "2, 5", and an empty vector gives an
// empty string.
std::wstring inputList(const std::vector<int>& inputs) {
  std::wstring list;
  for (const int input : inputs) list += (list.empty() ? L"" : L", ") + std::to_wstring(input);
  return list;
}

std::wstring refusalText(const ca::SessionOutcome& o, Language language) {
  const ca::PlanDetail& d = o.refusal;
  const std::wstring input = std::to_wstring(o.input);
  // None and the two input faults share the no-sensor text, which names only the session's input.
  switch (d.refusal) {
    case ca::PlanRefusal::None:
    case ca::PlanRefusal::InputOutOfRange:
    case ca::PlanRefusal::InputAbsent:
      return say(language, Text::assistantSaysRefusedNoSensor, {input});
    case ca::PlanRefusal::SameNameElsewhere:
      return say(language, Text::assistantSaysRefusedSameName, {inputList(d.inputs), input});
    case ca::PlanRefusal::GainNotFinite:
    case ca::PlanRefusal::OffsetNotFinite:
      return say(language, Text::assistantSaysRefusedNotFinite);
    case ca::PlanRefusal::LabelNotWritable:
      return say(language, Text::assistantSaysRefusedLabel);
    case ca::PlanRefusal::NameNotWritable:
      // Names the first input listed in the refusal, or the session's own input when the list is
      // empty, so an empty vector is never indexed.
      return say(language, Text::assistantSaysRefusedName,
                 {d.inputs.empty() ? input : std::to_wstring(d.inputs[0])});
    case ca::PlanRefusal::NoOrderKeepsOthers:
      return say(language, Text::assistantSaysRefusedNoOrder, {input, inputList(d.inputs)});
    case ca::PlanRefusal::NotProved:
      return say(language, Text::assistantSaysRefusedNotProved, {inputList(d.inputs)});
  }
  // Reached only for a refusal value outside the listed cases, giving an empty line.
  return {};
}

// Why a write failed, from the step that failed.
std::wstring storeFailureText(const ca::SessionOutcome& o, Language language) {
  const ca::StoreResult& s = o.write.store;
  // CheckUnchanged and KeepOriginal get their own texts; every other failed step is told by its
  // file error alone.
  switch (s.failedStep) {
    case ca::StoreStep::CheckUnchanged:
      return say(language, Text::assistantSaysWhyChanged);
    case ca::StoreStep::KeepOriginal:
      // The original copy's path comes before the file error's text in the places.
      return say(language, Text::assistantSaysWhyOriginal,
                 {utf16FromUtf8(s.originalPath), fileErrorText(s.error, o.folder, language)});
    default:
      return fileErrorText(s.error, o.folder, language);
  }
}

void addCopies(const ca::SessionOutcome& o, Language language, std::wstring& details) {
  const ca::StoreResult& s = o.write.store;
  // The empty-original text is picked only when originalMade is true and previousKept is false;
  // any other pair gets the plain text with the same path.
  const bool firstFile = s.originalMade && !s.previousKept;
  details += say(language,
                 firstFile ? Text::assistantSaysCopyOriginalEmpty : Text::assistantSaysCopyOriginal,
                 {utf16FromUtf8(s.originalPath)}) +
             L"\r\n";
  // The backup line follows only when a previous version was kept as well.
  if (s.previousKept) {
    details +=
        say(language, Text::assistantSaysCopyPrevious, {utf16FromUtf8(s.backupPath)}) + L"\r\n";
  }
}

void addLines(const ca::SessionOutcome& o, Language language, std::wstring& details) {
  // Nothing is added, not even the heading, when no lines were added.
  if (o.addedLines.empty()) return;
  details += say(language, Text::assistantSaysLinesAdded) + L"\r\n";
  for (const std::string& line : o.addedLines) {
    // Each added line is indented four spaces and converted from Windows-1252, unlike the paths,
    // which are UTF-8.
    details += L"    " + utf16FromWindows1252(line) + L"\r\n";
  }
}

// wrapper is the text a store failure is set in, so a write and an undo share this reasoning with
// their own texts; None gives an empty line.
std::wstring writeFailureText(const ca::SessionOutcome& o, Language language, Text wrapper) {
  const ca::ProvenWrite& w = o.write;
  switch (w.fault) {
    case ca::ProvenWriteFault::None:
      return {};
    case ca::ProvenWriteFault::PlanRefused:
      return refusalText(o, language);
    case ca::ProvenWriteFault::NotProvedBefore:
      return say(language, Text::assistantSaysRefusedNotProved, {inputList(w.disproved)});
    case ca::ProvenWriteFault::StoreFailed:
      // When the old content survives only at the backup, this text takes precedence over the
      // wrapper and names the backup and the system message.
      if (w.store.oldOnlyAtBackup) {
        return say(language, Text::assistantSaysOldOnlyAtBackup,
                   {utf16FromUtf8(w.store.backupPath), utf16FromUtf8(w.store.error.systemMessage)});
      }
      return say(language, wrapper, {storeFailureText(o, language)});
    case ca::ProvenWriteFault::ReadBackDiffers:
      return say(language, Text::assistantSaysReadBackDiffers,
                 {failed(w.readBack) ? fileErrorText(w.readBack, o.folder, language)
                                     : std::wstring(L"--"),
                  utf16FromUtf8(w.store.backupPath)});
  }
  return {};
}

}  // namespace

// NotFound and FolderNotFound both give the folder-not-found text; only some of these texts take
// the folder.
std::wstring fileErrorText(const ca::FileError& error, const std::string& folderUtf8,
                           Language language) {
  const std::wstring folder = utf16FromUtf8(folderUtf8);
  switch (error.kind) {
    case ca::FileErrorKind::NotFound:
    case ca::FileErrorKind::FolderNotFound:
      return say(language, Text::assistantSaysWhyFolderNotFound, {folder});
    case ca::FileErrorKind::NotAFolder:
      return say(language, Text::assistantSaysWhyNotAFolder, {folder});
    case ca::FileErrorKind::AccessDenied:
      return say(language, Text::assistantSaysWhyAccessDenied, {folder});
    case ca::FileErrorKind::ReadOnly:
      return say(language, Text::assistantSaysWhyReadOnly);
    case ca::FileErrorKind::SharingViolation:
      return say(language, Text::assistantSaysWhySharing);
    case ca::FileErrorKind::NotAFile:
      return say(language, Text::assistantSaysWhyNotAFile);
    default:
      // Without a system message, the other-error text that has no place for it is used, so no
      // empty place shows.
      if (error.systemMessage.empty()) return say(language, Text::assistantSaysWhyOtherUnsaid);
      return say(language, Text::assistantSaysWhyOther, {utf16FromUtf8(error.systemMessage)});
  }
}

AssistantMessage assistantMessage(const ca::SessionOutcome& o, Language language, double gain) {
  using E = ca::SessionEvent;
  AssistantMessage m;
  // failure comes from the event alone; the cases below set only line and details, except the
  // elevation ones, which replace the whole message.
  m.failure = ca::isFailure(o.event);
  const std::wstring input = std::to_wstring(o.input);
  const std::wstring folder = utf16FromUtf8(o.folder);
  switch (o.event) {
    case E::None:
      break;
    case E::NoInput:
      m.line = say(language, Text::assistantSaysNoInput);
      break;
    case E::InputChosen:
      m.line = say(language, Text::assistantSaysInputChosen, {input});
      break;
    case E::NeedValue:
      m.line = say(language, Text::assistantSaysNeedValue, {std::to_wstring(o.point)});
      break;
    case E::NotSteady:
      m.line = say(language, Text::assistantSaysNotSteady, {std::to_wstring(o.point)});
      break;
    case E::PointTaken:
      // The last place gets 3 minus the point's number: after point 1 it is 2, after point 2 it is
      // 1.
      m.line = say(language, Text::assistantSaysPointTaken,
                   {std::to_wstring(o.point), numberText(o.raw), numberText(o.value),
                    std::to_wstring(3 - o.point)});
      break;
    case E::Fitted:
      m.line = say(language, Text::assistantSaysFitted, {numberText(o.gain), numberText(o.offset)});
      break;
    case E::PointsTooClose:
      m.line = say(language, Text::assistantSaysPointsTooClose);
      break;
    case E::PointsNotFinite:
      m.line = say(language, Text::assistantSaysPointsNotFinite);
      break;
    case E::NeedPoints:
      m.line = say(language, Text::assistantSaysNeedPoints, {std::to_wstring(o.point)});
      break;
    case E::LabelNotWritable:
      m.line = say(language, Text::assistantSaysLabelNotWritable);
      break;
    case E::FolderNotAbsolute:
      m.line = say(language, Text::assistantSaysFolderNotAbsolute);
      break;
    case E::FolderNotAName:
      m.line = say(language, Text::assistantSaysFolderNotAName);
      break;
    case E::Working:
      m.line = say(language, Text::assistantSaysWorking, {folder});
      break;
    case E::FileUnreadable:
      m.line = say(language, Text::assistantSaysFileUnreadable,
                   {fileErrorText(o.error, o.folder, language)});
      break;
    case E::PlanRefused:
      m.line = refusalText(o, language);
      break;
    case E::NothingToWrite:
      m.line = say(language, Text::assistantSaysNothingToWrite, {folder, input});
      break;
    case E::PlanReady:
      m.line = say(language, Text::assistantSaysPlanReady, {input});
      addLines(o, language, m.details);
      break;
    case E::Written:
      m.line = say(language, Text::assistantSaysWritten, {utf16FromUtf8(o.write.store.targetPath)});
      // Details start with the reloading line, then the copies and the added lines, each ended by
      // CR LF.
      m.details = say(language, Text::assistantSaysReloading) + L"\r\n";
      addCopies(o, language, m.details);
      addLines(o, language, m.details);
      break;
    case E::WriteFailed:
      m.line = writeFailureText(o, language, Text::assistantSaysNotWritten);
      // Whether the store wrote decides if copies are listed; added lines follow either way.
      if (o.write.store.written) addCopies(o, language, m.details);
      addLines(o, language, m.details);
      break;
    case E::DriverNotReloaded:
      m.line = say(language, Text::assistantSaysDriverNotReloaded, {utf16FromUtf8(o.reloadError)});
      addCopies(o, language, m.details);
      addLines(o, language, m.details);
      break;
    case E::DriverGivesAsked:
    case E::DriverGivesOther:
    case E::DriverGivesUnsure: {
      // The three driver answers share the same places; only the text differs.
      const Text id = o.event == E::DriverGivesAsked   ? Text::assistantSaysDriverGivesAsked
                      : o.event == E::DriverGivesOther ? Text::assistantSaysDriverGivesOther
                                                       : Text::assistantSaysDriverGivesUnsure;
      // A value other than the one asked is shown exactly: rounded, the two could read the same.
      auto reading = [&](double value) {
        return o.event == E::DriverGivesOther ? exactText(value, language)
                                              : readingText(value, gain, language);
      };
      // Places are the input, the driver's label and its value, then the expected label and value,
      // both labels converted from Windows-1252.
      m.line = say(language, id,
                   {input, utf16FromWindows1252(o.label), reading(o.calibrated),
                    utf16FromWindows1252(o.expectedLabel), reading(o.expectedCalibrated)});
      // Details start with the written line, then the restart text, before the copies and added
      // lines.
      m.details =
          say(language, Text::assistantSaysWritten, {utf16FromUtf8(o.write.store.targetPath)}) +
          L"\r\n" + say(language, Text::assistantSaysRestart) + L"\r\n";
      addCopies(o, language, m.details);
      addLines(o, language, m.details);
      break;
    }
    case E::NothingToUndo:
      m.line = say(language, Text::assistantSaysNothingToUndo);
      break;
    case E::Undone:
      m.line = say(language, Text::assistantSaysUndone,
                   {folder, utf16FromUtf8(o.write.store.backupPath)});
      // An undo's details carry only the restart text, with no copies or added lines.
      m.details = say(language, Text::assistantSaysRestart) + L"\r\n";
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
      // Replaces line, details and failure with what elevationMessage builds.
      m = elevationMessage(o, language);
      break;
  }
  return m;
}

}  // namespace modacq_view
