// The window as a screen reader reads it, through oleacc from another process: each control's
// name and role, the table's cells with their row and column headings and their readings, the
// plot's text alternative, and the assistant's outcome line announced when it changes.
#include <oleacc.h>

#include <string>
#include <vector>

#include "tests/view/view_checks.h"
#include "tests/view/view_harness.h"
#include "tools/view/accessible_texts.h"
#include "tools/view/assistant_layout.h"

namespace view_test {
namespace {

constexpr DWORD liveRegionChanged = 0x8019;

// What a screen reader gets of a control: its name, role and value; `read` false when oleacc
// gave no object.
struct Read {
  bool read = false;
  std::wstring name, value;
  long role = 0;
};

std::wstring taken(BSTR text) {
  std::wstring kept = text == nullptr ? L"" : std::wstring(text, SysStringLen(text));
  SysFreeString(text);
  return kept;
}

Read readAccessible(HWND control) {
  Read got;
  IAccessible* object = nullptr;
  if (control == nullptr || FAILED(AccessibleObjectFromWindow(control, static_cast<DWORD>(OBJID_CLIENT), IID_IAccessible,
                                                              reinterpret_cast<void**>(&object)))) {
    return got;
  }
  got.read = true;
  VARIANT self;
  VariantInit(&self);
  self.vt = VT_I4;
  self.lVal = CHILDID_SELF;
  BSTR text = nullptr;
  if (SUCCEEDED(object->get_accName(self, &text))) got.name = taken(text);
  text = nullptr;
  if (SUCCEEDED(object->get_accValue(self, &text))) got.value = taken(text);
  VARIANT role;
  VariantInit(&role);
  if (SUCCEEDED(object->get_accRole(self, &role)) && role.vt == VT_I4) got.role = role.lVal;
  object->Release();
  return got;
}

std::string said(const Read& got) {
  return "name \"" + narrow(got.name) + "\", role " + std::to_string(got.role) + ", value \"" + narrow(got.value) + "\"";
}

// Windows' role, or client (10) where Wine's standard object gives that for buttons.
bool roleIs(const Read& got, long role, bool clientUnderWine) {
  return got.role == role || (clientUnderWine && got.role == ROLE_SYSTEM_CLIENT);
}

struct Expected {
  int id;
  std::wstring name;
  long role;
  bool clientUnderWine;
};

// Labels and buttons by their text without the '&', the details and the check boxes by what
// they are; the roles each kind has.
void checkNamesAndRoles(const View& view, Language language, const std::string& what) {
  const auto plain = [&](Text text) { return withoutMnemonic(textOf(text, language)); };
  const Expected controls[] = {
      {idAssistantInput, plain(Text::assistantInput), ROLE_SYSTEM_COMBOBOX, false},
      {idAssistantFolder, plain(Text::assistantFolder), ROLE_SYSTEM_TEXT, false},
      {idAssistantValue1, plain(Text::assistantReference1), ROLE_SYSTEM_TEXT, false},
      {idAssistantValue2, plain(Text::assistantReference2), ROLE_SYSTEM_TEXT, false},
      {idAssistantLabel, plain(Text::assistantLabel), ROLE_SYSTEM_TEXT, false},
      {idAssistantReport, std::wstring(textOf(Text::assistantDetailsName, language)), ROLE_SYSTEM_TEXT, false},
      {idAssistantTake1, plain(Text::assistantTake1), ROLE_SYSTEM_PUSHBUTTON, true},
      {idAssistantPreview, plain(Text::assistantPreview), ROLE_SYSTEM_PUSHBUTTON, true},
      {idAssistantReset, plain(Text::assistantReset), ROLE_SYSTEM_CHECKBUTTON, true},
      {idCopyTable, plain(Text::copyTableButton), ROLE_SYSTEM_PUSHBUTTON, true},
      {idClose, plain(Text::closeButton), ROLE_SYSTEM_PUSHBUTTON, true},
      {inputCellId(0, columnPlot), plotBoxName(0, language), ROLE_SYSTEM_CHECKBUTTON, true},
      {inputCellId(8, columnPlot), plotBoxName(8, language), ROLE_SYSTEM_CHECKBUTTON, true},
      {idHeaderBase + static_cast<int>(columnRaw), std::wstring(textOf(Text::columnRaw, language)), ROLE_SYSTEM_COLUMNHEADER, false},
      {inputCellId(3, columnIndex), tableRowName(3, language), ROLE_SYSTEM_ROWHEADER, false},
      {idPlot, controlText(view, idPlotCaption), ROLE_SYSTEM_CHART, false},
  };
  const Read inputs = readAccessible(GetDlgItem(view.window, idAssistantInput));
  check(inputs.value == controlText(view, idAssistantInput) && !inputs.value.empty(),
        what + ": the input's list reads " + said(inputs));
  for (const Expected& c : controls) {
    const Read got = readAccessible(GetDlgItem(view.window, c.id));
    check(got.read && got.name == c.name && roleIs(got, c.role, c.clientUnderWine),
          what + ": control " + std::to_string(c.id) + " reads " + said(got) + ", not \"" + narrow(c.name) + "\"");
  }
}

// Each reading with its row and column: name "Input 0, Raw reading", the reading as value.
void checkCells(const View& view, Language language, const std::string& what) {
  for (const int column : {columnLiveLabel, columnRaw, columnCalibrated}) {
    const int id = inputCellId(0, column);
    const Read got = readAccessible(GetDlgItem(view.window, id));
    const Text headings[] = {Text::columnInput, Text::columnLiveLabel, Text::columnStoredLabel, Text::columnRaw,
                             Text::columnCalibrated};
    // The cell changes with each round: read again until the value matches the text shown.
    const std::wstring shown = controlText(view, id);
    const bool same = got.value == shown || readAccessible(GetDlgItem(view.window, id)).value == controlText(view, id);
    check(got.name == tableCellName(0, headings[column], language) && got.role == ROLE_SYSTEM_CELL && same &&
              !shown.empty(),
          what + ": cell " + std::to_string(id) + " reads " + said(got) + ", shows \"" + narrow(shown) + "\"");
  }
}

// The plot says the ticked inputs, or that none is.
void checkPlotText(const View& view, Language language, const std::string& what) {
  for (int input = 0; input < inputCount; ++input) tick(view, input, false);
  Read got = readAccessible(GetDlgItem(view.window, idPlot));
  check(got.value == textOf(Text::plotNothingChosen, language), what + ": the plot with nothing ticked reads " + said(got));
  tick(view, 0, true);
  const std::wstring start = tableRowName(0, language) + L", " + controlText(view, inputCellId(0, columnStoredLabel));
  check(waitUntil([&] {
          got = readAccessible(GetDlgItem(view.window, idPlot));
          return got.value.compare(0, start.size(), start) == 0;
        }, 10000) && got.value.find(tableRowName(2, language)) == std::wstring::npos,
        what + ": the plot with input 0 ticked reads " + said(got));
}

std::vector<HWND> announced;  // the live regions' changes the hook heard, in order

void CALLBACK heard(HWINEVENTHOOK, DWORD event, HWND window, LONG object, LONG, DWORD, DWORD) {
  if (event == liveRegionChanged && object == OBJID_CLIENT) announced.push_back(window);
}

// A step whose outcome changes the line: the change is announced, from the line.
void checkOutcomeAnnounced(const View& view, Language language, const std::string& what) {
  DWORD process = 0;
  GetWindowThreadProcessId(view.window, &process);
  HWINEVENTHOOK hook = SetWinEventHook(liveRegionChanged, liveRegionChanged, nullptr, heard, process, 0,
                                       WINEVENT_OUTOFCONTEXT);
  check(hook != nullptr, what + ": no WinEvent hook");
  if (hook == nullptr) return;
  announced.clear();
  type(view, idAssistantValue1, L"");
  click(view, idAssistantTake1);
  checkOutcome(view, failureLine(Text::assistantSaysNeedValue, language, {L"1"}), "screen reader, no value typed");
  HWND line = GetDlgItem(view.window, idAssistantOutcome);
  // The hook's calls come as messages to this thread.
  const bool heardIt = waitUntil([&] {
    MSG message;
    while (PeekMessageW(&message, nullptr, 0, 0, PM_REMOVE)) DispatchMessageW(&message);
    for (HWND from : announced) {
      if (from == line) return true;
    }
    return false;
  }, 10000);
  check(heardIt, what + ": the outcome line's change was not announced");
  UnhookWinEvent(hook);
}

}  // namespace

int screenReaderCheck(const std::wstring& program, const std::string& language) {
  const Language lang = languageOf(language);
  const std::string what = "screen reader " + language;
  CoInitializeEx(nullptr, COINIT_APARTMENTTHREADED);
  View view = startView(program, language, freshFolder(L"screen_reader"), L"");
  if (view.window == nullptr) return 1;
  check(waitUntil([&] { return isNumber(controlText(view, inputCellId(0, columnCalibrated))); }, 60000),
        what + ": input 0 got no reading");
  checkNamesAndRoles(view, lang, what);
  checkCells(view, lang, what);
  checkPlotText(view, lang, what);
  checkOutcomeAnnounced(view, lang, what);
  closeView(view, what);
  CoUninitialize();
  return verdict();
}

}  // namespace view_test
