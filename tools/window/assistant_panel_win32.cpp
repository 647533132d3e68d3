// The calibration assistant's controls, bound to the panel's state: made once, then at each
// click, load, round and finished file job the state changes (assistant_panel_state.h) and the
// controls show what it says. The file work runs on the worker (file_worker_win32.cpp).
#include "tools/window/assistant_panel_win32.h"

#include <string>

#include "tools/assistant/virtual_store.h"
#include "tools/client/system/current_folder_win32.h"
#include "tools/client/binding/driver_client.h"
#include "tools/window/accessibility_win32.h"
#include "tools/window/assistant_folder_win32.h"
#include "tools/window/child_control_win32.h"
#include "tools/window/elevated_folder_win32.h"
#include "tools/view/view_format.h"
#include "tools/view/view_ids.h"

namespace modacq_view {

namespace {

namespace ca = modacq_assistant;

// Captions are fixed texts looked up in the frame's language at the moment of the call.
std::wstring_view text(const AssistantContext& c, Text id) { return textOf(id, c.frame.language); }

HWND item(const AssistantContext& c, int id) { return GetDlgItem(c.frame.window, id); }

// Every control is made in the frame's font, the same font the layout measures text with.
HWND make(const AssistantContext& c, const wchar_t* className, std::wstring_view label, DWORD style,
          int id, DWORD extendedStyle = 0) {
  return makeChildControl(c.frame.window, c.frame.font, className, label, style, id, extendedStyle);
}

std::wstring controlText(const AssistantContext& c, int id) { return textOfControl(item(c, id)); }

void setText(const AssistantContext& c, int id, const std::wstring& value) {
  SetWindowTextW(item(c, id), value.c_str());
}

// Every line as the state says it, and the controls it allows.
void show(AssistantContext& c) {
  // The view is derived anew from the panel state and the language, so this function only copies
  // it into the controls.
  const AssistantPanelView view = assistantPanelView(c.panel, c.frame.language);
  // This is kept in the state so that assistantControlColour, at WM_CTLCOLORSTATIC, can colour the
  // outcome without deriving the view again.
  c.panel.showsFailure = view.failure;
  // The comparison runs before the text is set, so that the screen reader is told only of a real
  // change and not of every refresh.
  const bool outcomeChanged = controlText(c, idAssistantOutcome) != view.outcome;
  setText(c, idAssistantOutcome, view.outcome);
  if (outcomeChanged) announceChange(item(c, idAssistantOutcome));
  setText(c, idAssistantReport, view.details);
  setText(c, idAssistantVirtual, view.virtualCopy);
  // The repaint makes the colour follow showsFailure even when the outcome's text stays the same.
  InvalidateRect(item(c, idAssistantOutcome), nullptr, TRUE);
  setText(c, idAssistantPoint1, view.point[0]);
  setText(c, idAssistantPoint2, view.point[1]);
  setText(c, idAssistantSteadiness, view.steadiness);
  setText(c, idAssistantGainOffset, view.fit);
  setText(c, idAssistantElevate, view.elevateButton);
  // While view.idle is false, the choices that shape the next job are greyed out.
  for (const int id : {idAssistantPreview, idAssistantWrite, idAssistantInput, idAssistantFolder}) {
    EnableWindow(item(c, id), view.idle);
  }
  EnableWindow(item(c, idAssistantUndo), view.undo);
  EnableWindow(item(c, idAssistantElevate), view.elevate);
  EnableWindow(item(c, idAssistantSetAside), view.setAside);
}

// With no job, this only refreshes. The state is told a job is starting before the worker is
// asked, and fileJobNotStarted undoes that if the worker does not take it, so the panel does not
// wait on a job that never began.
void start(AssistantContext& c, const std::optional<ca::FileJob>& job, bool elevated) {
  if (job) {
    fileJobStarting(c.panel, *job);
    if (!startFileJob(c.worker, c.frame.window, *job, elevated, c.frame.language)) {
      fileJobNotStarted(c.panel);
    }
  }
  show(c);
}

void calibrationJob(AssistantContext& c, ca::FileJob::Kind kind) {
  TypedCalibration typed;
  // The folder is read from the edit box and made absolute here, once; absolute, folder and
  // folderAsTyped all come from that one call.
  typed.absolute = absoluteFolder(controlText(c, idAssistantFolder), typed.folder, typed.folderAsTyped);
  typed.reset = SendMessageW(item(c, idAssistantReset), BM_GETCHECK, 0, 0) == BST_CHECKED;
  std::string label;
  // typed.label is set only when the label converts to Windows-1252.
  if (windows1252FromUtf16(controlText(c, idAssistantLabel), label)) typed.label = label;
  typed.localAppData = localAppData();
  typed.protectedFolders = ca::protectedFolders();
  // Calibration jobs are started unelevated; in this file only the elevate button starts an
  // elevated job.
  start(c, calibrationJobOf(c.panel, kind, typed), false);
}

void takePoint(AssistantContext& c, int point) {
  const int field = point == 1 ? idAssistantValue1 : idAssistantValue2;
  double value = 0;
  const bool typed = typedNumber(controlText(c, field), value);
  // A value that is missing or not a number is passed as nullopt, and focus returns to its field
  // so the user can type one.
  ca::takePoint(c.panel.session, point, typed ? std::optional<double>(value) : std::nullopt);
  if (!typed) SetFocus(item(c, field));
  show(c);
}

int selectedInput(const AssistantContext& c) {
  HWND combo = item(c, idAssistantInput);
  const LRESULT selected = SendMessageW(combo, CB_GETCURSEL, 0, 0);
  // Returns -1 when nothing is selected; otherwise it returns the input number kept as the entry's
  // item data, not the entry's position in the list.
  return selected == CB_ERR ? -1 : static_cast<int>(SendMessageW(combo, CB_GETITEMDATA, selected, 0));
}

// Another input: the typed values and the reset cleared, its own label offered.
void chooseInput(AssistantContext& c, int input) {
  // The state gives the new input's label in Windows-1252, and it is shown converted to UTF-16.
  const std::string label = assistantInputChosen(c.panel, input);
  for (const int id : {idAssistantValue1, idAssistantValue2}) setText(c, id, L"");
  SendMessageW(item(c, idAssistantReset), BM_SETCHECK, BST_UNCHECKED, 0);
  setText(c, idAssistantLabel, utf16FromWindows1252(label));
  show(c);
}

}  // namespace

// Controls are made one after another, which also sets their tab order. Creation ends by telling
// the state whether the program folder is protected, then showing the first view.
void createAssistant(AssistantContext& c) {
  make(c, L"BUTTON", text(c, Text::assistantCaption), BS_GROUPBOX, idAssistantCaption);
  make(c, L"STATIC", text(c, Text::assistantInput), 0, idAssistantInputCaption);
  make(c, L"COMBOBOX", L"", CBS_DROPDOWNLIST | WS_VSCROLL | WS_TABSTOP | WS_GROUP, idAssistantInput);
  make(c, L"STATIC", text(c, Text::assistantFolder), 0, idAssistantFolderCaption);
  // The folder box starts at the process's current folder.
  make(c, L"EDIT", modacq_client::currentFolder(), ES_AUTOHSCROLL | WS_TABSTOP, idAssistantFolder,
       WS_EX_CLIENTEDGE);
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
  // This style agrees with assistantDefaultButton; Enter arrives as IDOK, which assistantCommand
  // treats as Preview.
  make(c, L"BUTTON", text(c, Text::assistantPreview), BS_DEFPUSHBUTTON | WS_TABSTOP, idAssistantPreview);
  make(c, L"BUTTON", text(c, Text::assistantWrite), BS_PUSHBUTTON | WS_TABSTOP, idAssistantWrite);
  // Undo, elevate and set-aside start disabled until show enables them from the view.
  make(c, L"BUTTON", text(c, Text::assistantUndo), BS_PUSHBUTTON | WS_TABSTOP | WS_DISABLED, idAssistantUndo);
  make(c, L"BUTTON", text(c, Text::assistantSaysElevationOffer), BS_PUSHBUTTON | WS_TABSTOP | WS_DISABLED,
       idAssistantElevate);
  make(c, L"STATIC", L"", SS_NOPREFIX, idAssistantOutcome);
  make(c, L"EDIT", L"", ES_MULTILINE | ES_READONLY | ES_AUTOVSCROLL | WS_VSCROLL | WS_TABSTOP,
       idAssistantReport, WS_EX_CLIENTEDGE);
  make(c, L"STATIC", L"", SS_NOPREFIX, idAssistantVirtual);
  make(c, L"BUTTON", text(c, Text::assistantSetAside), BS_PUSHBUTTON | WS_TABSTOP | WS_DISABLED,
       idAssistantSetAside);
  assistantPanelCreated(c.panel, programFolderProtected(modacq_client::programFolder()));
  show(c);
}

void assistantLoaded(AssistantContext& c, const LoadReport& report,
                     const CalibrationInForce& calibration) {
  // The state chooses the entries and the selected one, and the combo box is rebuilt from them
  // from scratch.
  const InputChoices list = assistantLoaded(c.panel, report, calibration, c.frame.language);
  HWND combo = item(c, idAssistantInput);
  SendMessageW(combo, CB_RESETCONTENT, 0, 0);
  for (const InputChoice& choice : list.choices) {
    const LRESULT at =
        SendMessageW(combo, CB_ADDSTRING, 0, reinterpret_cast<LPARAM>(choice.entry.c_str()));
    SendMessageW(combo, CB_SETITEMDATA, at, choice.input);
    // The entry is selected as it is added; CB_SETCURSEL sends no CBN_SELCHANGE, so the typed
    // values stay.
    if (choice.input == list.selected) SendMessageW(combo, CB_SETCURSEL, at, 0);
  }
  // The first entry is treated as chosen by hand, which clears the typed values. chooseInput
  // already calls show, hence the early return.
  if (list.chooseFirst) {
    SendMessageW(combo, CB_SETCURSEL, 0, 0);
    chooseInput(c, selectedInput(c));
    return;
  }
  show(c);
}

void assistantRound(AssistantContext& c, const RoundReport& round) {
  // Only a round the state accepts rewrites the steadiness line; the other controls are left as
  // they are between rounds.
  if (assistantRoundTaken(c.panel, round)) {
    setText(c, idAssistantSteadiness, assistantSteadinessLine(c.panel, c.frame.language));
  }
}

bool assistantFileJobDone(AssistantContext& c, const FileJobDone& done) {
  // The ended job updates the state first; a returned folder means the driver is to be loaded
  // again from it.
  const std::optional<std::string> reload =
      assistantFileJobEnded(c.panel, done.job, done.elevated, done.result, done.run);
  show(c);
  // As a host started in that folder: unload, change to the folder, load, read the input.
  if (reload) reloadFrom(*c.reader, utf16FromUtf8(*reload), c.panel.session.reloadInput);
  return true;
}

// Returns true for each of the assistant's ids even when the notification code is ignored, and
// false only for other ids.
bool assistantCommand(AssistantContext& c, int id, int code) {
  switch (id) {
    case idAssistantInput:
      if (code == CBN_SELCHANGE) chooseInput(c, selectedInput(c));
      return true;
    case idAssistantTake1:
    case idAssistantTake2:
      if (code == BN_CLICKED) takePoint(c, id == idAssistantTake1 ? 1 : 2);
      return true;
    case idAssistantPreview:
    // No code is checked here, so both IDOK and the Preview button's commands build a preview.
    case IDOK:  // Enter: the default button
      calibrationJob(c, ca::FileJob::Preview);
      return true;
    case idAssistantWrite:
      if (code == BN_CLICKED) calibrationJob(c, ca::FileJob::Write);
      return true;
    case idAssistantUndo:
      if (code == BN_CLICKED) start(c, ca::prepareUndoJob(c.panel.session), false);
      return true;
    case idAssistantElevate:
      if (code == BN_CLICKED) {
        // When no elevated job is given, nothing starts and the view is not refreshed.
        const std::optional<ca::FileJob> job = elevatedJobOf(c.panel);
        if (job) start(c, job, true);
      }
      return true;
    case idAssistantSetAside:
      if (code == BN_CLICKED) start(c, ca::prepareSetAsideJob(c.panel.session), false);
      return true;
    default:
      return false;
  }
}

HBRUSH assistantControlColour(const AssistantContext& c, HWND control, HDC dc, COLORREF failure) {
  // Only the outcome line gets a colour; a null brush leaves every other static to the caller.
  if (GetDlgCtrlID(control) != idAssistantOutcome) return nullptr;
  SetTextColor(dc, c.panel.showsFailure ? failure : GetSysColor(COLOR_WINDOWTEXT));
  // The text background and the returned brush both use the button face colour.
  SetBkColor(dc, GetSysColor(COLOR_BTNFACE));
  return GetSysColorBrush(COLOR_BTNFACE);
}

// This matches the BS_DEFPUSHBUTTON given to Preview in createAssistant.
int assistantDefaultButton() { return idAssistantPreview; }

}  // namespace modacq_view
