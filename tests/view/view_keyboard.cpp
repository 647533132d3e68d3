// The window with the keyboard alone: the tab order walked from the first control as Tab moves
// it, in reading order; the arrows and Space on the plot's check boxes; the focus shown; the
// mnemonics each used once; and a whole calibration made with keys only.
#include <cwctype>
#include <string>
#include <vector>

#include "tools/view/reading_order.h"
#include "tests/view/view_checks.h"
#include "tests/view/view_harness.h"
#include "tools/view/accessible_texts.h"

namespace view_test {
namespace {

// The window's thread's focus, as the system keeps it.
HWND focusOf(const View& view) {
  GUITHREADINFO info{};
  info.cbSize = sizeof info;
  const DWORD thread = GetWindowThreadProcessId(view.window, nullptr);
  return GetGUIThreadInfo(thread, &info) ? info.hwndFocus : nullptr;
}

// A key pressed and let go in the focused control, as the keyboard sends it.
void pressKey(const View& view, WPARAM key) {
  HWND focus = focusOf(view);
  PostMessageW(focus, WM_KEYDOWN, key, 1);
  PostMessageW(focus, WM_KEYUP, key, 0xC0000001);
}

// A key that moves the focus; the control it moved to (waited for).
HWND pressMoving(const View& view, WPARAM key) {
  HWND before = focusOf(view);
  pressKey(view, key);
  waitUntil([&] { return focusOf(view) != before; }, 10000);
  return focusOf(view);
}

// Alt with the letter a text's '&' marks, as TranslateMessage gives it to the window.
void pressMnemonic(const View& view, Text text, Language language) {
  const wchar_t letter = static_cast<wchar_t>(std::towlower(mnemonicOf(textOf(text, language))));
  PostMessageW(focusOf(view), WM_SYSCHAR, letter, 0x20000001);
}

void typeKeys(const View& view, const std::wstring& text) {
  for (const wchar_t c : text) PostMessageW(focusOf(view), WM_CHAR, c, 1);
}

std::string idsOf(const std::vector<HWND>& controls) {
  std::string said;
  for (HWND control : controls) {
    said += ' ';
    said += std::to_string(GetDlgCtrlID(control));
  }
  return said;
}

// The window's own controls, made by it.
std::vector<HWND> controlsOf(const View& view) {
  std::vector<HWND> controls;
  for (HWND child = GetWindow(view.window, GW_CHILD); child != nullptr; child = GetWindow(child, GW_HWNDNEXT)) {
    controls.push_back(child);
  }
  return controls;
}

// Every enabled, visible tab stop, in reading order (tools/view/reading_order.h: cut across
// into bands, then down into columns, from their rectangles on the screen).
std::vector<HWND> tabStopsInReadingOrder(const View& view) {
  std::vector<HWND> stops;
  std::vector<Area> areas;
  for (HWND control : controlsOf(view)) {
    if (!IsWindowVisible(control) || !IsWindowEnabled(control) ||
        (GetWindowLongW(control, GWL_STYLE) & WS_TABSTOP) == 0) {
      continue;
    }
    RECT r;
    GetWindowRect(control, &r);
    stops.push_back(control);
    areas.push_back({r.left, r.top, r.right, r.bottom});
  }
  std::vector<HWND> ordered;
  for (const std::size_t i : readingOrder(areas)) ordered.push_back(stops[i]);
  return ordered;
}

// From the focus the window starts with, Tab to the first control, then Tab until the focus
// comes back to it: each enabled, visible tab stop met once, in reading order; Shift+Tab
// (the previous tab item, as the window's Tab handling takes it) goes back the same way.
void walkTabOrder(const View& view, const std::string& what) {
  const std::vector<HWND> expected = tabStopsInReadingOrder(view);
  check(focusOf(view) != nullptr, what + ": no control has the focus at start");
  std::vector<HWND> met;
  HWND first = pressMoving(view, VK_TAB);
  for (HWND at = first; met.size() <= expected.size() + 1;) {
    met.push_back(at);
    at = pressMoving(view, VK_TAB);
    if (at == first) break;
  }
  check(met == expected, what + ": Tab meets" + idsOf(met) + ", the reading order is" + idsOf(expected));
  for (std::size_t i = 1; i < met.size(); ++i) {
    check(GetNextDlgTabItem(view.window, met[i], TRUE) == met[i - 1],
          what + ": Shift+Tab from " + std::to_string(GetDlgCtrlID(met[i])) + " goes elsewhere");
  }
  check(focusOf(view) == first, what + ": the walk did not end where it began");
}

// Down and Up between the plot's check boxes; Space unticks and ticks one.
void plotBoxesByKeys(const View& view, const std::string& what) {
  HWND box0 = GetDlgItem(view.window, inputCellId(0, columnPlot));
  HWND box1 = GetDlgItem(view.window, inputCellId(1, columnPlot));
  check(focusOf(view) == box0, what + ": the first control is not input 0's check box");
  check(pressMoving(view, VK_DOWN) == box1, what + ": Down does not reach input 1's check box");
  check(pressMoving(view, VK_UP) == box0, what + ": Up does not come back to input 0's check box");
  const auto ticked = [&] { return SendMessageW(box0, BM_GETCHECK, 0, 0) == BST_CHECKED; };
  const bool before = ticked();
  pressKey(view, VK_SPACE);
  check(waitUntil([&] { return ticked() != before; }, 10000), what + ": Space does not change the check box");
  pressKey(view, VK_SPACE);
  check(waitUntil([&] { return ticked() == before; }, 10000), what + ": Space does not change it back");
  check((SendMessageW(view.window, WM_QUERYUISTATE, 0, 0) & UISF_HIDEFOCUS) == 0 &&
            (SendMessageW(box0, WM_QUERYUISTATE, 0, 0) & UISF_HIDEFOCUS) == 0,
        what + ": the focus rectangle is hidden");
}

// The letters marked in the window's buttons and labels: none used twice.
void mnemonicsOnce(const View& view, Language language, const std::string& what) {
  std::vector<std::wstring> texts;
  for (HWND control : controlsOf(view)) {
    wchar_t name[16] = {};
    GetClassNameW(control, name, 16);
    const bool label = _wcsicmp(name, L"Static") == 0 && (GetWindowLongW(control, GWL_STYLE) & SS_NOPREFIX) == 0;
    if (label || _wcsicmp(name, L"Button") == 0) texts.push_back(controlText(view, GetDlgCtrlID(control)));
  }
  const std::vector<wchar_t> repeated = repeatedMnemonics(texts);
  check(repeated.empty(), what + ": a mnemonic used twice: " + narrow(std::wstring(repeated.begin(), repeated.end())));
  bool closeFound = false;
  for (const std::wstring& text : texts) closeFound |= text == textOf(Text::closeButton, language);
  check(closeFound, what + ": the window's texts were not read");
}

void waitSteadyAt(const View& view, Language language, const std::wstring& raw) {
  const bool steady = waitUntil([&] {
    const std::wstring line = controlText(view, idAssistantSteadiness);
    return line.find(L" " + raw) != std::wstring::npos &&
           line.find(textOf(Text::assistantSteady, language).substr(0, 5)) == 0;
  }, 60000);
  check(steady, "keyboard: never steady at " + narrow(raw));
}

// The input chosen, both points typed and taken, the file written, with keys only: the
// mnemonics, the arrows in the input's list, Tab and Enter on a button.
void calibrateByKeys(const View& view, Language language, const std::wstring& folder) {
  const auto drawnDefault = [&](int id) {
    return (GetWindowLongW(GetDlgItem(view.window, id), GWL_STYLE) & BS_TYPEMASK) == BS_DEFPUSHBUTTON;
  };
  pressMnemonic(view, Text::assistantInput, language);
  check(waitUntil([&] { return focusOf(view) == GetDlgItem(view.window, idAssistantInput); }, 10000),
        "keyboard: the input's mnemonic does not reach its list");
  pressKey(view, VK_DOWN);
  checkOutcome(view, assistantLine(Text::assistantSaysInputChosen, language, {L"1"}), "keyboard, Down in the list");
  pressKey(view, VK_UP);
  checkOutcome(view, assistantLine(Text::assistantSaysInputChosen, language, {L"0"}), "keyboard, Up in the list");
  pressMnemonic(view, Text::assistantReference1, language);
  check(waitUntil([&] { return focusOf(view) == GetDlgItem(view.window, idAssistantValue1); }, 10000),
        "keyboard: the first reference's mnemonic does not reach its field");
  typeKeys(view, L"1");
  waitSteadyAt(view, language, L"10000");
  pressMnemonic(view, Text::assistantTake1, language);
  checkOutcome(view, assistantLine(Text::assistantSaysPointTaken, language, {L"1", L"10000", L"1", L"2"}),
               "keyboard, point 1");
  // The button its mnemonic pressed has the focus: Enter would press it, and it is drawn so.
  check(waitUntil([&] { return drawnDefault(idAssistantTake1) && !drawnDefault(idAssistantPreview); }, 10000),
        "keyboard: the button a mnemonic pressed is not drawn as the one Enter presses");
  pressMnemonic(view, Text::assistantReference2, language);
  check(waitUntil([&] { return focusOf(view) == GetDlgItem(view.window, idAssistantValue2); }, 10000),
        "keyboard: the second reference's mnemonic does not reach its field");
  typeKeys(view, L"5");
  check(pressMoving(view, VK_TAB) == GetDlgItem(view.window, idAssistantTake2),
        "keyboard: Tab from the second value does not reach its button");
  check(drawnDefault(idAssistantTake2) && !drawnDefault(idAssistantPreview),
        "keyboard: the focused button is not drawn as the one Enter presses");
  waitSteadyAt(view, language, L"30000");
  pressKey(view, VK_RETURN);  // the focused button, not the default one
  const std::wstring gain = language == Language::French ? L"0,0002" : L"0.0002";
  checkOutcome(view, assistantLine(Text::assistantSaysFitted, language, {gain, L"-1"}), "keyboard, Enter on point 2");
  pressMnemonic(view, Text::assistantLabel, language);  // a field again: Enter is Preview's
  check(waitUntil([&] { return drawnDefault(idAssistantPreview) && !drawnDefault(idAssistantTake2); }, 10000),
        "keyboard: out of the buttons, Preview is not drawn as the default again");
  pressMnemonic(view, Text::assistantWrite, language);
  const std::wstring one = language == Language::French ? L"1,0000" : L"1.0000";
  checkOutcome(view, assistantLine(Text::assistantSaysDriverGivesAsked, language, {L"0", L"C0:Voltage", one}),
               "keyboard, the write");
  check(readFile(folder + L"\\sens_dat.dat") == "Voltage==>Voltage:2e-04:-1\r\n",
        "keyboard: the file holds \"" + readFile(folder + L"\\sens_dat.dat") + "\"");
}

}  // namespace

// The stand-in plays two references (raw 10000, then 30000) on the first of three inputs.
int keyboardCheck(const std::wstring& program, const std::string& language) {
  const Language lang = languageOf(language);
  const std::wstring folder = freshFolder(L"keyboard");
  DeleteFileW((folder + L"\\sens_dat.dat").c_str());
  DeleteFileW((folder + L"\\sens_dat.dat.orig").c_str());
  const std::wstring scenario = folder + L"\\scenario.json";
  writeFile(scenario, twoReferences());
  View view = startView(program, language, folder, scenario);
  if (view.window == nullptr) return 1;
  const std::string what = "keyboard " + language;
  check(waitUntil([&] { return IsWindowEnabled(GetDlgItem(view.window, inputCellId(2, columnPlot))) != FALSE; }, 60000),
        what + ": the inputs never came");
  walkTabOrder(view, what);
  plotBoxesByKeys(view, what);
  mnemonicsOnce(view, lang, what);
  calibrateByKeys(view, lang, folder);
  closeView(view, what);
  return verdict();
}

}  // namespace view_test
