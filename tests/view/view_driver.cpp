// Drives modacq-view from another process, as a teacher's clicks would, and reads back what its
// controls show: the end-to-end checks of the window and the poses of its screenshots.
//
//   view_driver bench LANG               the stand-in's bench: nine inputs, values, plot, close
//   view_driver missing LANG             the window alone in a folder: the driver file missing
//   view_driver scenario LANG KIND       KIND noInterface or noSensor, from a stand-in scenario
//   view_driver unplug LANG              the interface unplugged while the window reads it
//   view_driver calibrate LANG           the assistant through its controls (builds that have it)
//   view_driver pose WHAT LANG READY DONE  WHAT bench or calibration: the window brought to that
//                                        state, READY written, held until DONE exists
//
// Prints each failed check and ends with exit code 1 if one failed. LANG is en or fr: the
// window is started with --lang LANG, and its texts are compared with the table's.
#include <windows.h>

#include <cmath>
#include <cstdio>
#include <cstring>
#include <functional>
#include <set>
#include <string>
#include <vector>

#include "viewer/view_ids.h"
#include "viewer/view_texts.h"

namespace {

using namespace modacq_view;

int failures = 0;

std::string narrow(const std::wstring& text) {
  if (text.empty()) return {};
  const int length = WideCharToMultiByte(CP_UTF8, 0, text.c_str(), -1, nullptr, 0, nullptr, nullptr);
  std::string out(static_cast<std::size_t>(length), '\0');
  WideCharToMultiByte(CP_UTF8, 0, text.c_str(), -1, out.data(), length, nullptr, nullptr);
  out.resize(std::strlen(out.c_str()));
  return out;
}

void check(bool passed, const std::string& what) {
  if (passed) return;
  ++failures;
  std::printf("FAILED: %s\n", what.c_str());
  std::fflush(stdout);
}

std::wstring binFolder() {
  wchar_t own[MAX_PATH];
  GetModuleFileNameW(nullptr, own, MAX_PATH);
  std::wstring path(own);
  return path.substr(0, path.find_last_of(L"\\/"));
}

std::wstring freshFolder(const std::wstring& name) {
  wchar_t temp[MAX_PATH];
  GetTempPathW(MAX_PATH, temp);
  std::wstring folder = std::wstring(temp) + L"modacq_view_" + name + L"_" +
                        std::to_wstring(GetCurrentProcessId());
  CreateDirectoryW(folder.c_str(), nullptr);
  return folder;
}

void writeFile(const std::wstring& path, const std::string& bytes) {
  HANDLE file = CreateFileW(path.c_str(), GENERIC_WRITE, 0, nullptr, CREATE_ALWAYS, 0, nullptr);
  DWORD written = 0;
  WriteFile(file, bytes.data(), static_cast<DWORD>(bytes.size()), &written, nullptr);
  CloseHandle(file);
}

bool waitUntil(const std::function<bool()>& done, DWORD timeoutMs) {
  const DWORD start = GetTickCount();
  while (!done()) {
    if (GetTickCount() - start > timeoutMs) return false;
    Sleep(100);
  }
  return true;
}

struct View {
  PROCESS_INFORMATION process{};
  HWND window = nullptr;
};

struct Search {
  DWORD processId;
  HWND found;
};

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
               const std::wstring& folder, const std::wstring& scenario) {
  // Through the C runtime, so that the stand-in loaded in this process sees it too.
  _wputenv((L"PASCO_SIM_SCENARIO=" + scenario).c_str());
  SetEnvironmentVariableW(L"PASCO_SIM_SCENARIO", scenario.empty() ? nullptr : scenario.c_str());
  View view;
  std::wstring commandLine = L"\"" + program + L"\" --lang " +
                             std::wstring(language.begin(), language.end());
  STARTUPINFOW startup{};
  startup.cb = sizeof startup;
  if (!CreateProcessW(program.c_str(), commandLine.data(), nullptr, nullptr, FALSE, 0, nullptr,
                      folder.c_str(), &startup, &view.process)) {
    check(false, "modacq-view.exe could not be started: error " + std::to_string(GetLastError()));
    return view;
  }
  Search search{view.process.dwProcessId, nullptr};
  // The first window of a prefix can take a while to appear.
  waitUntil([&] {
    search.found = nullptr;
    EnumWindows(findTheWindow, reinterpret_cast<LPARAM>(&search));
    return search.found != nullptr && IsWindowVisible(search.found);
  }, 90000);
  view.window = search.found;
  check(view.window != nullptr, "the window did not appear");
  return view;
}

std::wstring controlText(const View& view, int id) {
  HWND item = GetDlgItem(view.window, id);
  if (item == nullptr) return L"<no control " + std::to_wstring(id) + L">";
  wchar_t buffer[4096] = {};
  DWORD_PTR copied = 0;
  SendMessageTimeoutW(item, WM_GETTEXT, 4096, reinterpret_cast<LPARAM>(buffer), SMTO_ABORTIFHUNG,
                      5000, &copied);
  return buffer;
}

bool isNumber(const std::wstring& text) {
  if (text.empty()) return false;
  wchar_t* end = nullptr;
  std::wcstod(text.c_str(), &end);
  return end != nullptr && *end == L'\0';
}

// Closes the window as Windows does at logoff or a click on its cross, and waits for its end.
void closeView(View& view, const std::string& what) {
  if (view.process.hProcess == nullptr) return;
  if (view.window != nullptr) PostMessageW(view.window, WM_CLOSE, 0, 0);
  const DWORD waited = WaitForSingleObject(view.process.hProcess, 30000);
  check(waited == WAIT_OBJECT_0, what + ": the window did not end on WM_CLOSE");
  DWORD code = 1;
  GetExitCodeProcess(view.process.hProcess, &code);
  check(code == 0, what + ": exit code " + std::to_string(code));
  if (waited != WAIT_OBJECT_0) TerminateProcess(view.process.hProcess, 9);
  CloseHandle(view.process.hProcess);
  CloseHandle(view.process.hThread);
  view = View{};
}

Language languageOf(const std::string& name) {
  return name == "fr" ? Language::French : Language::English;
}

// The program is a window program: the system makes it no console.
void checkNoConsole(const std::wstring& program) {
  HMODULE image = LoadLibraryExW(program.c_str(), nullptr, LOAD_LIBRARY_AS_DATAFILE);
  check(image != nullptr, "modacq-view.exe cannot be read");
  if (image == nullptr) return;
  // A data-file mapping sets the low bit of the handle; the image starts below it.
  const auto* base = reinterpret_cast<const unsigned char*>(reinterpret_cast<UINT_PTR>(image) & ~UINT_PTR(3));
  const auto* dos = reinterpret_cast<const IMAGE_DOS_HEADER*>(base);
  const auto* nt = reinterpret_cast<const IMAGE_NT_HEADERS32*>(base + dos->e_lfanew);
  check(nt->OptionalHeader.Subsystem == IMAGE_SUBSYSTEM_WINDOWS_GUI,
        "modacq-view.exe is not a window program (subsystem " +
            std::to_string(nt->OptionalHeader.Subsystem) + ")");
  FreeLibrary(image);
}

struct PixelCount {
  std::size_t colours = 0;
  std::size_t notWhite = 0;
  std::size_t total = 0;
};

// What the plot shows on the screen, read from the screen itself.
PixelCount plotPixels(const View& view) {
  PixelCount count;
  RECT r;
  GetWindowRect(GetDlgItem(view.window, idPlot), &r);
  const int width = r.right - r.left, height = r.bottom - r.top;
  if (width <= 0 || height <= 0) return count;
  HDC screen = GetDC(nullptr);
  HDC memory = CreateCompatibleDC(screen);
  BITMAPINFO info{};
  info.bmiHeader = {sizeof(BITMAPINFOHEADER), width, -height, 1, 32, BI_RGB, 0, 0, 0, 0, 0};
  void* bits = nullptr;
  HBITMAP bitmap = CreateDIBSection(screen, &info, DIB_RGB_COLORS, &bits, nullptr, 0);
  HGDIOBJ old = SelectObject(memory, bitmap);
  BitBlt(memory, 0, 0, width, height, screen, r.left, r.top, SRCCOPY);
  GdiFlush();
  std::set<std::uint32_t> colours;
  const auto* pixels = static_cast<const std::uint32_t*>(bits);
  for (int i = 0; i < width * height; ++i) {
    const std::uint32_t p = pixels[i] & 0xFFFFFF;
    colours.insert(p);
    if (p != 0xFFFFFF) ++count.notWhite;
  }
  count.colours = colours.size();
  count.total = static_cast<std::size_t>(width) * height;
  SelectObject(memory, old);
  DeleteObject(bitmap);
  DeleteDC(memory);
  ReleaseDC(nullptr, screen);
  return count;
}

// The bench's inputs as the window shows them, once each present input has a reading.
void checkBench(View& view, Language language, const std::string& what) {
  const bool present[9] = {true, true, true, false, false, false, true, true, true};
  const bool read = waitUntil([&] {
    for (int input = 0; input < 9; ++input) {
      if (present[input] && !isNumber(controlText(view, inputCellId(input, columnRaw)))) return false;
    }
    return true;
  }, 60000);
  check(read, what + ": the present inputs got no reading");
  const wchar_t* labels[9] = {L"C0:Voltage", L"C0:Voltage Average", L"C0:Voltage Range", L"--",
                              L"--", L"--", L"C2:pH", L"C2:Temperature", L"C2:Potential"};
  for (int input = 0; input < 9; ++input) {
    const std::string row = what + ": input " + std::to_string(input);
    check(controlText(view, inputCellId(input, columnIndex)) == std::to_wstring(input), row + " index");
    check(controlText(view, inputCellId(input, columnLiveLabel)) == labels[input],
          row + " nea shows \"" + narrow(controlText(view, inputCellId(input, columnLiveLabel))) + "\"");
    // nead: the stored label, the measurement name without a calibration file.
    if (present[input]) {
      check(controlText(view, inputCellId(input, columnStoredLabel)) == labels[input],
            row + " nead shows \"" + narrow(controlText(view, inputCellId(input, columnStoredLabel))) + "\"");
    }
    const std::wstring raw = controlText(view, inputCellId(input, columnRaw));
    const std::wstring calibrated = controlText(view, inputCellId(input, columnCalibrated));
    if (present[input]) {
      check(isNumber(raw) && isNumber(calibrated),
            row + " values \"" + narrow(raw) + "\", \"" + narrow(calibrated) + "\"");
    } else {
      check(raw == L"--" && calibrated == L"--", row + " absent, shows \"" + narrow(raw) + "\"");
    }
  }
  // Input 2 is a constant 100000 raw, without calibration file its ead too.
  check(controlText(view, inputCellId(2, columnCalibrated)) == L"100000", what + ": input 2 ead");
  check(controlText(view, idTitle).find(L"PowerLink") != std::wstring::npos,
        what + ": title \"" + narrow(controlText(view, idTitle)) + "\"");
  check(!controlText(view, idDescription).empty(), what + ": no description");
  check(controlText(view, int(idHeaderBase) + columnIndex) == textOf(Text::ColumnInput, language),
        what + ": the table's header is not in the language asked");
  check(controlText(view, idClose) == textOf(Text::CloseButton, language), what + ": close button");
  check(controlText(view, idAnalogOutput).find(textOf(Text::AnalogOutput, language)) == 0,
        what + ": analog output \"" + narrow(controlText(view, idAnalogOutput)) + "\"");
  check(!controlText(view, idDigitalInput1).empty(), what + ": digital input 1");
  // A few rounds later the plot holds lines of several colours on its white ground.
  Sleep(3000);
  const PixelCount pixels = plotPixels(view);
  check(pixels.colours >= 4 && pixels.notWhite > pixels.total / 200 &&
            pixels.notWhite < pixels.total / 2,
        what + ": the plot shows " + std::to_string(pixels.colours) + " colours, " +
            std::to_string(pixels.notWhite) + " of " + std::to_string(pixels.total) +
            " pixels drawn");
}

int benchCheck(const std::wstring& program, const std::string& language) {
  checkNoConsole(program);
  const std::wstring folder = freshFolder(L"bench");
  View view = startView(program, language, folder, L"");
  if (view.window == nullptr) return 1;
  checkBench(view, languageOf(language), "bench " + language);
  closeView(view, "bench " + language);
  return failures == 0 ? 0 : 1;
}

int missingCheck(const std::wstring& program, const std::string& language) {
  const std::wstring folder = freshFolder(L"missing");
  const std::wstring alone = folder + L"\\modacq-view.exe";
  CopyFileW(program.c_str(), alone.c_str(), FALSE);
  View view = startView(alone, language, folder, L"");
  if (view.window == nullptr) return 1;
  const std::wstring expected =
      filledIn(textOf(Text::ProblemDriverMissing, languageOf(language)),
               {L"modacq_pasco_usblink.dll", folder});
  const bool shown = waitUntil([&] { return controlText(view, idStatus) == expected; }, 30000);
  check(shown, "missing driver: the status shows \"" + narrow(controlText(view, idStatus)) +
                   "\", not \"" + narrow(expected) + "\"");
  check(controlText(view, inputCellId(0, columnRaw)).empty(), "missing driver: a value shown");
  closeView(view, "missing driver");
  DeleteFileW(alone.c_str());
  return failures == 0 ? 0 : 1;
}

int scenarioCheck(const std::wstring& program, const std::string& language, const std::string& kind) {
  const std::wstring folder = freshFolder(L"scenario");
  const std::wstring scenario = folder + L"\\scenario.json";
  std::wstring expected;
  const Language lang = languageOf(language);
  if (kind == "noInterface") {
    writeFile(scenario, R"({"devices": [], "sleep": false})");
    expected = std::wstring(textOf(Text::ProblemNoInterface, lang));
  } else {
    writeFile(scenario, R"({"devices": [{"index": 0, "productId": 2}], "sleep": false})");
    expected = filledIn(textOf(Text::ProblemNoSensor, lang), {L"Pasco USBLink"});
  }
  View view = startView(program, language, folder, scenario);
  if (view.window == nullptr) return 1;
  const bool shown = waitUntil([&] { return controlText(view, idStatus) == expected; }, 30000);
  check(shown, kind + ": the status shows \"" + narrow(controlText(view, idStatus)) + "\", not \"" +
                   narrow(expected) + "\"");
  for (int input = 0; input < 9; ++input) {
    check(controlText(view, inputCellId(input, columnLiveLabel)) == L"--",
          kind + ": input " + std::to_string(input) + " label");
  }
  closeView(view, kind);
  DeleteFileW(scenario.c_str());
  return failures == 0 ? 0 : 1;
}

// The interface unplugged while the window reads it: the window shows what the driver then
// reports (a live label read after the device has gone), answers its messages, and closes.
int unplugCheck(const std::wstring& program, const std::string& language) {
  const std::wstring folder = freshFolder(L"unplug");
  const std::wstring scenario = folder + L"\\scenario.json";
  writeFile(scenario, R"({"sleep": false,
    "devices": [{"index": 0, "productId": 5, "unplugAfter": 12}],
    "channels": [{"sensorName": "Voltage Sensor", "measurements": [{"name": "Voltage"}],
                  "signals": [{"kind": "constant", "value": 1000}]}]})");
  View view = startView(program, language, folder, scenario);
  if (view.window == nullptr) return 1;
  // nea reads the name live: with no interface the driver answers "Rien !" after the prefix.
  const std::wstring reported = L"C0:Rien !";
  const bool shown = waitUntil(
      [&] { return controlText(view, inputCellId(0, columnLiveLabel)) == reported; }, 30000);
  check(shown, "unplug: input 0's live label is \"" +
                   narrow(controlText(view, inputCellId(0, columnLiveLabel))) + "\", not \"" +
                   narrow(reported) + "\"");
  DWORD_PTR answer = 0;
  check(SendMessageTimeoutW(view.window, WM_NULL, 0, 0, SMTO_ABORTIFHUNG, 5000, &answer) != 0,
        "unplug: the window still answers its messages");
  closeView(view, "unplug");
  DeleteFileW(scenario.c_str());
  return failures == 0 ? 0 : 1;
}

void click(const View& view, int id) {
  SendMessageW(view.window, WM_COMMAND, MAKEWPARAM(id, BN_CLICKED),
               reinterpret_cast<LPARAM>(GetDlgItem(view.window, id)));
}

void type(const View& view, int id, const std::wstring& text) {
  SendMessageW(GetDlgItem(view.window, id), WM_SETTEXT, 0, reinterpret_cast<LPARAM>(text.c_str()));
}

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

// Two references played by the stand-in (raw 10000, then 30000), typed values 1 and 5: gain
// 0.0002, offset -1; the file written, and the driver loaded from that folder as a host would.
int calibrateCheck(const std::wstring& program, const std::string& language) {
  const std::wstring folder = freshFolder(L"calibrate");
  const std::wstring scenario = folder + L"\\scenario.json";
  writeFile(scenario, R"({"devices": [{"index": 0, "productId": 5}], "channels": [
    {"sensorName": "Voltage Sensor",
     "measurements": [{"name": "Voltage"}, {"name": "Current"}, {"name": "Power"}],
     "sampleSize": 4,
     "signals": [{"kind": "steps", "values": [10000, 30000], "hold": 150},
                 {"kind": "constant", "value": 5}, {"kind": "constant", "value": 7}]}]})");
  DeleteFileW((folder + L"\\sens_dat.dat").c_str());
  View view = startView(program, language, folder, scenario);
  if (view.window == nullptr) return 1;
  const Language lang = languageOf(language);
  type(view, idAssistantFolder, folder);
  type(view, idAssistantValue1, L"1");
  auto takeWhenSteadyAt = [&](int take, int point, const std::wstring& raw) {
    const bool steady = waitUntil([&] {
      return controlText(view, idAssistantSteadiness).find(L" " + raw) != std::wstring::npos &&
             IsWindowEnabled(GetDlgItem(view.window, take));
    }, 60000);
    check(steady, "calibrate: never steady at " + narrow(raw) + ": \"" +
                      narrow(controlText(view, idAssistantSteadiness)) + "\"");
    click(view, take);
    check(controlText(view, point).find(raw) != std::wstring::npos,
          "calibrate: point shows \"" + narrow(controlText(view, point)) + "\"");
  };
  takeWhenSteadyAt(idAssistantTake1, idAssistantPoint1, L"10000");
  type(view, idAssistantValue2, language == "fr" ? L"5,0" : L"5.0");
  takeWhenSteadyAt(idAssistantTake2, idAssistantPoint2, L"30000");
  check(controlText(view, idAssistantGainOffset) ==
            filledIn(textOf(Text::AssistantGainOffset, lang), {L"0.0002", L"-1"}),
        "calibrate: gain and offset \"" + narrow(controlText(view, idAssistantGainOffset)) + "\"");
  type(view, idAssistantLabel, L"U corrig\u00E9");
  click(view, idAssistantWrite);
  const std::wstring proved = filledIn(textOf(Text::AssistantProved, lang), {L"0"});
  check(controlText(view, idAssistantReport).find(proved) != std::wstring::npos,
        "calibrate: no proof before writing: \"" + narrow(controlText(view, idAssistantReport)) + "\"");
  const std::string file = readFile(folder + L"\\sens_dat.dat");
  check(file.find("Voltage==>U corrig\xE9:") != std::string::npos, "calibrate: the file holds \"" + file + "\"");
  // The window's own proof: the driver loaded again from the folder.
  const std::wstring reminder(textOf(Text::AssistantReminder, lang));
  const bool proofShown = waitUntil([&] {
    return controlText(view, idAssistantReport).find(reminder) != std::wstring::npos;
  }, 60000);
  check(proofShown, "calibrate: the driver's answers after the write are not shown");
  check(controlText(view, inputCellId(0, columnStoredLabel)) == L"C0:U corrig\u00E9",
        "calibrate: nead now shows \"" + narrow(controlText(view, inputCellId(0, columnStoredLabel))) + "\"");
  // The stand-in starts its steps again with the new load: raw 10000, calibrated 1.
  bool calibratedShown = waitUntil([&] {
    const double calibrated = std::wcstod(controlText(view, inputCellId(0, columnCalibrated)).c_str(), nullptr);
    return std::fabs(calibrated - 1) < 1e-9;
  }, 20000);
  check(calibratedShown, "calibrate: ead now \"" + narrow(controlText(view, inputCellId(0, columnCalibrated))) +
                             "\", raw \"" + narrow(controlText(view, inputCellId(0, columnRaw))) + "\"");
  closeView(view, "calibrate");
  // And a host of its own, started in that folder, loads the real driver and reads the same.
  SetCurrentDirectoryW(folder.c_str());
  HMODULE driver = LoadLibraryExW((binFolder() + L"\\modacq_pasco_usblink.dll").c_str(), nullptr,
                                  LOAD_WITH_ALTERED_SEARCH_PATH);
  check(driver != nullptr, "calibrate: the driver does not load");
  if (driver != nullptr) {
    using Ead = double(__stdcall*)(int);
    using Nead = const char*(__stdcall*)(int);
    auto ead = reinterpret_cast<Ead>(reinterpret_cast<void*>(GetProcAddress(driver, "stdead")));
    auto nead = reinterpret_cast<Nead>(reinterpret_cast<void*>(GetProcAddress(driver, "stdnead")));
    const double value = ead(0);
    check(std::fabs(value - 1) < 1e-9, "calibrate: a host's ead(0) gives " + std::to_string(value));
    check(std::string(nead(0)) == "C0:U corrig\xE9", std::string("calibrate: a host's nead(0) gives ") + nead(0));
    check(ead(1) == 5, "calibrate: input 1 left alone");
    FreeLibrary(driver);
  }
  return failures == 0 ? 0 : 1;
}

int pose(const std::wstring& program, const std::string& what, const std::string& language,
         const std::wstring& ready, const std::wstring& done) {
  const std::wstring folder = freshFolder(L"pose");
  View view = startView(program, language, folder, L"");
  if (view.window == nullptr) return 1;
  SetWindowPos(view.window, HWND_TOP, 0, 0, 0, 0, SWP_NOSIZE);
  checkBench(view, languageOf(language), "pose " + what);
  if (what == "calibration") {
    // Input 2 of the bench, a constant: steady at once. Point 1 taken, point 2 typed.
    HWND combo = GetDlgItem(view.window, idAssistantInput);
    SendMessageW(combo, CB_SETCURSEL, 2, 0);
    SendMessageW(view.window, WM_COMMAND, MAKEWPARAM(idAssistantInput, CBN_SELCHANGE),
                 reinterpret_cast<LPARAM>(combo));
    type(view, idAssistantValue1, L"2");
    waitUntil([&] { return IsWindowEnabled(GetDlgItem(view.window, idAssistantTake1)) != FALSE; }, 30000);
    click(view, idAssistantTake1);
    type(view, idAssistantValue2, language == "fr" ? L"4,5" : L"4.5");
    type(view, idAssistantLabel, language == "fr" ? L"plage (V)" : L"range (V)");
  }
  Sleep(2000);
  writeFile(ready, "ready");
  waitUntil([&] { return GetFileAttributesW(done.c_str()) != INVALID_FILE_ATTRIBUTES; }, 120000);
  closeView(view, "pose " + what);
  return failures == 0 ? 0 : 1;
}

std::wstring wide(const char* text) { return std::wstring(text, text + std::strlen(text)); }

}  // namespace

int main(int argc, char** argv) {
  const std::wstring program = binFolder() + L"\\modacq-view.exe";
  const std::string mode = argc > 1 ? argv[1] : "";
  const std::string language = argc > 2 ? argv[2] : "en";
  int code = 2;
  if (mode == "bench") {
    code = benchCheck(program, language);
  } else if (mode == "calibrate") {
    code = calibrateCheck(program, language);
  } else if (mode == "missing") {
    code = missingCheck(program, language);
  } else if (mode == "scenario" && argc > 3) {
    code = scenarioCheck(program, language, argv[3]);
  } else if (mode == "unplug") {
    code = unplugCheck(program, language);
  } else if (mode == "pose" && argc > 5) {
    code = pose(program, argv[2], argv[3], wide(argv[4]), wide(argv[5]));
  } else {
    std::printf("usage: view_driver bench|missing|unplug LANG | scenario LANG KIND | pose WHAT LANG READY DONE\n");
  }
  std::printf("view_driver %s %s: %s\n", mode.c_str(), language.c_str(),
              code == 0 ? "passed" : "FAILED");
  return code;
}
