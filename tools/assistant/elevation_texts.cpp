/*
 * Builds the English and French texts for the administrator's run from the session's outcome and
 * the consent request. elevationMessage picks a line for each elevation event. It fills the line
 * with the reason from refusalText, failureText or folderRefusalText, or with the system's error
 * number. elevationAdvice gives the advice line, and consentTexts gives the administrator's own
 * confirmation window. Every text comes from assistantText by id, with UTF-8 folders and
 * Windows-1252 plan lines converted to UTF-16.
 */
#include "tools/assistant/elevation_texts.h"

#include "tools/client/conversions/reading_text.h"
#include "tools/client/conversions/text_encoding.h"
#include "tools/client/text_table/texts.h"
#include "tools/assistant/assistant_text.h"

namespace modacq_view {

using namespace modacq_client;

namespace {

namespace ca = modacq_assistant;

std::wstring refusalText(const ca::SessionOutcome& o, Language language) {
  switch (o.elevation.refusal) {
    case ca::ElevatedRefusal::BadRequest:
      return assistantText(language, Text::elevatedWhyBadRequest);
    case ca::ElevatedRefusal::Folder:
      // The folder's own reason, naming the folder the outcome was for.
      return folderRefusalText(o.elevation.folder, o.folder, language);
    case ca::ElevatedRefusal::InputNotGiven:
      return assistantText(language, Text::elevatedWhyInputNotGiven, {std::to_wstring(o.input)});
    // elevationEnded turns a PlanRefused end into the PlanRefused event, so an ElevationRefused
    // outcome does not carry this value.
    case ca::ElevatedRefusal::PlanRefused:  // told as the planner's own refusal
    case ca::ElevatedRefusal::NothingToUndo:
      return assistantText(language, Text::elevatedWhyNothingToUndo);
  }
  return {};
}

std::wstring failureText(ca::ElevatedFailure failure, Language language) {
  switch (failure) {
    case ca::ElevatedFailure::DriverNotLoaded:
      return assistantText(language, Text::elevatedWhyDriverNotLoaded);
    case ca::ElevatedFailure::NoWindow:
      return assistantText(language, Text::elevatedWhyNoWindow);
    case ca::ElevatedFailure::Other:
      break;
  }
  // Other, and any value outside the enum, gives the general reason.
  return assistantText(language, Text::elevatedWhyOther);
}

}  // namespace

std::wstring folderRefusalText(ca::FolderRefusal refusal, const std::string& folderUtf8,
                               Language language) {
  using R = ca::FolderRefusal;
  const std::wstring folder = utf16FromUtf8(folderUtf8);
  // None, and any value not named above, falls to CannotBeChecked's text; each text is given the
  // folder in UTF-16.
  const Text id = refusal == R::NotAbsolute     ? Text::elevatedWhyNotAbsolute
                  : refusal == R::NetworkPath   ? Text::elevatedWhyNetworkPath
                  : refusal == R::VerbatimPath  ? Text::elevatedWhyVerbatimPath
                  : refusal == R::DevicePath    ? Text::elevatedWhyDevicePath
                  : refusal == R::NotPlainName  ? Text::elevatedWhyNotPlainName
                  : refusal == R::NotFixedDrive ? Text::elevatedWhyNotFixedDrive
                  : refusal == R::LinkOnTheWay  ? Text::elevatedWhyLinkOnTheWay
                  : refusal == R::NotWhereNamed ? Text::elevatedWhyNotWhereNamed
                                                : Text::elevatedWhyCannotBeChecked;
  return assistantText(language, id, {folder});
}

AssistantMessage elevationMessage(const ca::SessionOutcome& o, Language language) {
  using E = ca::SessionEvent;
  AssistantMessage m;
  // failure is set from the event even for events this switch leaves without a line.
  m.failure = ca::isFailure(o.event);
  switch (o.event) {
    case E::ElevationDeclined:
      m.line = assistantText(language, Text::assistantSaysElevationDeclined);
      break;
    case E::ElevationNotStarted:
      // The system's error number is wrapped in its own windowsError sentence before it goes into
      // the line.
      m.line = assistantText(language, Text::assistantSaysElevationFailed,
                             {assistantText(language, Text::windowsError,
                                            {std::to_wstring(o.elevation.windowsError)})});
      break;
    case E::ElevationNoAnswer:
      // The line states the wait, elevationWaitMinutes, in minutes.
      m.line = assistantText(language, Text::assistantSaysElevationNoAnswer,
                             {std::to_wstring(elevationWaitMinutes)});
      break;
    case E::ElevationRefused:
      m.line = assistantText(language, Text::assistantSaysElevationRefused,
                             {refusalText(o, language)});
      break;
    case E::ElevationCancelled:
      m.line = assistantText(language, Text::assistantSaysElevationCancelled);
      break;
    case E::ElevationFailed:
      m.line = assistantText(language, Text::assistantSaysElevationCouldNotRun,
                             {failureText(o.elevation.failure, language)});
      break;
    default:
      break;
  }
  return m;
}

std::wstring elevationAdvice(bool offered, bool undo, Language language) {
  // Where the button is not offered, the undo flag plays no part.
  if (!offered) return assistantText(language, Text::assistantSaysElevationNotOffered);
  return assistantText(language, undo ? Text::assistantSaysUndoElevationAdvice
                                      : Text::assistantSaysElevationAdvice);
}

ConsentTexts consentTexts(const ca::ElevatedConsent& consent, Language language) {
  ConsentTexts t;
  const bool undo = consent.request.kind == ca::ElevatedRequest::Undo;
  const std::wstring folder = utf16FromUtf8(consent.request.folder);
  t.title = assistantText(language, Text::elevatedTitle);
  // A write gets the write heading. An undo gets the heading saying no file is put back when
  // putsBackNoFile is set, else the plain undo heading. Each heading names the folder.
  t.heading = assistantText(language,
                  !undo                   ? Text::elevatedWriteHeading
                  : consent.putsBackNoFile ? Text::elevatedUndoNoFileHeading
                                           : Text::elevatedUndoHeading,
                  {folder});
  // Each line is converted from Windows-1252 and ends in CR LF, the last one included; no lines
  // give an empty text.
  for (const std::string& line : consent.lines) t.lines += utf16FromWindows1252(line) + L"\r\n";
  t.confirm = assistantText(language, undo ? Text::elevatedUndo : Text::elevatedWrite);
  t.cancel = assistantText(language, Text::elevatedCancel);
  return t;
}

}  // namespace modacq_view
