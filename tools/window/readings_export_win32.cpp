/*
 * Creates the Copy table and Save readings buttons and the calibrated cells' tooltips, and carries
 * out copying and saving. createExportControls must run first: setExactTip, exportButtonWidth and
 * placeExportButtons all find their controls by id in the frame window. copyTable puts
 * tableCopyText of the kept rows on the clipboard as UTF-16 text, and saveReadings writes
 * readingsCsv of the history to a file named in the Save dialog or given in saveFile.
 * exportCommand and exportKey are where the window routes a button id or a Ctrl+C key to these.
 * The readings themselves stay the window's: the struct only points at them.
 */
#include "tools/window/readings_export_win32.h"

#include <commctrl.h>
#include <commdlg.h>

#include <algorithm>
#include <cstring>
#include <vector>

#include "tools/client/binding/driver_client.h"
#include "tools/client/system/system_text_win32.h"
#include "tools/client/system/local_time_win32.h"
#include "tools/client/system/whole_write_win32.h"
#include "tools/window/child_control_win32.h"
#include "tools/window/text_metrics_win32.h"
#include "tools/view/assistant_layout.h"
#include "tools/view/view_format.h"
#include "tools/view/view_ids.h"

namespace modacq_view {

namespace {

void makeButton(const ReadingsExport& c, Text text, int id) {
  makeChildControl(c.frame.window, c.frame.font, L"BUTTON", textOf(text, c.frame.language),
                   WS_TABSTOP | BS_PUSHBUTTON, id);
}

// The tool is identified by the calibrated cell's window handle (TTF_IDISHWND), so adding a tip
// and later updating its text reach the same tool. TTF_SUBCLASS lets the tooltip see the cell's
// mouse messages without the window relaying them.
TOOLINFOW toolOf(const ReadingsExport& c, int input) {
  TOOLINFOW tool{};
  tool.cbSize = sizeof tool;
  tool.uFlags = TTF_IDISHWND | TTF_SUBCLASS;
  tool.hwnd = c.frame.window;
  tool.uId = reinterpret_cast<UINT_PTR>(GetDlgItem(c.frame.window, inputCellId(input, columnCalibrated)));
  return tool;
}

// The window's title as caption, so every error box here looks alike.
void showError(const ReadingsExport& c, const std::wstring& message) {
  MessageBoxW(c.frame.window, message.c_str(), std::wstring(textOf(Text::windowTitle, c.frame.language)).c_str(),
              MB_ICONERROR | MB_OK);
}

// The file the teacher names in the system's Save dialog; false when it was cancelled.
bool askedPath(const ReadingsExport& c, std::wstring& path) {
  // Four times MAX_PATH leaves room for long paths; the zeroed array keeps its last element as the
  // terminator even when the proposed name is cut by wcsncpy.
  wchar_t file[MAX_PATH * 4] = {};
  const std::wstring proposed = readingsFileName(modacq_client::localTimeNow());
  std::wcsncpy(file, proposed.c_str(), MAX_PATH * 4 - 1);
  // The filter: its name and its pattern, each ended by a zero, the list by a second one.
  std::wstring filter = std::wstring(textOf(Text::saveReadingsFilter, c.frame.language)) + L'\0' +
                        L"*.csv" + L'\0' + L'\0';
  const std::wstring title(textOf(Text::saveReadingsTitle, c.frame.language));
  OPENFILENAMEW dialog{};
  dialog.lStructSize = sizeof dialog;
  dialog.hwndOwner = c.frame.window;
  dialog.lpstrFilter = filter.c_str();
  dialog.lpstrFile = file;
  dialog.nMaxFile = MAX_PATH * 4;
  dialog.lpstrTitle = title.c_str();
  dialog.lpstrDefExt = L"csv";
  // OFN_NOCHANGEDIR leaves the process's current folder as it was, the folder the driver is loaded
  // relative to; OFN_OVERWRITEPROMPT asks before an existing file is replaced.
  dialog.Flags = OFN_EXPLORER | OFN_OVERWRITEPROMPT | OFN_PATHMUSTEXIST | OFN_HIDEREADONLY |
                 OFN_NOCHANGEDIR;
  // A cancel and a failing dialog both return false and leave path untouched.
  if (!GetSaveFileNameW(&dialog)) return false;
  path = file;
  return true;
}

// True only for a control of class Edit whose selection is not empty; a longer class name is cut
// to 15 characters and so never compares equal.
bool editWithSelection(HWND focus) {
  wchar_t name[16] = {};
  if (focus == nullptr || GetClassNameW(focus, name, 16) == 0 || _wcsicmp(name, L"Edit") != 0) {
    return false;
  }
  DWORD start = 0, end = 0;
  // EM_GETSEL fills start and end; equal values mean only a caret, nothing selected.
  SendMessageW(focus, EM_GETSEL, reinterpret_cast<WPARAM>(&start), reinterpret_cast<LPARAM>(&end));
  return start != end;
}

}  // namespace

void createExportControls(ReadingsExport& c) {
  makeButton(c, Text::copyTableButton, idCopyTable);
  makeButton(c, Text::saveReadingsButton, idSaveReadings);
  // ICC_BAR_CLASSES registers the tooltip class that the CreateWindowExW below names.
  INITCOMMONCONTROLSEX common{sizeof common, ICC_BAR_CLASSES};
  InitCommonControlsEx(&common);
  c.tips = CreateWindowExW(WS_EX_TOPMOST, TOOLTIPS_CLASSW, nullptr, WS_POPUP | TTS_NOPREFIX,
                         CW_USEDEFAULT, CW_USEDEFAULT, CW_USEDEFAULT, CW_USEDEFAULT, c.frame.window,
                         nullptr, GetModuleHandleW(nullptr), nullptr);
  // Without the tooltip window the buttons still work; setExactTip then sees tips null and does
  // nothing.
  if (c.tips == nullptr) return;
  for (int input = 0; input < inputCount; ++input) {
    HWND cell = GetDlgItem(c.frame.window, inputCellId(input, columnCalibrated));
    // A static passes the mouse through to its parent unless it notifies: the tooltip, which
    // watches the cell, would never see the pointer.
    SetWindowLongW(cell, GWL_STYLE, GetWindowLongW(cell, GWL_STYLE) | SS_NOTIFY);
    TOOLINFOW tool = toolOf(c, input);
    // Each tip starts empty, matching the empty tipTexts, so a first setExactTip with an empty
    // text sends nothing.
    tool.lpszText = const_cast<wchar_t*>(L"");
    SendMessageW(c.tips, TTM_ADDTOOLW, 0, reinterpret_cast<LPARAM>(&tool));
  }
}

namespace {

// Both buttons as wide as the longer text needs ("Enregistrer les mesures..." whole).
int exportButtonWidth(const ReadingsExport& c) {
  // At least 170 scaled; each label is measured without its mnemonic ampersand, plus 20 scaled of
  // padding. A label 190 wide gives 210 when that exceeds the floor.
  int width = scaled(c.frame, 170);
  for (const int id : {idCopyTable, idSaveReadings}) {
    const std::wstring label = withoutMnemonic(textOfControl(GetDlgItem(c.frame.window, id)));
    width = std::max(width, textWidthIn(c.frame.window, c.frame.font, label) + scaled(c.frame, 20));
  }
  return width;
}

}  // namespace

int exportButtonsWidth(const ReadingsExport& c) {
  // The same width and gap placeExportButtons uses, so the layout reserves exactly the row it
  // places: a button width of 210 and a gap of 8 give 428.
  return 2 * exportButtonWidth(c) + scaled(c.frame, 8);
}

void placeExportButtons(const ReadingsExport& c, int x, int y, int height) {
  const int width = exportButtonWidth(c), gap = scaled(c.frame, 8);
  MoveWindow(GetDlgItem(c.frame.window, idCopyTable), x, y, width, height, TRUE);
  MoveWindow(GetDlgItem(c.frame.window, idSaveReadings), x + width + gap, y, width, height, TRUE);
}

void setExactTip(ReadingsExport& c, int input, const std::wstring& exact) {
  // An unchanged text sends no message, so a round that repeats a value costs nothing; inputs
  // outside 0..inputCount-1 are ignored.
  if (c.tips == nullptr || input < 0 || input >= inputCount || c.tipTexts[input] == exact) return;
  c.tipTexts[input] = exact;
  TOOLINFOW tool = toolOf(c, input);
  // tipTexts keeps the text as given, for the equality test on the next call.
  tool.lpszText = c.tipTexts[input].data();
  SendMessageW(c.tips, TTM_UPDATETIPTEXTW, 0, reinterpret_cast<LPARAM>(&tool));
}

bool copyTable(const ReadingsExport& c) {
  const std::wstring text = tableCopyText(c.kept->rows, c.frame.language);
  // The size counts the terminating zero, which CF_UNICODETEXT text must end with.
  const std::size_t bytes = (text.size() + 1) * sizeof(wchar_t);
  if (!OpenClipboard(c.frame.window)) {
    showError(c, std::wstring(textOf(Text::clipboardFailed, c.frame.language)));
    return false;
  }
  // Clears the clipboard's earlier formats and makes this window its owner before the data is set.
  EmptyClipboard();
  bool placed = false;
  if (HGLOBAL memory = GlobalAlloc(GMEM_MOVEABLE, bytes)) {
    if (void* target = GlobalLock(memory)) {
      std::memcpy(target, text.c_str(), bytes);
      GlobalUnlock(memory);
      placed = SetClipboardData(CF_UNICODETEXT, memory) != nullptr;
    }
    if (!placed) GlobalFree(memory);  // the clipboard owns it only once placed
  }
  CloseClipboard();
  // One message for a failed allocation, lock or SetClipboardData; a clipboard that would not open
  // has already shown it and returned.
  if (!placed) showError(c, std::wstring(textOf(Text::clipboardFailed, c.frame.language)));
  return placed;
}

void saveReadings(const ReadingsExport& c) {
  std::wstring path;
  // A file given up front is written without the dialog.
  if (!c.saveFile.empty()) {
    path = c.saveFile;
  } else if (!askedPath(c, path)) {
    return;
  }
  const std::string csv = readingsCsv(*c.history, c.kept->stamps, csvInputsOf(*c.kept), c.frame.language);
  // CREATE_ALWAYS replaces any existing file; share mode 0 keeps others from opening it while it
  // is written.
  HANDLE file = CreateFileW(path.c_str(), GENERIC_WRITE, 0, nullptr, CREATE_ALWAYS,
                            FILE_ATTRIBUTE_NORMAL, nullptr);
  // error keeps the first failure: the open's, else the write's, else the close's, so a failing
  // close never hides a failed write.
  DWORD error = 0;
  if (file == INVALID_HANDLE_VALUE) {
    error = GetLastError();
  } else {
    if (!modacq_client::writeWholeBuffer(file, csv)) error = GetLastError();
    if (!CloseHandle(file) && error == 0) error = GetLastError();
  }
  if (error != 0) {
    showError(c, fillIn(textOf(Text::saveReadingsFailed, c.frame.language),
                  {path, modacq_client::systemErrorText(modacq_client::systemError(error),
                                                        c.frame.language)}));
  }
}

bool exportCommand(const ReadingsExport& c, int id) {
  if (id == idCopyTable) {
    copyTable(c);
    return true;
  }
  if (id == idSaveReadings) {
    saveReadings(c);
    return true;
  }
  return false;
}

bool exportKey(const ReadingsExport& c, const MSG& message) {
  // GetKeyState is negative while a key is down: Ctrl must be held and Alt not, so AltGr+C, which
  // reports Ctrl and Alt together, is left to the focused control.
  if (message.message != WM_KEYDOWN || message.wParam != 'C' || GetKeyState(VK_CONTROL) >= 0 ||
      GetKeyState(VK_MENU) < 0) {
    return false;
  }
  HWND focus = GetFocus();
  // Only when the focus is this window or one of its controls.
  if (focus != c.frame.window && !IsChild(c.frame.window, focus)) return false;
  // An edit with a selection gets the key and copies its own text.
  if (editWithSelection(focus)) return false;
  copyTable(c);
  return true;
}

}  // namespace modacq_view
