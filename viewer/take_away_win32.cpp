#include "viewer/take_away_win32.h"

#include <commctrl.h>
#include <commdlg.h>

#include <cstring>
#include <vector>

#include "client/driver_client.h"
#include "client/system_text_win32.h"
#include "client/local_time_win32.h"
#include "client/whole_write_win32.h"
#include "viewer/view_format.h"
#include "viewer/view_ids.h"

namespace modacq_view {

namespace {

HWND tips = nullptr;
std::wstring tipTexts[inputCount];

int scaled(const TakeAwayContext& c, int pixels) { return MulDiv(pixels, c.dpi, 96); }

HWND makeButton(const TakeAwayContext& c, Text text, int id) {
  HWND made = CreateWindowExW(0, L"BUTTON", std::wstring(textOf(text, c.language)).c_str(),
                              WS_CHILD | WS_VISIBLE | WS_TABSTOP | BS_PUSHBUTTON, 0, 0, 10, 10,
                              c.window, reinterpret_cast<HMENU>(static_cast<INT_PTR>(id)),
                              GetModuleHandleW(nullptr), nullptr);
  SendMessageW(made, WM_SETFONT, reinterpret_cast<WPARAM>(c.font), FALSE);
  return made;
}

TOOLINFOW toolOf(const TakeAwayContext& c, int input) {
  TOOLINFOW tool{};
  tool.cbSize = sizeof tool;
  tool.uFlags = TTF_IDISHWND | TTF_SUBCLASS;
  tool.hwnd = c.window;
  tool.uId = reinterpret_cast<UINT_PTR>(GetDlgItem(c.window, inputCellId(input, columnCalibrated)));
  return tool;
}

void showError(const TakeAwayContext& c, const std::wstring& message) {
  MessageBoxW(c.window, message.c_str(), std::wstring(textOf(Text::windowTitle, c.language)).c_str(),
              MB_ICONERROR | MB_OK);
}

// The file the teacher names in the system's Save dialog; false when it was cancelled.
bool askedPath(const TakeAwayContext& c, std::wstring& path) {
  wchar_t file[MAX_PATH * 4] = {};
  const std::wstring proposed = readingsFileName(modacq_client::localTimeNow());
  std::wcsncpy(file, proposed.c_str(), MAX_PATH * 4 - 1);
  // The filter: its name and its pattern, each ended by a zero, the list by a second one.
  std::wstring filter = std::wstring(textOf(Text::saveReadingsFilter, c.language)) + L'\0' +
                        L"*.csv" + L'\0' + L'\0';
  const std::wstring title(textOf(Text::saveReadingsTitle, c.language));
  OPENFILENAMEW dialog{};
  dialog.lStructSize = sizeof dialog;
  dialog.hwndOwner = c.window;
  dialog.lpstrFilter = filter.c_str();
  dialog.lpstrFile = file;
  dialog.nMaxFile = MAX_PATH * 4;
  dialog.lpstrTitle = title.c_str();
  dialog.lpstrDefExt = L"csv";
  dialog.Flags = OFN_EXPLORER | OFN_OVERWRITEPROMPT | OFN_PATHMUSTEXIST | OFN_HIDEREADONLY |
                 OFN_NOCHANGEDIR;
  if (!GetSaveFileNameW(&dialog)) return false;
  path = file;
  return true;
}

bool editWithSelection(HWND focus) {
  wchar_t name[16] = {};
  if (focus == nullptr || GetClassNameW(focus, name, 16) == 0 || _wcsicmp(name, L"Edit") != 0) {
    return false;
  }
  DWORD start = 0, end = 0;
  SendMessageW(focus, EM_GETSEL, reinterpret_cast<WPARAM>(&start), reinterpret_cast<LPARAM>(&end));
  return start != end;
}

}  // namespace

void createTakeAwayControls(const TakeAwayContext& c) {
  makeButton(c, Text::copyTableButton, idCopyTable);
  makeButton(c, Text::saveReadingsButton, idSaveReadings);
  INITCOMMONCONTROLSEX common{sizeof common, ICC_BAR_CLASSES};
  InitCommonControlsEx(&common);
  tips = CreateWindowExW(WS_EX_TOPMOST, TOOLTIPS_CLASSW, nullptr, WS_POPUP | TTS_NOPREFIX,
                         CW_USEDEFAULT, CW_USEDEFAULT, CW_USEDEFAULT, CW_USEDEFAULT, c.window,
                         nullptr, GetModuleHandleW(nullptr), nullptr);
  if (tips == nullptr) return;
  for (int input = 0; input < inputCount; ++input) {
    HWND cell = GetDlgItem(c.window, inputCellId(input, columnCalibrated));
    // A static passes the mouse through to its parent unless it notifies: the tooltip, which
    // watches the cell, would never see the pointer.
    SetWindowLongW(cell, GWL_STYLE, GetWindowLongW(cell, GWL_STYLE) | SS_NOTIFY);
    TOOLINFOW tool = toolOf(c, input);
    tool.lpszText = const_cast<wchar_t*>(L"");
    SendMessageW(tips, TTM_ADDTOOLW, 0, reinterpret_cast<LPARAM>(&tool));
  }
}

void placeTakeAwayButtons(const TakeAwayContext& c, int x, int y, int height) {
  const int width = scaled(c, 170), gap = scaled(c, 8);  // "Enregistrer les mesures..." whole
  MoveWindow(GetDlgItem(c.window, idCopyTable), x, y, width, height, TRUE);
  MoveWindow(GetDlgItem(c.window, idSaveReadings), x + width + gap, y, width, height, TRUE);
}

void setExactTip(const TakeAwayContext& c, int input, const std::wstring& exact) {
  if (tips == nullptr || input < 0 || input >= inputCount || tipTexts[input] == exact) return;
  tipTexts[input] = exact;
  TOOLINFOW tool = toolOf(c, input);
  tool.lpszText = tipTexts[input].data();
  SendMessageW(tips, TTM_UPDATETIPTEXTW, 0, reinterpret_cast<LPARAM>(&tool));
}

bool copyTable(const TakeAwayContext& c) {
  TableRow rows[inputCount];
  for (int input = 0; input < inputCount; ++input) rows[input] = c.rows[input];
  const std::wstring text = tableCopyText(rows, c.language);
  const std::size_t bytes = (text.size() + 1) * sizeof(wchar_t);
  if (!OpenClipboard(c.window)) {
    showError(c, std::wstring(textOf(Text::clipboardFailed, c.language)));
    return false;
  }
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
  if (!placed) showError(c, std::wstring(textOf(Text::clipboardFailed, c.language)));
  return placed;
}

void saveReadings(const TakeAwayContext& c) {
  std::vector<CsvInput> inputs;
  for (int input = 0; input < inputCount; ++input) {
    if (!c.plotted[input]) continue;
    const TableRow& row = c.rows[input];
    inputs.push_back({input, row.storedLabel.empty() ? row.liveLabel : row.storedLabel});
  }
  std::wstring path;
  if (!c.saveFile.empty()) {
    path = c.saveFile;
  } else if (!askedPath(c, path)) {
    return;
  }
  const std::string csv = readingsCsv(*c.history, *c.stamps, inputs, c.language);
  HANDLE file = CreateFileW(path.c_str(), GENERIC_WRITE, 0, nullptr, CREATE_ALWAYS,
                            FILE_ATTRIBUTE_NORMAL, nullptr);
  DWORD error = 0;
  if (file == INVALID_HANDLE_VALUE) {
    error = GetLastError();
  } else {
    if (!modacq_client::writeWholeBuffer(file, csv)) error = GetLastError();
    if (!CloseHandle(file) && error == 0) error = GetLastError();
  }
  if (error != 0) {
    showError(c, fillIn(textOf(Text::saveReadingsFailed, c.language),
                  {path, modacq_client::systemErrorText(modacq_client::systemError(error),
                                                        c.language)}));
  }
}

bool takeAwayCommand(const TakeAwayContext& c, int id) {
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

bool takeAwayKey(const TakeAwayContext& c, const MSG& message) {
  if (message.message != WM_KEYDOWN || message.wParam != 'C' || GetKeyState(VK_CONTROL) >= 0 ||
      GetKeyState(VK_MENU) < 0) {
    return false;
  }
  HWND focus = GetFocus();
  if (focus != c.window && !IsChild(c.window, focus)) return false;
  if (editWithSelection(focus)) return false;
  copyTable(c);
  return true;
}

}  // namespace modacq_view
