// The calibration assistant in the window: its controls bound to one calibration session
// (assistant/calibration_session.h), which holds every rule. The file work runs on the worker
// (file_worker_win32.cpp); the line in view says the outcome of each step, red for a failure,
// with the details below it.
#include "viewer/assistant_panel_win32.h"

#include <algorithm>
#include <string>
#include <vector>

#include "assistant/elevation_outcome.h"
#include "assistant/virtual_store.h"
#include "client/current_folder_win32.h"
#include "client/driver_client.h"
#include "viewer/assistant_reload.h"
#include "viewer/assistant_texts.h"
#include "viewer/child_control_win32.h"
#include "viewer/elevated_folder_win32.h"
#include "viewer/elevation_texts.h"
#include "viewer/file_worker_win32.h"
#include "viewer/view_format.h"
#include "viewer/text_metrics_win32.h"
#include "viewer/view_ids.h"

namespace modacq_view {

namespace {

namespace ca = modacq_assistant;

// Everything the assistant knows between messages. The session decides what each step does; the
// other fields only hold what the view adds to it: the offer of an elevated write after a refusal,
// the labels to put in the label field, and which load the readings belong to.
struct Panel {
  ca::CalibrationSession session;
  bool failure = false;               // the line in view shows a failure
  std::string deniedFolder;           // a write this account may not make: offered elevated
  // The refused job, kept whole so that the Elevate button can send the same request again, run as
  // administrator.
  ca::FileJob deniedJob;
  // The administrator's write: offered only from a folder standard accounts cannot change; a
  // write or undo refused to this account says what that button does, or why there is none.
  bool elevationOffered = false;
  // Set by offerElevation when a write or undo is refused for access. A new job other than
  // SetAside clears them, and so does choosing another input; showOutcome prefixes the elevation
  // advice while denied is set.
  bool denied = false, deniedUndo = false;
  std::string liveLabel[inputCount];  // the stored labels the driver gives, for a fresh input
  // The generation of the latest load; assistantRound drops rounds that carry any other
  // generation.
  int generation = 0;
};

// The one assistant of the process; every function below reads and changes this instance.
Panel panel;

std::wstring_view text(const AssistantContext& c, Text id) { return textOf(id, c.language); }

HWND item(const AssistantContext& c, int id) { return GetDlgItem(c.window, id); }

HWND make(const AssistantContext& c, const wchar_t* className, std::wstring_view label, DWORD style,
          int id, DWORD extendedStyle = 0) {
  return makeChildControl(c.window, c.font, className, label, style, id, extendedStyle);
}

// Asks for the length first and reserves one more character for the NUL that GetWindowTextW
// writes, then trims the string back to the text alone.
std::wstring windowTextOf(const AssistantContext& c, int id) {
  HWND control = item(c, id);
  const int length = GetWindowTextLengthW(control);
  std::wstring value(static_cast<std::size_t>(length) + 1, L'\0');
  GetWindowTextW(control, value.data(), length + 1);
  value.resize(static_cast<std::size_t>(length));
  return value;
}

// The width of a control's text in the window's font, its mnemonic's mark left out.
int textWidthOf(const AssistantContext& c, int id) {
  std::wstring value = windowTextOf(c, id);
  // A single '&' only marks the mnemonic and is not drawn, so it must not add to the width.
  value.erase(std::remove(value.begin(), value.end(), L'&'), value.end());
  return textWidthIn(c.window, c.font, value);
}

void setText(const AssistantContext& c, int id, const std::wstring& value) {
  SetWindowTextW(item(c, id), value.c_str());
}


// The folder as typed, made absolute once, here, before anything uses it; `asTyped` false when
// it holds what no UTF-8 path can carry (a lone surrogate would become another folder).
bool absoluteFolder(const AssistantContext& c, std::string& folder, bool& asTyped) {
  const std::wstring typed = windowTextOf(c, idAssistantFolder);
  asTyped = modacq_client::utf8FromUtf16(typed, folder);
  // An empty or all-blank folder answers false, yet folder still holds the typed text in UTF-8.
  // The caller hands that text on with absolute false, and prepareCalibrationJob decides what to
  // report.
  if (!asTyped || typed.find_first_not_of(L" ") == std::wstring::npos) return false;
  wchar_t full[MAX_PATH * 4];
  const DWORD length = GetFullPathNameW(typed.c_str(), MAX_PATH * 4, full, nullptr);
  // A result of 0 means the call failed. A result as large as the buffer is the size it would
  // need, so the path did not fit.
  if (length == 0 || length >= MAX_PATH * 4) return false;
  folder = modacq_client::utf8FromUtf16(std::wstring(full, length));
  // The Win32 full path must also count as absolute for the platform file system the session's
  // rules use.
  return ca::platformFileSystem().isAbsolute(folder);
}

void showPoint(const AssistantContext& c, int which) {
  // which counts from 0, the session's points from 1: which 0 is point 1.
  setText(c, which == 0 ? idAssistantPoint1 : idAssistantPoint2,
          pointText(panel.session, which + 1, c.language));
}

void showSteadiness(const AssistantContext& c) {
  setText(c, idAssistantSteadiness, steadinessText(ca::steadinessShown(panel.session), c.language));
}

void showFit(const AssistantContext& c) {
  setText(c, idAssistantGainOffset, fitText(panel.session, c.language));
}

void enableControls(const AssistantContext& c) {
  const ca::CalibrationSession& s = panel.session;
  // Nothing starts while a job runs or the driver loaded again has not answered yet.
  const bool idle = ca::canStartFileJob(s);
  for (const int id : {idAssistantPreview, idAssistantWrite, idAssistantInput, idAssistantFolder}) {
    EnableWindow(item(c, id), idle);
  }
  // Undo also needs something the session can undo. Elevate needs a refused folder, which is only
  // set when elevation is offered. Set aside needs a virtual copy that was found.
  EnableWindow(item(c, idAssistantUndo), idle && s.canUndo);
  EnableWindow(item(c, idAssistantElevate), idle && !panel.deniedFolder.empty());
  EnableWindow(item(c, idAssistantSetAside),
               idle && s.virtualCopy.event == ca::VirtualCopy::Found);
}

// The outcome of the last step, in the line in view and the details below it.
void showOutcome(const AssistantContext& c) {
  const AssistantMessage message = assistantMessage(panel.session.outcome, c.language);
  // Kept for assistantControlColour, which paints the outcome line red while this is set.
  panel.failure = message.failure;
  setText(c, idAssistantOutcome, message.line);
  const std::wstring advice =
      panel.denied ? elevationAdvice(panel.elevationOffered, panel.deniedUndo, c.language) + L"\r\n"
                   : std::wstring();
  setText(c, idAssistantReport, advice + message.details);
  setText(c, idAssistantVirtual, virtualCopyText(panel.session.virtualCopy, c.language));
  // Forces the outcome line to repaint, so WM_CTLCOLORSTATIC runs again and the colour follows the
  // new outcome.
  InvalidateRect(item(c, idAssistantOutcome), nullptr, TRUE);
  showPoint(c, 0);
  showPoint(c, 1);
  showSteadiness(c);
  showFit(c);
  enableControls(c);
}

// Where Windows keeps this account's virtual copies: LOCALAPPDATA (UTF-8), empty if unknown.
std::string localAppData() {
  // The first call answers the size including the NUL, the second the characters copied without
  // it. If the value grew between the calls, got is at least length and the answer is empty.
  const DWORD length = GetEnvironmentVariableW(L"LOCALAPPDATA", nullptr, 0);
  if (length == 0) return {};
  std::wstring value(length, L'\0');
  const DWORD got = GetEnvironmentVariableW(L"LOCALAPPDATA", value.data(), length);
  if (got == 0 || got >= length) return {};
  value.resize(got);
  return modacq_client::utf8FromUtf16(value);
}

// A missing job means the session turned the request down; only its outcome is shown. A SetAside
// job keeps the refusal and its offer of elevation, while any other job replaces them.
void start(const AssistantContext& c, const std::optional<ca::FileJob>& job, bool elevated) {
  if (job) {
    if (job->kind != ca::FileJob::SetAside) {
      panel.deniedFolder.clear();
      panel.denied = false;
    }
    // When the worker cannot take the job, the session is no longer busy, so assistantBusy and the
    // controls do not stay waiting for an end that will not come.
    if (!startFileJob(c.window, *job, elevated, c.language)) panel.session.busy = false;
  }
  showOutcome(c);
}

void calibrationJob(const AssistantContext& c, ca::FileJob::Kind kind) {
  std::string folder;
  bool asTyped = true;
  const bool absolute = absoluteFolder(c, folder, asTyped);
  ca::SessionRequestInput typed;
  // A folder that no UTF-8 path can carry is reported as such, not as some other folder.
  typed.folderNotAName = !asTyped;
  typed.reset = SendMessageW(item(c, idAssistantReset), BM_GETCHECK, 0, 0) == BST_CHECKED;
  std::string label;
  // A label that Windows-1252 cannot hold leaves typed.label at its default.
  if (windows1252FromUtf16(windowTextOf(c, idAssistantLabel), label)) typed.label = label;
  auto job = ca::prepareCalibrationJob(panel.session, kind, folder, absolute, typed);
  // The worker looks for this account's virtual copy of the folder's file too.
  if (job) {
    // Added after the session has accepted the request, so a refused request never reads the
    // environment.
    job->localAppData = localAppData();
    job->protectedFolders = ca::protectedFolders();
  }
  start(c, job, false);
}

void takePoint(const AssistantContext& c, int point) {
  double value = 0;
  const bool typed = typedNumber(windowTextOf(c, point == 1 ? idAssistantValue1 : idAssistantValue2), value);
  // No number in the field passes nullopt: the session reports the missing value, and focus goes
  // to the field to type it.
  ca::takePoint(panel.session, point, typed ? std::optional<double>(value) : std::nullopt);
  if (!typed) SetFocus(item(c, point == 1 ? idAssistantValue1 : idAssistantValue2));
  showOutcome(c);
}

int selectedInput(const AssistantContext& c) {
  HWND combo = item(c, idAssistantInput);
  const LRESULT selected = SendMessageW(combo, CB_GETCURSEL, 0, 0);
  // The item data is the input number that assistantLoaded stored; with nothing selected the
  // answer is -1.
  return selected == CB_ERR ? -1 : static_cast<int>(SendMessageW(combo, CB_GETITEMDATA, selected, 0));
}

// Another input: nothing of the previous one stays, its own label is offered.
void chooseInput(const AssistantContext& c, int input) {
  ca::chooseInput(panel.session, input);
  panel.deniedFolder.clear();
  panel.denied = false;
  for (const int id : {idAssistantValue1, idAssistantValue2}) setText(c, id, L"");
  SendMessageW(item(c, idAssistantReset), BM_SETCHECK, BST_UNCHECKED, 0);
  const std::string label =
      input >= 0 && input < inputCount ? panel.liveLabel[input] : std::string();
  setText(c, idAssistantLabel, utf16FromWindows1252(label));
  showOutcome(c);
}

}  // namespace

void createAssistant(const AssistantContext& c) {
  // Created in this order, which is also the tab order. Undo, Elevate and Set aside start disabled
  // until enableControls allows them.
  make(c, L"BUTTON", text(c, Text::assistantCaption), BS_GROUPBOX, idAssistantCaption);
  make(c, L"STATIC", text(c, Text::assistantInput), 0, idAssistantInputCaption);
  make(c, L"COMBOBOX", L"", CBS_DROPDOWNLIST | WS_VSCROLL | WS_TABSTOP | WS_GROUP, idAssistantInput);
  make(c, L"STATIC", text(c, Text::assistantFolder), 0, idAssistantFolderCaption);
  make(c, L"EDIT", modacq_client::currentFolder(), ES_AUTOHSCROLL | WS_TABSTOP, idAssistantFolder, WS_EX_CLIENTEDGE);
  make(c, L"STATIC", text(c, Text::assistantReference1), 0, idAssistantValue1Caption);
  make(c, L"EDIT", L"", ES_AUTOHSCROLL | WS_TABSTOP, idAssistantValue1, WS_EX_CLIENTEDGE);
  make(c, L"BUTTON", text(c, Text::assistantTake1), BS_PUSHBUTTON | WS_TABSTOP, idAssistantTake1);
  make(c, L"STATIC", L"", SS_NOPREFIX, idAssistantPoint1);
  make(c, L"STATIC", text(c, Text::assistantReference2), 0, idAssistantValue2Caption);
  make(c, L"EDIT", L"", ES_AUTOHSCROLL | WS_TABSTOP, idAssistantValue2, WS_EX_CLIENTEDGE);
  make(c, L"BUTTON", text(c, Text::assistantTake2), BS_PUSHBUTTON | WS_TABSTOP, idAssistantTake2);
  make(c, L"STATIC", L"", SS_NOPREFIX, idAssistantPoint2);
  make(c, L"STATIC", L"", SS_NOPREFIX | SS_LEFT, idAssistantSteadiness);
  make(c, L"STATIC", L"", SS_NOPREFIX, idAssistantGainOffset);
  make(c, L"STATIC", text(c, Text::assistantLabel), 0, idAssistantLabelCaption);
  make(c, L"EDIT", L"", ES_AUTOHSCROLL | WS_TABSTOP, idAssistantLabel, WS_EX_CLIENTEDGE);
  make(c, L"BUTTON", text(c, Text::assistantReset), BS_AUTOCHECKBOX | WS_TABSTOP, idAssistantReset);
  make(c, L"BUTTON", text(c, Text::assistantPreview), BS_DEFPUSHBUTTON | WS_TABSTOP, idAssistantPreview);
  make(c, L"BUTTON", text(c, Text::assistantWrite), BS_PUSHBUTTON | WS_TABSTOP, idAssistantWrite);
  make(c, L"BUTTON", text(c, Text::assistantUndo), BS_PUSHBUTTON | WS_TABSTOP | WS_DISABLED, idAssistantUndo);
  make(c, L"BUTTON", text(c, Text::assistantSaysElevationOffer), BS_PUSHBUTTON | WS_TABSTOP | WS_DISABLED,
       idAssistantElevate);
  make(c, L"STATIC", L"", SS_NOPREFIX, idAssistantOutcome);
  make(c, L"EDIT", L"", ES_MULTILINE | ES_READONLY | ES_AUTOVSCROLL | WS_VSCROLL | WS_TABSTOP,
       idAssistantReport, WS_EX_CLIENTEDGE);
  make(c, L"STATIC", L"", SS_NOPREFIX, idAssistantVirtual);
  make(c, L"BUTTON", text(c, Text::assistantSetAside), BS_PUSHBUTTON | WS_TABSTOP | WS_DISABLED,
       idAssistantSetAside);
  // No driver has answered yet: the session starts with no inputs and not loaded, until the first
  // LoadReport arrives.
  ca::sessionLoaded(panel.session, {}, false);
  // Computed once: the program folder stays the same for the life of the process.
  panel.elevationOffered = programFolderProtected(modacq_client::programFolder());
  showOutcome(c);
}

// As layoutAssistant places its rows: the rows of controls with their gaps, the steadiness's and
// the outcome's two lines, two lines of details at least, the virtual copy's two lines, pads.
int assistantMinimumHeight(const AssistantContext& c) {
  const int pad = MulDiv(10, c.dpi, 96), gap = MulDiv(6, c.dpi, 96);
  // At 96 dpi with a line of 20 pixels: 16 * 20 + 9 * 6 + 2 * 10 = 394 pixels.
  return 16 * c.line + 9 * gap + 2 * pad;
}

// The widest row: the four buttons side by side, or the input and folder row.
int assistantMinimumWidth(const AssistantContext& c) {
  const int pad = MulDiv(10, c.dpi, 96), gap = MulDiv(6, c.dpi, 96);
  int buttons = 3 * gap;
  for (const int id : {idAssistantPreview, idAssistantWrite, idAssistantUndo, idAssistantElevate}) {
    // Each button gets at least 190 pixels at 96 dpi, or its text plus 20. With short texts at 96
    // dpi: 3 * 6 + 4 * 190 = 778, which beats the folder row's 760, so the answer is 778 + 20 =
    // 798.
    buttons += std::max(MulDiv(190, c.dpi, 96), textWidthOf(c, id) + MulDiv(20, c.dpi, 96));
  }
  // The input block (340), the folder caption (260) and a folder field of 160, at 96 dpi.
  const int folderRow = MulDiv(340 + 260 + 160, c.dpi, 96);
  return std::max(buttons, folderRow) + 2 * pad;
}

// Rows run from the top, each moving y down by a line plus a gap. The details edit takes whatever
// height is left between the outcome line and the virtual copy's row at the bottom.
void layoutAssistant(const AssistantContext& c, const RECT& area) {
  const int pad = MulDiv(10, c.dpi, 96), gap = MulDiv(6, c.dpi, 96), line = c.line;
  const int width = area.right - area.left;
  auto place = [&](int id, int x, int y, int w, int h) { MoveWindow(item(c, id), x, y, w, h, TRUE); };
  place(idAssistantCaption, area.left, area.top, width, area.bottom - area.top);
  const int left = area.left + pad, right = area.right - pad;
  const int caption = MulDiv(200, c.dpi, 96), field = MulDiv(120, c.dpi, 96);
  // Buttons as wide as the widest of their texts needs, at least 150 pixels at 96 dpi.
  int button = MulDiv(150, c.dpi, 96);
  for (const int id : {idAssistantTake1, idAssistantTake2, idAssistantSetAside}) {
    button = std::max(button, textWidthOf(c, id) + MulDiv(20, c.dpi, 96));
  }
  // Controls are 3 scaled pixels shorter than the row, so rows of controls do not touch.
  const int control = line - MulDiv(3, c.dpi, 96);
  int y = area.top + line;
  place(idAssistantInputCaption, left, y + gap / 2, MulDiv(80, c.dpi, 96), control);
  // A drop-down list's height includes its open list, here room for 8 rows.
  place(idAssistantInput, left + MulDiv(80, c.dpi, 96), y, MulDiv(240, c.dpi, 96), line * 8);
  const int folderX = left + MulDiv(340, c.dpi, 96);
  place(idAssistantFolderCaption, folderX, y + gap / 2, MulDiv(260, c.dpi, 96), control);
  place(idAssistantFolder, folderX + MulDiv(260, c.dpi, 96), y,
        std::max(0, right - folderX - MulDiv(260, c.dpi, 96)), control);
  y += line + gap;
  for (int which = 0; which < 2; ++which) {
    place(which == 0 ? idAssistantValue1Caption : idAssistantValue2Caption, left, y + gap / 2, caption, control);
    place(which == 0 ? idAssistantValue1 : idAssistantValue2, left + caption, y, field, control);
    place(which == 0 ? idAssistantTake1 : idAssistantTake2, left + caption + field + gap, y, button, control);
    const int pointX = left + caption + field + button + 2 * gap;
    place(which == 0 ? idAssistantPoint1 : idAssistantPoint2, pointX, y + gap / 2,
          std::max(0, right - pointX), control);
    y += line + gap;
  }
  place(idAssistantSteadiness, left, y, right - left, 2 * line - MulDiv(3, c.dpi, 96));
  y += 2 * line;
  place(idAssistantGainOffset, left, y, right - left, control);
  y += line;
  place(idAssistantLabelCaption, left, y + gap / 2, caption, control);
  place(idAssistantLabel, left + caption, y, MulDiv(200, c.dpi, 96), control);
  const int resetX = left + caption + MulDiv(200, c.dpi, 96) + 2 * gap;
  place(idAssistantReset, resetX, y, std::max(0, right - resetX), control);
  y += line + gap;
  int x = left;
  for (const int id : {idAssistantPreview, idAssistantWrite, idAssistantUndo, idAssistantElevate}) {
    const int w = std::max(MulDiv(190, c.dpi, 96), textWidthOf(c, id) + MulDiv(20, c.dpi, 96));
    place(id, x, y, w, control + gap);
    x += w + gap;
  }
  y += line + 2 * gap;
  // The outcome's line: always in view, above the details, two lines tall for long reasons.
  place(idAssistantOutcome, left, y, right - left, 2 * line);
  y += 2 * line + gap;
  const int virtualHeight = 2 * line;
  const int detailsBottom = area.bottom - pad - virtualHeight - gap;
  // At least one line of details, even when the area is too short.
  place(idAssistantReport, left, y, right - left, std::max<int>(line, detailsBottom - y));
  // When the area is too short, the virtual copy's row goes below the details instead of over
  // them, past the group box if need be.
  y = std::max(y + line, detailsBottom) + gap;
  place(idAssistantVirtual, left, y, right - left - button - gap, virtualHeight);
  place(idAssistantSetAside, right - button, y, button, control + gap);
}

void assistantLoaded(const AssistantContext& c, const LoadReport& report,
                     const CalibrationInForce& calibration) {
  // Rounds of earlier loads are now ignored (see assistantRound).
  panel.generation = report.generation;
  double gain[inputCount], offset[inputCount];
  for (int input = 0; input < inputCount; ++input) {
    gain[input] = calibration.inputs[input].gain;
    offset[input] = calibration.inputs[input].offset;
  }
  ca::sessionInForce(panel.session, gain, offset);
  ca::ConnectedInputs inputs;
  for (int input = 0; input < inputCount; ++input) {
    inputs.measurementNames[input] = report.measurementName[input];
    // After a failed load no input counts as present, whatever the report says.
    inputs.present[input] = report.loaded && report.present[input];
    panel.liveLabel[input] = modacq_client::measurementNameOf(report.storedLabel[input]);
  }
  // Only when no input was chosen before this load does the first entry get selected below; an
  // input that just went missing is not replaced silently.
  const int before = panel.session.input;
  ca::sessionLoaded(panel.session, inputs, report.loaded);
  // Only a load that follows a write or undo is checked against what was written.
  if (report.afterWrite) ca::driverReloaded(panel.session, reloadCheckOf(report, c.language));
  HWND combo = item(c, idAssistantInput);
  SendMessageW(combo, CB_RESETCONTENT, 0, 0);
  for (int input = 0; input < inputCount; ++input) {
    if (!inputs.present[input]) continue;
    // Each entry is the input's number, two spaces, then its label. Only present inputs are
    // listed, so an entry's position is not its input; the item data carries the input.
    const std::wstring entry = std::to_wstring(input) + L"  " +
                               utf16FromWindows1252(report.liveLabel[input]);
    const LRESULT at = SendMessageW(combo, CB_ADDSTRING, 0, reinterpret_cast<LPARAM>(entry.c_str()));
    SendMessageW(combo, CB_SETITEMDATA, at, input);
    if (input == panel.session.input) SendMessageW(combo, CB_SETCURSEL, at, 0);
  }
  if (panel.session.input < 0 && SendMessageW(combo, CB_GETCOUNT, 0, 0) > 0 && before < 0) {
    SendMessageW(combo, CB_SETCURSEL, 0, 0);
    // chooseInput ends in showOutcome, so returning here avoids showing the outcome twice.
    chooseInput(c, selectedInput(c));
    return;
  }
  showOutcome(c);
}

void assistantRound(const AssistantContext& c, const RoundReport& round) {
  if (round.generation != panel.generation) return;
  const int input = panel.session.input;
  // No input chosen, or this round did not read it: nothing to add.
  if (input < 0 || !round.read[input]) return;
  ca::addReading(panel.session, round.raw[input]);
  showSteadiness(c);
}

namespace {

// A write or undo refused to this account: the same request offered to the program run as
// administrator, where that program is one standard accounts cannot change.
void offerElevation(const AssistantContext& c, const ca::FileJob& job) {
  const ca::SessionOutcome& o = panel.session.outcome;
  // Only a write or undo refused for access leads to an offer; every other outcome leaves the
  // panel as it was.
  if ((o.event != ca::SessionEvent::WriteFailed && o.event != ca::SessionEvent::UndoFailed) ||
      o.write.store.error.kind != ca::FileErrorKind::AccessDenied) {
    return;
  }
  panel.denied = true;
  panel.deniedUndo = job.kind == ca::FileJob::Undo;
  // Set even when nothing is offered, so the advice that showOutcome adds can name that button's
  // action.
  setText(c, idAssistantElevate,
          std::wstring(text(c, panel.deniedUndo ? Text::assistantSaysUndoElevationOffer
                                                : Text::assistantSaysElevationOffer)));
  // Without a protected program folder, the account hears why there is no button, but none is
  // armed.
  if (!panel.elevationOffered) return;
  // The button armed and the sentence that advises it, together.
  ca::offerElevation(panel.session);
  panel.deniedFolder = job.folder;
  panel.deniedJob = job;
}

}  // namespace

bool assistantFileJobDone(const AssistantContext& c, const FileJobDone& done) {
  ca::CalibrationSession& s = panel.session;
  // An elevated run reports through the session's elevation step; an ordinary job goes through the
  // session first, then may lead to an offer of elevation.
  if (done.elevated) {
    ca::elevationEnded(s, done.job, done.run);
  } else {
    ca::fileJobDone(s, done.job, done.result);
    offerElevation(c, done.job);
  }
  showOutcome(c);
  // The session asks for the driver to be loaded again from the job's folder. reloadInput is the
  // input to read once it is loaded.
  if (s.awaitingReload) {
    // As a host started in that folder: unload, change to the folder, load, read the input.
    const std::wstring folder = utf16FromUtf8(done.job.folder);
    reloadFrom(*c.reader, folder, s.reloadInput);
  }
  // Every finished file job belongs to the assistant.
  return true;
}

bool assistantCommand(const AssistantContext& c, int id, int code) {
  switch (id) {
    case idAssistantInput:
      if (code == CBN_SELCHANGE) chooseInput(c, selectedInput(c));
      return true;
    case idAssistantTake1:
    case idAssistantTake2:
      if (code == BN_CLICKED) takePoint(c, id == idAssistantTake1 ? 1 : 2);
      return true;
    case idAssistantPreview:
    // Enter sends IDOK with no BN_CLICKED code, so this case runs a preview whatever the code is.
    case IDOK:  // Enter: the default button
      calibrationJob(c, ca::FileJob::Preview);
      return true;
    case idAssistantWrite:
      if (code == BN_CLICKED) calibrationJob(c, ca::FileJob::Write);
      return true;
    case idAssistantUndo:
      if (code == BN_CLICKED) start(c, ca::prepareUndoJob(panel.session), false);
      return true;
    case idAssistantElevate:
      // No prepare step runs here, so the panel itself marks the session busy and working on the
      // refused folder. start then clears deniedFolder, which disables the button until the next
      // refusal.
      if (code == BN_CLICKED && !panel.deniedFolder.empty() && ca::canStartFileJob(panel.session)) {
        panel.session.busy = true;
        panel.session.outcome = {};
        panel.session.outcome.event = ca::SessionEvent::Working;
        panel.session.outcome.folder = panel.deniedFolder;
        const ca::FileJob job = panel.deniedJob;
        start(c, job, true);
      }
      return true;
    case idAssistantSetAside:
      if (code == BN_CLICKED) start(c, ca::prepareSetAsideJob(panel.session), false);
      return true;
    default:
      return false;
  }
}

HBRUSH assistantControlColour(const AssistantContext&, HWND control, HDC dc) {
  // Null lets the window paint every other control in its usual way.
  if (GetDlgCtrlID(control) != idAssistantOutcome) return nullptr;
  SetTextColor(dc, panel.failure ? RGB(192, 0, 0) : GetSysColor(COLOR_WINDOWTEXT));
  // The background matches the button face that the group box is drawn on.
  SetBkColor(dc, GetSysColor(COLOR_BTNFACE));
  return GetSysColorBrush(COLOR_BTNFACE);
}

bool assistantBusy() { return panel.session.busy; }

bool assistantShowsFailure() { return panel.failure; }

// The same button that createAssistant made the default push button.
int assistantDefaultButton() { return idAssistantPreview; }

}  // namespace modacq_view
