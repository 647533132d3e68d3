// The calibration assistant in the window, on the assistant library: one input at a time, two
// reference points taken when the raw reading is steady (or a reset to the defaults), the gain
// and offset, the lines the file gets and the proof before writing, the write, and the driver
// loaded again from the folder to show what it now gives.
#include "viewer/assistant_panel_win32.h"

#include <algorithm>
#include <string>
#include <vector>

#include "assistant/calibration_assistant.h"
#include "probe/driver_client.h"
#include "viewer/reading_history.h"
#include "viewer/view_format.h"
#include "viewer/view_ids.h"

namespace modacq_view {

namespace {

namespace ca = modacq_assistant;

// Raw counts: what a sensor held still in its reference wanders by at most.
constexpr ca::SteadinessRule steadinessRule{10, 50};

struct AssistantState {
  int input = -1;
  std::vector<double> recent;  // the input's last raw readings, oldest first
  ca::Steadiness steadiness;
  bool taken[2] = {};
  ca::ReferencePoint points[2];
  bool haveResult = false;
  ca::TwoPointResult result;
  ca::ConnectedInputs inputs;
  bool loaded = false;
  int generation = 0;
  bool awaitingProof = false;  // written and loaded again: the next round is the driver's proof
  int writtenInput = -1;
  std::wstring report;
};

AssistantState assistant;

std::wstring_view text(const AssistantContext& c, Text id) { return textOf(id, c.language); }

HWND item(const AssistantContext& c, int id) { return GetDlgItem(c.window, id); }

HWND make(const AssistantContext& c, const wchar_t* className, std::wstring_view label, DWORD style,
          int id, DWORD extendedStyle = 0) {
  HWND made = CreateWindowExW(extendedStyle, className, std::wstring(label).c_str(),
                              WS_CHILD | WS_VISIBLE | style, 0, 0, 10, 10, c.window,
                              reinterpret_cast<HMENU>(static_cast<INT_PTR>(id)),
                              GetModuleHandleW(nullptr), nullptr);
  SendMessageW(made, WM_SETFONT, reinterpret_cast<WPARAM>(c.font), FALSE);
  return made;
}

std::wstring windowText(const AssistantContext& c, int id) {
  HWND control = item(c, id);
  const int length = GetWindowTextLengthW(control);
  std::wstring value(static_cast<std::size_t>(length) + 1, L'\0');
  GetWindowTextW(control, value.data(), length + 1);
  value.resize(static_cast<std::size_t>(length));
  return value;
}

std::string utf8Of(const std::wstring& wide) { return modacq_client::utf8FromUtf16(wide); }

std::wstring utf16OfUtf8(const std::string& utf8) {
  if (utf8.empty()) return {};
  const int length = MultiByteToWideChar(CP_UTF8, 0, utf8.data(), static_cast<int>(utf8.size()), nullptr, 0);
  std::wstring wide(static_cast<std::size_t>(length), L'\0');
  MultiByteToWideChar(CP_UTF8, 0, utf8.data(), static_cast<int>(utf8.size()), wide.data(), length);
  return wide;
}

std::wstring inputList(const std::vector<int>& inputs) {
  std::wstring list;
  for (const int input : inputs) list += (list.empty() ? L"" : L", ") + std::to_wstring(input);
  return list;
}

void say(const AssistantContext& c, const std::wstring& line) {
  assistant.report += line + L"\r\n";
  SetWindowTextW(item(c, idAssistantReport), assistant.report.c_str());
}

void clearReport(const AssistantContext& c) {
  assistant.report.clear();
  SetWindowTextW(item(c, idAssistantReport), L"");
}

void showPoint(const AssistantContext& c, int which) {
  const std::wstring number = std::to_wstring(which + 1);
  SetWindowTextW(item(c, which == 0 ? idAssistantPoint1 : idAssistantPoint2),
                 assistant.taken[which]
                     ? filledIn(text(c, Text::AssistantPointTaken),
                                {number, numberText(assistant.points[which].raw),
                                 numberText(assistant.points[which].value)}).c_str()
                     : filledIn(text(c, Text::AssistantPointNotTaken), {number}).c_str());
}

void showSteadiness(const AssistantContext& c) {
  const ca::Steadiness& s = assistant.steadiness;
  std::wstring line;
  if (s.count == 0) {
    line = text(c, Text::AssistantNoReadings);
  } else if (s.steady) {
    line = filledIn(text(c, Text::AssistantSteady),
                    {numberText(s.spread), std::to_wstring(s.count), numberText(s.mean)});
  } else {
    line = filledIn(text(c, Text::AssistantNotSteady),
                    {numberText(s.spread), std::to_wstring(s.count),
                     numberText(steadinessRule.maxSpread), std::to_wstring(steadinessRule.readings)});
  }
  SetWindowTextW(item(c, idAssistantSteadiness), line.c_str());
  EnableWindow(item(c, idAssistantTake1), s.steady);
  EnableWindow(item(c, idAssistantTake2), s.steady);
}

void forgetPoints(const AssistantContext& c) {
  assistant.recent.clear();
  assistant.steadiness = {};
  assistant.taken[0] = assistant.taken[1] = false;
  assistant.haveResult = false;
  showPoint(c, 0);
  showPoint(c, 1);
  showSteadiness(c);
  SetWindowTextW(item(c, idAssistantGainOffset), L"");
}

int selectedInput(const AssistantContext& c) {
  HWND combo = item(c, idAssistantInput);
  const LRESULT selected = SendMessageW(combo, CB_GETCURSEL, 0, 0);
  return selected == CB_ERR ? -1 : static_cast<int>(SendMessageW(combo, CB_GETITEMDATA, selected, 0));
}

void takePoint(const AssistantContext& c, int which) {
  double value = 0;
  if (!typedNumber(windowText(c, which == 0 ? idAssistantValue1 : idAssistantValue2), value)) {
    say(c, std::wstring(text(c, Text::AssistantTypeValue)));
    SetFocus(item(c, which == 0 ? idAssistantValue1 : idAssistantValue2));
    return;
  }
  if (!assistant.steadiness.steady) return;
  assistant.points[which] = {assistant.steadiness.mean, value};
  assistant.taken[which] = true;
  showPoint(c, which);
  if (!assistant.taken[0] || !assistant.taken[1]) return;
  assistant.result = ca::gainAndOffset(assistant.points[0], assistant.points[1]);
  assistant.haveResult = assistant.result.fault == ca::TwoPointFault::None;
  std::wstring line;
  switch (assistant.result.fault) {
    case ca::TwoPointFault::None:
      line = filledIn(text(c, Text::AssistantGainOffset),
                      {numberText(assistant.result.gain), numberText(assistant.result.offset)});
      break;
    case ca::TwoPointFault::RawTooClose:
      line = text(c, Text::AssistantRawTooClose);
      break;
    case ca::TwoPointFault::NotFinite:
      line = text(c, Text::AssistantNotFinite);
      break;
  }
  SetWindowTextW(item(c, idAssistantGainOffset), line.c_str());
}

std::wstring planFaultText(const AssistantContext& c, const ca::CalibrationPlan& plan, int input) {
  switch (plan.fault) {
    case ca::PlanFault::None:
      return {};
    case ca::PlanFault::InputAbsent:
      return std::wstring(text(c, Text::AssistantInputAbsent));
    case ca::PlanFault::SameNameElsewhere:
      return filledIn(text(c, Text::AssistantSharedName),
                      {inputList(plan.sharedWith), std::to_wstring(input)});
    case ca::PlanFault::LabelCannotBeWritten:
      return std::wstring(text(c, Text::AssistantLabelCannotBeWritten));
    case ca::PlanFault::NotFinite:
      return std::wstring(text(c, Text::AssistantPlanNotFinite));
  }
  return {};
}

std::wstring writeFaultText(const AssistantContext& c, const ca::WriteResult& result) {
  const std::wstring why = utf16OfUtf8(result.systemMessage);
  switch (result.fault) {
    case ca::WriteFault::None:
      return {};
    case ca::WriteFault::CannotReadOld:
      return filledIn(text(c, Text::AssistantCannotReadOld), {why});
    case ca::WriteFault::CannotWriteNew:
      return filledIn(text(c, Text::AssistantCannotWriteNew), {why});
    case ca::WriteFault::CannotKeepCopy:
      return filledIn(text(c, Text::AssistantCannotKeepCopy), {why});
    case ca::WriteFault::CannotReplace:
      return filledIn(text(c, Text::AssistantCannotReplace), {why});
  }
  return {};
}

// The plan and its proof, said in the report; with write, the file written when both hold.
void planAndMaybeWrite(const AssistantContext& c, bool write) {
  clearReport(c);
  const int input = selectedInput(c);
  if (input < 0 || !assistant.loaded) {
    say(c, std::wstring(text(c, Text::AssistantInputAbsent)));
    return;
  }
  ca::CalibrationRequest request;
  request.input = input;
  request.resetToDefaults = SendMessageW(item(c, idAssistantReset), BM_GETCHECK, 0, 0) == BST_CHECKED;
  if (!request.resetToDefaults) {
    if (!assistant.haveResult) {
      for (int which = 0; which < 2; ++which) {
        if (!assistant.taken[which]) showPoint(c, which);
      }
      say(c, filledIn(text(c, Text::AssistantPointNotTaken),
                      {assistant.taken[0] ? L"2" : L"1"}));
      return;
    }
    request.gain = assistant.result.gain;
    request.offset = assistant.result.offset;
    if (!windows1252FromUtf16(windowText(c, idAssistantLabel), request.label)) {
      say(c, std::wstring(text(c, Text::AssistantLabelCannotBeWritten)));
      return;
    }
  }
  const std::wstring folder = windowText(c, idAssistantFolder);
  std::string old;
  ca::WriteResult readResult;
  if (!ca::readCalibrationFile(utf8Of(folder), old, readResult)) {
    say(c, writeFaultText(c, readResult));
    return;
  }
  const ca::CalibrationPlan plan = ca::planCalibration(old, assistant.inputs, request);
  if (plan.fault != ca::PlanFault::None) {
    say(c, planFaultText(c, plan, input));
    return;
  }
  if (!plan.sharedWith.empty()) {
    say(c, filledIn(text(c, Text::AssistantSharedName),
                    {inputList(plan.sharedWith), std::to_wstring(input)}));
    return;
  }
  say(c, std::wstring(text(c, Text::AssistantLinesAdded)));
  for (const std::string& line : plan.addedLines) say(c, L"    " + utf16FromWindows1252Bytes(line));
  const std::vector<int> disproved = ca::inputsDisproved(old, plan.newText, assistant.inputs, request);
  if (!disproved.empty()) {
    say(c, filledIn(text(c, Text::AssistantDisproved), {inputList(disproved)}));
    return;
  }
  say(c, filledIn(text(c, Text::AssistantProved), {std::to_wstring(input)}));
  if (!write) return;
  const ca::WriteResult written = ca::writeCalibrationFile(utf8Of(folder), plan.newText);
  if (written.fault != ca::WriteFault::None) {
    say(c, writeFaultText(c, written));
    say(c, std::wstring(text(c, Text::AssistantOldFileKept)));
    return;
  }
  say(c, filledIn(text(c, Text::AssistantWritten), {folder}));
  // As a host started in that folder: unload, change to the folder, load; the next round shows
  // what the driver now gives.
  assistant.awaitingProof = true;
  assistant.writtenInput = input;
  reloadFrom(*c.reader, folder);
}

}  // namespace

void createAssistant(const AssistantContext& c) {
  make(c, L"BUTTON", text(c, Text::AssistantCaption), BS_GROUPBOX, idAssistantCaption);
  make(c, L"STATIC", text(c, Text::AssistantInput), 0, idAssistantInputCaption);
  make(c, L"COMBOBOX", L"", CBS_DROPDOWNLIST | WS_VSCROLL | WS_TABSTOP | WS_GROUP, idAssistantInput);
  make(c, L"STATIC", text(c, Text::AssistantFolder), 0, idAssistantFolderCaption);
  wchar_t current[MAX_PATH * 2] = {};
  GetCurrentDirectoryW(MAX_PATH * 2, current);
  make(c, L"EDIT", current, ES_AUTOHSCROLL | WS_TABSTOP, idAssistantFolder, WS_EX_CLIENTEDGE);
  make(c, L"STATIC", text(c, Text::AssistantReference1), 0, idAssistantValue1Caption);
  make(c, L"EDIT", L"", ES_AUTOHSCROLL | WS_TABSTOP, idAssistantValue1, WS_EX_CLIENTEDGE);
  make(c, L"BUTTON", text(c, Text::AssistantTake1), BS_PUSHBUTTON | WS_TABSTOP | WS_DISABLED, idAssistantTake1);
  make(c, L"STATIC", L"", SS_NOPREFIX, idAssistantPoint1);
  make(c, L"STATIC", text(c, Text::AssistantReference2), 0, idAssistantValue2Caption);
  make(c, L"EDIT", L"", ES_AUTOHSCROLL | WS_TABSTOP, idAssistantValue2, WS_EX_CLIENTEDGE);
  make(c, L"BUTTON", text(c, Text::AssistantTake2), BS_PUSHBUTTON | WS_TABSTOP | WS_DISABLED, idAssistantTake2);
  make(c, L"STATIC", L"", SS_NOPREFIX, idAssistantPoint2);
  make(c, L"STATIC", L"", SS_NOPREFIX, idAssistantSteadiness);
  make(c, L"STATIC", L"", SS_NOPREFIX, idAssistantGainOffset);
  make(c, L"STATIC", text(c, Text::AssistantLabel), 0, idAssistantLabelCaption);
  make(c, L"EDIT", L"", ES_AUTOHSCROLL | WS_TABSTOP, idAssistantLabel, WS_EX_CLIENTEDGE);
  make(c, L"BUTTON", text(c, Text::AssistantReset), BS_AUTOCHECKBOX | WS_TABSTOP, idAssistantReset);
  make(c, L"BUTTON", text(c, Text::AssistantPreview), BS_DEFPUSHBUTTON | WS_TABSTOP, idAssistantPreview);
  make(c, L"BUTTON", text(c, Text::AssistantWrite), BS_PUSHBUTTON | WS_TABSTOP, idAssistantWrite);
  make(c, L"EDIT", L"", ES_MULTILINE | ES_READONLY | ES_AUTOVSCROLL | WS_VSCROLL | WS_TABSTOP,
       idAssistantReport, WS_EX_CLIENTEDGE);
  forgetPoints(c);
}

int assistantMinimumHeight(const AssistantContext& c) { return 10 * c.line; }

void layoutAssistant(const AssistantContext& c, const RECT& area) {
  const int pad = MulDiv(10, c.dpi, 96), gap = MulDiv(6, c.dpi, 96), line = c.line;
  const int width = area.right - area.left;
  auto place = [&](int id, int x, int y, int w, int h) { MoveWindow(item(c, id), x, y, w, h, TRUE); };
  place(idAssistantCaption, area.left, area.top, width, area.bottom - area.top);
  const int left = area.left + pad, right = area.right - pad;
  const int caption = MulDiv(200, c.dpi, 96), field = MulDiv(120, c.dpi, 96);
  const int button = MulDiv(150, c.dpi, 96), control = line - MulDiv(3, c.dpi, 96);
  int y = area.top + line;
  place(idAssistantInputCaption, left, y + gap / 2, MulDiv(80, c.dpi, 96), control);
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
  place(idAssistantSteadiness, left, y, right - left, control);
  y += line;
  place(idAssistantGainOffset, left, y, right - left, control);
  y += line;
  place(idAssistantLabelCaption, left, y + gap / 2, caption, control);
  place(idAssistantLabel, left + caption, y, MulDiv(200, c.dpi, 96), control);
  const int resetX = left + caption + MulDiv(200, c.dpi, 96) + 2 * gap;
  place(idAssistantReset, resetX, y, std::max(0, right - resetX), control);
  y += line + gap;
  place(idAssistantPreview, left, y, button, control + gap);
  place(idAssistantWrite, left + button + gap, y, button + MulDiv(40, c.dpi, 96), control + gap);
  y += line + 2 * gap;
  place(idAssistantReport, left, y, right - left, std::max<int>(line, area.bottom - pad - y));
}

void assistantLoaded(const AssistantContext& c, const LoadReport& report) {
  assistant.loaded = report.loaded;
  assistant.generation = report.generation;
  for (int input = 0; input < inputCount; ++input) {
    assistant.inputs.measurementNames[input] = report.measurementName[input];
    assistant.inputs.present[input] = report.loaded && report.present[input];
  }
  HWND combo = item(c, idAssistantInput);
  const int keep = selectedInput(c);
  SendMessageW(combo, CB_RESETCONTENT, 0, 0);
  for (int input = 0; input < inputCount; ++input) {
    if (!assistant.inputs.present[input]) continue;
    const std::wstring entry = std::to_wstring(input) + L"  " +
                               modacq_client::utf16FromWindows1252(report.liveLabel[input]);
    const LRESULT at = SendMessageW(combo, CB_ADDSTRING, 0, reinterpret_cast<LPARAM>(entry.c_str()));
    SendMessageW(combo, CB_SETITEMDATA, at, input);
    if (input == keep || (keep < 0 && SendMessageW(combo, CB_GETCURSEL, 0, 0) == CB_ERR)) {
      SendMessageW(combo, CB_SETCURSEL, at, 0);
    }
  }
  if (selectedInput(c) != assistant.input) {
    assistant.input = selectedInput(c);
    forgetPoints(c);
  } else {
    assistant.recent.clear();  // readings of the driver loaded before do not count
  }
}

void assistantRound(const AssistantContext& c, const RoundReport& round) {
  if (round.generation != assistant.generation) return;
  const int input = assistant.input;
  if (assistant.awaitingProof && assistant.writtenInput >= 0 && round.read[assistant.writtenInput]) {
    const int written = assistant.writtenInput;
    say(c, filledIn(text(c, Text::AssistantDriverNowGives),
                    {std::to_wstring(written),
                     L"\"" + modacq_client::utf16FromWindows1252(round.storedLabel[written]) + L"\"",
                     numberText(round.calibrated[written])}));
    say(c, std::wstring(text(c, Text::AssistantReminder)));
    assistant.awaitingProof = false;
  }
  if (input < 0 || !round.read[input]) return;
  keepRecent(assistant.recent, round.raw[input], steadinessRule.readings);
  assistant.steadiness = ca::steadinessOf(assistant.recent, steadinessRule);
  showSteadiness(c);
}

bool assistantCommand(const AssistantContext& c, int id, int code) {
  switch (id) {
    case idAssistantInput:
      if (code == CBN_SELCHANGE) {
        assistant.input = selectedInput(c);
        forgetPoints(c);
      }
      return true;
    case idAssistantTake1:
    case idAssistantTake2:
      if (code == BN_CLICKED) takePoint(c, id == idAssistantTake1 ? 0 : 1);
      return true;
    case idAssistantPreview:
    case IDOK:  // Enter: the default button
      planAndMaybeWrite(c, false);
      return true;
    case idAssistantWrite:
      if (code == BN_CLICKED) planAndMaybeWrite(c, true);
      return true;
    default:
      return false;
  }
}

int assistantDefaultButton() { return idAssistantPreview; }

}  // namespace modacq_view
