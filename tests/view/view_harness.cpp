// The harness of the window's end-to-end checks: the window started, read, clicked and closed
// from another process, its pixels read from the screen, files and hosts of its own.
#include "tests/view/view_harness.h"

#include <shlobj.h>

#include <cstdio>
#include <cstring>

namespace view_test {

// Every check in this process adds to this count and nothing here resets it, so verdict() reflects
// every check run before it.
int failures = 0;

int verdict() { return failures == 0 ? 0 : 1; }

// With -1 as the length the conversion counts the terminating null, so out gets one '\0' too many
// and strlen trims it: L"ab" gives length 3, resized to 2. An embedded null also ends the text
// there.
std::string narrow(const std::wstring& text) {
  if (text.empty()) return {};
  const int length = WideCharToMultiByte(CP_UTF8, 0, text.c_str(), -1, nullptr, 0, nullptr, nullptr);
  std::string out(static_cast<std::size_t>(length), '\0');
  WideCharToMultiByte(CP_UTF8, 0, text.c_str(), -1, out.data(), length, nullptr, nullptr);
  out.resize(std::strlen(out.c_str()));
  return out;
}

// Flushed at once, so the failure line is out before any later step ends or stops the program.
void check(bool passed, const std::string& what) {
  if (passed) return;
  ++failures;
  std::printf("FAILED: %s\n", what.c_str());
  std::fflush(stdout);
}

// The folder of the running executable, cut at its last backslash or slash; freshLoad looks for
// the driver there.
std::wstring binFolder() {
  wchar_t own[MAX_PATH];
  GetModuleFileNameW(nullptr, own, MAX_PATH);
  std::wstring path(own);
  return path.substr(0, path.find_last_of(L"\\/"));
}

// The process id in the name keeps simultaneous runs apart. A second call with the same name in
// one process returns the same folder, with whatever files were left in it.
std::wstring freshFolder(const std::wstring& name) {
  wchar_t temp[MAX_PATH];
  GetTempPathW(MAX_PATH, temp);
  std::wstring folder = std::wstring(temp) + L"modacq_view_" + name + L"_" +
                        std::to_wstring(GetCurrentProcessId());
  CreateDirectoryW(folder.c_str(), nullptr);
  return folder;
}

// CREATE_ALWAYS truncates an existing file, and share mode 0 keeps others out while it is written.
// No result is checked.
void writeFile(const std::wstring& path, const std::string& bytes) {
  HANDLE file = CreateFileW(path.c_str(), GENERIC_WRITE, 0, nullptr, CREATE_ALWAYS, 0, nullptr);
  DWORD written = 0;
  WriteFile(file, bytes.data(), static_cast<DWORD>(bytes.size()), &written, nullptr);
  CloseHandle(file);
}

// Polls every 100 ms, so a 10000 ms timeout means about 100 calls of done. The unsigned
// subtraction stays right when the 32-bit tick count wraps.
bool waitUntil(const std::function<bool()>& done, DWORD timeoutMs) {
  const DWORD start = GetTickCount();
  while (!done()) {
    if (GetTickCount() - start > timeoutMs) return false;
    Sleep(100);
  }
  return true;
}

// Carries the process id into EnumWindows through its LPARAM, and the window found back out.
struct Search {
  DWORD processId;
  HWND found;
};

// Returning FALSE stops the enumeration at the first top-level window of that process with the
// view's class. A class name of more than 63 characters is truncated.
BOOL CALLBACK findTheWindow(HWND window, LPARAM parameter) {
  auto* search = reinterpret_cast<Search*>(parameter);
  wchar_t name[64];
  DWORD owner = 0;
  GetWindowThreadProcessId(window, &owner);
  if (owner == search->processId && GetClassNameW(window, name, 64) &&
      std::wcscmp(name, windowClassName) == 0) {
    search->found = window;
    return FALSE;
  }
  return TRUE;
}

// Starts the window in folder, with the scenario (none: the stand-in's bench), and waits for it.
View startView(const std::wstring& program, const std::string& language,
               const std::wstring& folder, const std::wstring& scenario,
               const std::wstring& moreArguments) {
  // Through the C runtime, so that the stand-in loaded in this process sees it too.
  _wputenv((L"PASCO_SIM_SCENARIO=" + scenario).c_str());
  // A null environment is passed to CreateProcessW, so the child gets this block. An empty
  // scenario deletes the variable rather than leaving it empty.
  SetEnvironmentVariableW(L"PASCO_SIM_SCENARIO", scenario.empty() ? nullptr : scenario.c_str());
  View view;
  // The program is quoted so that spaces in its path survive. The language is widened byte by
  // byte, which fits ASCII codes such as "fr". moreArguments is appended as is, so it must start
  // with a space.
  std::wstring commandLine = L"\"" + program + L"\" --lang " +
                             std::wstring(language.begin(), language.end()) + moreArguments;
  STARTUPINFOW startup{};
  startup.cb = sizeof startup;
  // folder becomes the child's current directory. On failure the View keeps a null window, which
  // callers test.
  if (!CreateProcessW(program.c_str(), commandLine.data(), nullptr, nullptr, FALSE, 0, nullptr,
                      folder.c_str(), &startup, &view.process)) {
    check(false, "modacq-view.exe could not be started: error " + std::to_string(GetLastError()));
    return view;
  }
  Search search{view.process.dwProcessId, nullptr};
  // The first window of a prefix can take a while to appear.
  waitUntil([&] {
    // Cleared each pass so that only a window found in this pass counts; a match that is not yet
    // visible keeps the wait going.
    search.found = nullptr;
    EnumWindows(findTheWindow, reinterpret_cast<LPARAM>(&search));
    return search.found != nullptr && IsWindowVisible(search.found);
  }, 90000);
  // After 90 s this may still be an invisible window or null; only null is reported.
  view.window = search.found;
  check(view.window != nullptr, "the window did not appear");
  return view;
}

// A missing control gives a marker text that isNumber rejects and that matches no expected line.
std::wstring controlText(const View& view, int id) {
  HWND item = GetDlgItem(view.window, id);
  if (item == nullptr) return L"<no control " + std::to_wstring(id) + L">";
  wchar_t buffer[4096] = {};
  DWORD_PTR copied = 0;
  // SMTO_ABORTIFHUNG and 5 s keep a hung window from blocking the test. The zeroed buffer then
  // yields an empty string. Longer texts are cut to 4095 characters.
  SendMessageTimeoutW(item, WM_GETTEXT, 4096, reinterpret_cast<LPARAM>(buffer), SMTO_ABORTIFHUNG,
                      5000, &copied);
  return buffer;
}

// "1000,5" becomes "1000.5" and passes; "1000 V" fails, because wcstod must consume the whole
// text.
bool isNumber(std::wstring text) {
  if (text.empty()) return false;
  for (wchar_t& c : text) {
    if (c == L',') c = L'.';  // the French decimal separator
  }
  wchar_t* end = nullptr;
  std::wcstod(text.c_str(), &end);
  return end != nullptr && *end == L'\0';
}

// Closes the window as Windows does at logoff or a click on its cross, and waits for its end.
void closeView(View& view, const std::string& what) {
  // Nothing to close if the process was never started.
  if (view.process.hProcess == nullptr) return;
  if (view.window != nullptr) PostMessageW(view.window, WM_CLOSE, 0, 0);
  const DWORD waited = WaitForSingleObject(view.process.hProcess, 30000);
  check(waited == WAIT_OBJECT_0, what + ": the window did not end on WM_CLOSE");
  DWORD code = 1;
  GetExitCodeProcess(view.process.hProcess, &code);
  // If the wait timed out, GetExitCodeProcess reports STILL_ACTIVE (259), so this check fails too.
  check(code == 0, what + ": exit code " + std::to_string(code));
  if (waited != WAIT_OBJECT_0) TerminateProcess(view.process.hProcess, 9);
  CloseHandle(view.process.hProcess);
  CloseHandle(view.process.hThread);
  // Reset so that a second call returns at once.
  view = View{};
}

// Any name other than "fr" is English.
Language languageOf(const std::string& name) {
  return name == "fr" ? Language::French : Language::English;
}

// Reads what the screen shows at the control's place, so a window lying over it is captured
// instead. A null control, a missing rectangle or an empty size gives an empty Picture.
Picture capture(HWND control) {
  Picture picture;
  RECT r;
  if (control == nullptr || !GetWindowRect(control, &r)) return picture;
  const int width = r.right - r.left, height = r.bottom - r.top;
  if (width <= 0 || height <= 0) return picture;
  HDC screen = GetDC(nullptr);
  HDC memory = CreateCompatibleDC(screen);
  BITMAPINFO info{};
  // A negative height makes a top-down DIB, so pixels run row by row from the top-left. At 32 bits
  // per pixel each little-endian word reads 0xAARRGGBB.
  info.bmiHeader = {sizeof(BITMAPINFOHEADER), width, -height, 1, 32, BI_RGB, 0, 0, 0, 0, 0};
  void* bits = nullptr;
  HBITMAP bitmap = CreateDIBSection(screen, &info, DIB_RGB_COLORS, &bits, nullptr, 0);
  HGDIOBJ old = SelectObject(memory, bitmap);
  BitBlt(memory, 0, 0, width, height, screen, r.left, r.top, SRCCOPY);
  // Makes sure the BitBlt is done before the bits are read.
  GdiFlush();
  const auto* pixels = static_cast<const std::uint32_t*>(bits);
  picture.width = width;
  picture.height = height;
  // The mask drops the top byte, leaving 0xRRGGBB.
  for (int i = 0; i < width * height; ++i) picture.pixels.push_back(pixels[i] & 0xFFFFFF);
  SelectObject(memory, old);
  DeleteObject(bitmap);
  DeleteDC(memory);
  ReleaseDC(nullptr, screen);
  return picture;
}

void tick(const View& view, int input, bool on) {
  HWND box = GetDlgItem(view.window, inputCellId(input, columnPlot));
  // BM_SETCHECK sends no notification, so the BN_CLICKED the box would send is sent to the window
  // next.
  SendMessageW(box, BM_SETCHECK, on ? BST_CHECKED : BST_UNCHECKED, 0);
  SendMessageW(view.window, WM_COMMAND, MAKEWPARAM(inputCellId(input, columnPlot), BN_CLICKED),
               reinterpret_cast<LPARAM>(box));
}

void chooseInput(const View& view, int input) {
  HWND combo = GetDlgItem(view.window, idAssistantInput);
  // CB_SETCURSEL sends no CBN_SELCHANGE, so it is sent by hand as a click in the list would send
  // it.
  SendMessageW(combo, CB_SETCURSEL, static_cast<WPARAM>(input), 0);
  SendMessageW(view.window, WM_COMMAND, MAKEWPARAM(idAssistantInput, CBN_SELCHANGE),
               reinterpret_cast<LPARAM>(combo));
}

// A scenario of one interface with a voltage sensor at a constant 1000, the interface given
// `deviceField` too (how it goes away).
std::string oneVoltageSensor(const std::string& deviceField) {
  // deviceField follows a comma inside the device object, so it must be a JSON member such as
  // "hangAfter": 30.
  return R"({"sleep": false, "devices": [{"index": 0, "productId": 5, )" + deviceField + R"(}],
    "channels": [{"sensorName": "Voltage Sensor", "measurements": [{"name": "Voltage"}],
                  "signals": [{"kind": "constant", "value": 1000}]}]})";
}

std::string twoReferences() {
  return R"({"devices": [{"index": 0, "productId": 5}], "channels": [
    {"sensorName": "Voltage Sensor",
     "measurements": [{"name": "Voltage"}, {"name": "Current"}, {"name": "Power"}],
     "sampleSize": 4,
     "signals": [{"kind": "steps", "values": [10000, 30000], "hold": 150},
                 {"kind": "constant", "value": 5}, {"kind": "constant", "value": 7}]}]})";
}

// The notification a click would send, sent synchronously, so the window has handled it on return.
void click(const View& view, int id) {
  SendMessageW(view.window, WM_COMMAND, MAKEWPARAM(id, BN_CLICKED),
               reinterpret_cast<LPARAM>(GetDlgItem(view.window, id)));
}

void type(const View& view, int id, const std::wstring& text) {
  SendMessageW(GetDlgItem(view.window, id), WM_SETTEXT, 0, reinterpret_cast<LPARAM>(text.c_str()));
}

// A missing or unopenable file gives the same empty string as an empty file. Sharing only for
// read, opening fails while another handle can write it.
std::string readFile(const std::wstring& path) {
  std::string bytes;
  HANDLE file = CreateFileW(path.c_str(), GENERIC_READ, FILE_SHARE_READ, nullptr, OPEN_EXISTING, 0, nullptr);
  if (file == INVALID_HANDLE_VALUE) return bytes;
  char buffer[4096];
  DWORD got = 0;
  while (ReadFile(file, buffer, sizeof buffer, &got, nullptr) && got > 0) bytes.append(buffer, got);
  CloseHandle(file);
  return bytes;
}

std::wstring assistantLine(Text id, Language language,
                           std::initializer_list<std::wstring_view> values) {
  return fillIn(textOf(id, language), values);
}

std::wstring failureLine(Text id, Language language,
                         std::initializer_list<std::wstring_view> values) {
  // The step's own line, filled with values, becomes the only value of the failure sentence.
  return fillIn(textOf(Text::assistantSaysFailed, language), {assistantLine(id, language, values)});
}

// The outcome line shows `expected`, or it is reported with what it shows.
void checkOutcome(const View& view, const std::wstring& expected, const std::string& step) {
  const bool shown = waitUntil([&] { return controlText(view, idAssistantOutcome) == expected; }, 30000);
  // The text is read again for the message, so it shows the line as it stands after the wait.
  check(shown, "calibrate, " + step + ": the line in view shows \"" +
                   narrow(controlText(view, idAssistantOutcome)) + "\", not \"" + narrow(expected) + "\"");
}

// Pixels of the control drawn in an error's red.
std::size_t redPixels(const View& view, int id) {
  std::size_t red = 0;
  for (const std::uint32_t p : capture(GetDlgItem(view.window, id)).pixels) {
    // Red means red above 140 and green and blue under 80: 0xC83232 counts, grey 0x808080 does
    // not.
    if (((p >> 16) & 0xFF) > 140 && ((p >> 8) & 0xFF) < 80 && (p & 0xFF) < 80) ++red;
  }
  return red;
}

// A host of its own started in the folder: the real driver loaded afresh there, its input read.
HostReads freshLoad(const std::wstring& folder, int input) {
  HostReads reads;
  wchar_t before[MAX_PATH * 2] = {};
  GetCurrentDirectoryW(MAX_PATH * 2, before);
  // The folder is current while the driver loads and is read; the previous directory is restored
  // afterwards.
  SetCurrentDirectoryW(folder.c_str());
  // LOAD_WITH_ALTERED_SEARCH_PATH makes the DLL's dependencies be searched for in its own folder.
  HMODULE driver = LoadLibraryExW((binFolder() + L"\\modacq_pasco_usblink.dll").c_str(), nullptr,
                                  LOAD_WITH_ALTERED_SEARCH_PATH);
  if (driver != nullptr) {
    using Ead = double(__stdcall*)(int);
    using Nead = const char*(__stdcall*)(int);
    auto ead = reinterpret_cast<Ead>(reinterpret_cast<void*>(GetProcAddress(driver, "stdead")));
    auto nead = reinterpret_cast<Nead>(reinterpret_cast<void*>(GetProcAddress(driver, "stdnead")));
    // nead's text is copied into a std::string before FreeLibrary, so it no longer depends on the
    // library's memory. If the library did not load, loaded stays false with zero and empty reads.
    reads = {true, ead(input), nead(input)};
    FreeLibrary(driver);
  }
  SetCurrentDirectoryW(before);
  return reads;
}

// Clicks a file step and waits for the sentence that stays once the driver loaded again has
// answered; while the line says the step's passing sentence, Write, Undo, Preview and the input
// choice are not offered.
void fileStepUntil(const View& view, int button, const std::wstring& passing,
                   const std::wstring& staying, const std::string& step) {
  click(view, button);
  bool offeredTooEarly = false;
  const bool shown = waitUntil([&] {
    const std::wstring line = controlText(view, idAssistantOutcome);
    if (line == passing) {
      // Sampled only every 100 ms, and only while the passing sentence shows.
      for (const int id : {idAssistantWrite, idAssistantUndo, idAssistantPreview, idAssistantInput}) {
        if (IsWindowEnabled(GetDlgItem(view.window, id))) offeredTooEarly = true;
      }
    }
    return line == staying;
  }, 30000);
  check(shown, "calibrate, " + step + ": the line in view shows \"" +
                   narrow(controlText(view, idAssistantOutcome)) + "\", not \"" + narrow(staying) + "\"");
  check(!offeredTooEarly,
        "calibrate, " + step + ": a file step or the input offered before the reload answered");
  // It stays: a second later the line is the same.
  Sleep(1000);
  check(controlText(view, idAssistantOutcome) == staying,
        "calibrate, " + step + ": the line then became \"" +
            narrow(controlText(view, idAssistantOutcome)) + "\"");
}

// Widens byte by byte, which is right for ASCII text only.
std::wstring wide(const char* text) { return std::wstring(text, text + std::strlen(text)); }

}  // namespace view_test
