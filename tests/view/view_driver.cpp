// Drives modacq-view from another process, as a teacher's clicks would, and reads back what its
// controls show: the end-to-end checks of the window and the poses of its screenshots.
//
//   view_driver bench LANG               the stand-in's bench: nine inputs, values, plot, close
//   view_driver missing LANG             the window alone in a folder: the driver file missing
//   view_driver scenario LANG KIND       KIND noInterface or noSensor, from a stand-in scenario
//   view_driver unplug LANG              the interface unplugged while the window reads it
//   view_driver calibrate LANG           the assistant through its controls (builds that have it)
//   view_driver sensorgone LANG         the assistant's write checked after its sensor has gone
//   view_driver copy LANG                the table copied to the clipboard as the table shows it,
//                                        the plotted readings saved (--save-readings)
//   view_driver names LANG               names outside Windows-1252: a file named on the command
//                                        line, a folder typed with half a surrogate pair
//   view_driver hang LANG                a vendor call that never returns: said, values old
//   view_driver elevated LANG LINKED FOLDER  the program run as administrator started directly
//   view_driver elevate LANG PROGRAM FOLDER ASKS  the window's administrator's write and undo,
//                                        PROGRAM installed under Program Files
//   view_driver pose WHAT LANG READY DONE  WHAT bench, plot, calibration, lost, written or undone: the window brought to that
//                                        state, READY written, held until DONE exists
//
// Prints each failed check and ends with exit code 1 if one failed. LANG is en or fr: the
// window is started with --lang LANG, and its texts are compared with the table's.
#include <windows.h>
#include <shlobj.h>

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <cstring>
#include <functional>
#include <optional>
#include <initializer_list>
#include <set>
#include <string>
#include <string_view>
#include <vector>

#include "assistant/elevated_request.h"
#include "assistant/elevated_write.h"
#include "viewer/assistant_texts.h"
#include "viewer/consent_window_win32.h"
#include "viewer/plot_win32.h"
#include "viewer/view_format.h"
#include "viewer/view_ids.h"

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
               const std::wstring& folder, const std::wstring& scenario,
               const std::wstring& moreArguments = L"") {
  // Through the C runtime, so that the stand-in loaded in this process sees it too.
  _wputenv((L"PASCO_SIM_SCENARIO=" + scenario).c_str());
  SetEnvironmentVariableW(L"PASCO_SIM_SCENARIO", scenario.empty() ? nullptr : scenario.c_str());
  View view;
  std::wstring commandLine = L"\"" + program + L"\" --lang " +
                             std::wstring(language.begin(), language.end()) + moreArguments;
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
  // Its manifest: run as the account that starts it, without virtualisation, on the Windows
  // versions it names (Windows 10 and 11 among them).
  HRSRC found = FindResourceW(image, MAKEINTRESOURCEW(1), MAKEINTRESOURCEW(24));
  HGLOBAL loaded = found != nullptr ? LoadResource(image, found) : nullptr;
  const char* bytes = loaded != nullptr ? static_cast<const char*>(LockResource(loaded)) : nullptr;
  const std::string manifest = bytes != nullptr ? std::string(bytes, SizeofResource(image, found)) : "";
  check(manifest.find("requestedExecutionLevel level=\"asInvoker\"") != std::string::npos,
        "the manifest asks no asInvoker");
  check(manifest.find("{8e0f7a12-bfb3-4fe8-b9a5-48fd50a15a9a}") != std::string::npos,
        "the manifest names no Windows 10");
  FreeLibrary(image);
}

struct PixelCount {
  std::size_t colours = 0;
  std::size_t notWhite = 0;
  std::size_t total = 0;
};

// A control as the screen shows it, in the DIB's 0xRRGGBB pixels.
struct Picture {
  int width = 0;
  int height = 0;
  std::vector<std::uint32_t> pixels;
};

Picture capture(HWND control) {
  Picture picture;
  RECT r;
  if (control == nullptr || !GetWindowRect(control, &r)) return picture;
  const int width = r.right - r.left, height = r.bottom - r.top;
  if (width <= 0 || height <= 0) return picture;
  HDC screen = GetDC(nullptr);
  HDC memory = CreateCompatibleDC(screen);
  BITMAPINFO info{};
  info.bmiHeader = {sizeof(BITMAPINFOHEADER), width, -height, 1, 32, BI_RGB, 0, 0, 0, 0, 0};
  void* bits = nullptr;
  HBITMAP bitmap = CreateDIBSection(screen, &info, DIB_RGB_COLORS, &bits, nullptr, 0);
  HGDIOBJ old = SelectObject(memory, bitmap);
  BitBlt(memory, 0, 0, width, height, screen, r.left, r.top, SRCCOPY);
  GdiFlush();
  const auto* pixels = static_cast<const std::uint32_t*>(bits);
  picture.width = width;
  picture.height = height;
  for (int i = 0; i < width * height; ++i) picture.pixels.push_back(pixels[i] & 0xFFFFFF);
  SelectObject(memory, old);
  DeleteObject(bitmap);
  DeleteDC(memory);
  ReleaseDC(nullptr, screen);
  return picture;
}

// What the plot shows on the screen, read from the screen itself.
PixelCount plotPixels(const View& view) {
  PixelCount count;
  const Picture picture = capture(GetDlgItem(view.window, idPlot));
  const std::set<std::uint32_t> colours(picture.pixels.begin(), picture.pixels.end());
  for (const std::uint32_t p : picture.pixels) {
    if (p != 0xFFFFFF) ++count.notWhite;
  }
  count.colours = colours.size();
  count.total = picture.pixels.size();
  return count;
}

// The bench's inputs as the window shows them, once each present input has a reading.
void checkBench(View& view, Language language, const std::string& what, bool plotInView = true) {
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
  check(controlText(view, int(idHeaderBase) + columnIndex) == textOf(Text::columnInput, language),
        what + ": the table's header is not in the language asked");
  check(controlText(view, idClose) == textOf(Text::closeButton, language), what + ": close button");
  check(controlText(view, idAnalogOutput).find(fillIn(textOf(Text::analogOutput, language), {L"0"})) == 0,
        what + ": analog output \"" + narrow(controlText(view, idAnalogOutput)) + "\"");
  check(!controlText(view, idDigitalInput1).empty(), what + ": digital input 1");
  // A few rounds later the plot holds lines of several colours on its white ground (where the
  // plot is on the screen without scrolling).
  if (!plotInView) return;
  Sleep(3000);
  const PixelCount pixels = plotPixels(view);
  check(pixels.colours >= 4 && pixels.notWhite > pixels.total / 200 &&
            pixels.notWhite < pixels.total / 2,
        what + ": the plot shows " + std::to_string(pixels.colours) + " colours, " +
            std::to_string(pixels.notWhite) + " of " + std::to_string(pixels.total) +
            " pixels drawn");
}


// The middle of the input's colour square beside its check box.
std::uint32_t swatchColour(const View& view, int input) {
  const Picture square = capture(GetDlgItem(view.window, swatchIdBase + input));
  if (square.pixels.empty()) return 0xFF000000;  // no such square: matches no pixel
  return square.pixels[static_cast<std::size_t>(square.height / 2 * square.width + square.width / 2)];
}

struct Rows {
  int first = -1;
  int last = -1;
  int count = 0;  // rows holding at least one pixel of the colour
};

Rows rowsOf(const Picture& picture, std::uint32_t colour) {
  Rows rows;
  for (int y = 0; y < picture.height; ++y) {
    bool found = false;
    for (int x = 0; x < picture.width && !found; ++x) {
      found = picture.pixels[static_cast<std::size_t>(y * picture.width + x)] == colour;
    }
    if (!found) continue;
    if (rows.first < 0) rows.first = y;
    rows.last = y;
    ++rows.count;
  }
  return rows;
}

// Each plotted input is drawn in the colour of its square, in a band of its own: the bands top
// to bottom in the inputs' order, none overlapping. With varying, each input's line also
// crosses most of its band, whatever the size of its values beside the others'.
void checkStrips(const View& view, const std::vector<int>& inputs, bool varying, const std::string& what) {
  const Picture plot = capture(GetDlgItem(view.window, idPlot));
  std::set<std::uint32_t> colours;
  Rows previous;
  for (const int input : inputs) {
    const std::string strip = what + ": input " + std::to_string(input) + "'s strip";
    const std::uint32_t colour = swatchColour(view, input);
    check(colours.insert(colour).second, strip + ": its square has another input's colour");
    const Rows rows = rowsOf(plot, colour);
    check(rows.count > 0, strip + ": no pixel of its square's colour in the plot");
    if (rows.count == 0) continue;
    check(previous.count == 0 || rows.first > previous.last,
          strip + ": rows " + std::to_string(rows.first) + " to " + std::to_string(rows.last) +
              ", not below the strip before it (" + std::to_string(previous.last) + ")");
    const int band = plot.height / static_cast<int>(inputs.size());
    check(rows.last - rows.first < band, strip + " spans " + std::to_string(rows.last - rows.first) +
                                             " rows, more than a band's " + std::to_string(band));
    if (varying) {
      check(rows.count * 2 > band, strip + ": its line holds " + std::to_string(rows.count) +
                                       " rows of a band's " + std::to_string(band) + ": flat");
    }
    previous = rows;
  }
}

void tick(const View& view, int input, bool on) {
  HWND box = GetDlgItem(view.window, inputCellId(input, columnPlot));
  SendMessageW(box, BM_SETCHECK, on ? BST_CHECKED : BST_UNCHECKED, 0);
  SendMessageW(view.window, WM_COMMAND, MAKEWPARAM(inputCellId(input, columnPlot), BN_CLICKED),
               reinterpret_cast<LPARAM>(box));
}

// Three inputs ticked of the bench's six, their ranges orders of magnitude apart (a sine of
// 250000, the pH sensor's slow drifts around 70000 and 150000): each fills a strip of its own.
// An unticked input's square is left hollow.
void checkThreeStrips(View& view, const std::string& what) {
  const std::uint32_t ticked = swatchColour(view, 1);
  for (const int input : {1, 2, 7}) tick(view, input, false);
  Sleep(2000);
  check(swatchColour(view, 1) != ticked, what + ": input 1 unticked, its square still filled");
  checkStrips(view, {0, 6, 8}, true, what + ", three ticked");
  tick(view, 1, true);
  Sleep(1000);
  check(swatchColour(view, 1) == ticked, what + ": input 1 ticked again, its square not filled");
}

int benchCheck(const std::wstring& program, const std::string& language) {
  checkNoConsole(program);
  const std::wstring folder = freshFolder(L"bench");
  View view = startView(program, language, folder, L"");
  if (view.window == nullptr) return 1;
  checkBench(view, languageOf(language), "bench " + language);
  checkStrips(view, {0, 1, 2, 6, 7, 8}, false, "bench " + language);
  checkThreeStrips(view, "bench " + language);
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
      fillIn(textOf(Text::problemDriverMissing, languageOf(language)),
             {L"modacq_pasco_usblink.dll", folder});
  const bool shown = waitUntil([&] { return controlText(view, idStatus) == expected; }, 30000);
  check(shown, "missing driver: the status shows \"" + narrow(controlText(view, idStatus)) +
                   "\", not \"" + narrow(expected) + "\"");
  check(controlText(view, inputCellId(0, columnRaw)).empty(), "missing driver: a value shown");
  closeView(view, "missing driver");
  DeleteFileW(alone.c_str());
  return failures == 0 ? 0 : 1;
}

// sens_dat.dat held open for writing by another program (this one) when the window starts: the
// driver cannot read it and gives the defaults, and the window says so and computes with them,
// so that its own column and the driver's agree.
int heldOpenCheck(const std::wstring& program, const std::string& language) {
  const std::wstring folder = freshFolder(L"held_open");
  const std::wstring scenario = folder + L"\\scenario.json";
  writeFile(scenario, R"({"sleep": false, "devices": [{"index": 0, "productId": 5}],
    "channels": [{"sensorName": "Voltage Sensor", "measurements": [{"name": "Voltage"}],
                  "signals": [{"kind": "constant", "value": 1000}]}]})");
  writeFile(folder + L"\\sens_dat.dat", "Voltage==>doubled:2:0.5\r\n");
  HANDLE held = CreateFileW((folder + L"\\sens_dat.dat").c_str(), GENERIC_WRITE,
                            FILE_SHARE_READ | FILE_SHARE_WRITE, nullptr, OPEN_EXISTING, 0, nullptr);
  check(held != INVALID_HANDLE_VALUE, "held open: the file could not be held");
  View view = startView(program, language, folder, scenario);
  if (view.window == nullptr) {
    CloseHandle(held);
    return 1;
  }
  const std::wstring expected =
      fillIn(textOf(Text::inForceHeldOpen, languageOf(language)), {folder});
  const bool shown =
      waitUntil([&] { return controlText(view, idCalibrationFile) == expected; }, 30000);
  check(shown, "held open: the file's line shows \"" + narrow(controlText(view, idCalibrationFile)) +
                   "\", not \"" + narrow(expected) + "\"");
  const bool read = waitUntil([&] {
    return isNumber(controlText(view, inputCellId(0, columnCalibrated))) &&
           isNumber(controlText(view, inputCellId(0, columnExpected)));
  }, 30000);
  check(read, "held open: no values shown");
  const std::wstring driver = controlText(view, inputCellId(0, columnCalibrated));
  const std::wstring computed = controlText(view, inputCellId(0, columnExpected));
  check(driver == computed && driver.rfind(L"1000", 0) == 0,
        "held open: the driver gives " + narrow(driver) + ", the window computes " + narrow(computed));
  check(controlText(view, inputCellId(0, columnStoredLabel)).find(L"doubled") == std::wstring::npos,
        "held open: the file's label is shown");
  closeView(view, "held open");
  CloseHandle(held);
  DeleteFileW((folder + L"\\sens_dat.dat").c_str());
  DeleteFileW(scenario.c_str());
  return failures == 0 ? 0 : 1;
}

int scenarioCheck(const std::wstring& program, const std::string& language, const std::string& kind) {
  const std::wstring folder = freshFolder(L"scenario");
  const std::wstring scenario = folder + L"\\scenario.json";
  std::wstring expected;
  const Language lang = languageOf(language);
  if (kind == "noInterface") {
    writeFile(scenario, R"({"devices": [], "sleep": false})");
    expected = std::wstring(textOf(Text::problemNoInterface, lang));
  } else {
    writeFile(scenario, R"({"devices": [{"index": 0, "productId": 2}], "sleep": false})");
    expected = fillIn(textOf(Text::problemNoSensor, lang), {L"Pasco USBLink"});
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

// A scenario of one interface with a voltage sensor at a constant 1000, the interface given
// `deviceField` too (how it goes away).
std::string oneVoltageSensor(const std::string& deviceField) {
  return R"({"sleep": false, "devices": [{"index": 0, "productId": 5, )" + deviceField + R"(}],
    "channels": [{"sensorName": "Voltage Sensor", "measurements": [{"name": "Voltage"}],
                  "signals": [{"kind": "constant", "value": 1000}]}]})";
}

// The interface unplugged while the window reads it: the window shows what the driver then
// reports (a live label read after the device has gone), answers its messages, and closes.
int unplugCheck(const std::wstring& program, const std::string& language) {
  const std::wstring folder = freshFolder(L"unplug");
  const std::wstring scenario = folder + L"\\scenario.json";
  writeFile(scenario, oneVoltageSensor(R"("unplugAfter": 12)"));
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

std::wstring assistantLine(Text id, Language language,
                           std::initializer_list<std::wstring_view> values) {
  return fillIn(textOf(id, language), values);
}

// The outcome line shows `expected`, or it is reported with what it shows.
void checkOutcome(const View& view, const std::wstring& expected, const std::string& step) {
  const bool shown = waitUntil([&] { return controlText(view, idAssistantOutcome) == expected; }, 30000);
  check(shown, "calibrate, " + step + ": the line in view shows \"" +
                   narrow(controlText(view, idAssistantOutcome)) + "\", not \"" + narrow(expected) + "\"");
}

// Pixels of the control drawn in an error's red.
std::size_t redPixels(const View& view, int id) {
  std::size_t red = 0;
  for (const std::uint32_t p : capture(GetDlgItem(view.window, id)).pixels) {
    if (((p >> 16) & 0xFF) > 140 && ((p >> 8) & 0xFF) < 80 && (p & 0xFF) < 80) ++red;
  }
  return red;
}

struct HostReads {
  bool loaded = false;
  double ead = 0;
  std::string nead;
};

// A host of its own started in the folder: the real driver loaded afresh there, its input read.
HostReads freshLoad(const std::wstring& folder, int input) {
  HostReads reads;
  wchar_t before[MAX_PATH * 2] = {};
  GetCurrentDirectoryW(MAX_PATH * 2, before);
  SetCurrentDirectoryW(folder.c_str());
  HMODULE driver = LoadLibraryExW((binFolder() + L"\\modacq_pasco_usblink.dll").c_str(), nullptr,
                                  LOAD_WITH_ALTERED_SEARCH_PATH);
  if (driver != nullptr) {
    using Ead = double(__stdcall*)(int);
    using Nead = const char*(__stdcall*)(int);
    auto ead = reinterpret_cast<Ead>(reinterpret_cast<void*>(GetProcAddress(driver, "stdead")));
    auto nead = reinterpret_cast<Nead>(reinterpret_cast<void*>(GetProcAddress(driver, "stdnead")));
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

// Two references played by the stand-in (raw 10000, then 30000), typed values 1 and 5: gain
// 0.0002, offset -1. Each step's outcome is read back from the line in view; the file written,
// the driver loaded again from that folder and checked, a second Write that adds nothing, the
// account's virtual copy found and set aside, undo, and another input started afresh.
int calibrateCheck(const std::wstring& program, const std::string& language) {
  const std::wstring folder = freshFolder(L"calibrate");
  const std::wstring scenario = folder + L"\\scenario.json";
  writeFile(scenario, R"({"devices": [{"index": 0, "productId": 5}], "channels": [
    {"sensorName": "Voltage Sensor",
     "measurements": [{"name": "Voltage"}, {"name": "Current"}, {"name": "Power"}],
     "sampleSize": 4,
     "signals": [{"kind": "steps", "values": [10000, 30000], "hold": 150},
                 {"kind": "constant", "value": 5}, {"kind": "constant", "value": 7}]}]})");
  // The folder as a new one: Wine may give this process the number an earlier run had.
  for (const wchar_t* name : {L"sens_dat.dat", L"sens_dat.dat.orig", L"sens_dat.dat.bak"}) {
    DeleteFileW((folder + L"\\" + name).c_str());
  }
  // This account's virtual copy of the folder's file, as Windows would have made it.
  const std::wstring local = folder + L"\\local";
  const std::wstring virtualFolder = local + L"\\VirtualStore" + folder.substr(2);
  SHCreateDirectoryExW(nullptr, virtualFolder.c_str(), nullptr);
  DeleteFileW((virtualFolder + L"\\sens_dat.dat.kept").c_str());
  writeFile(virtualFolder + L"\\sens_dat.dat", "Voltage==>old copy:3:0\r\n");
  // Windows virtualises only its protected folders: the window is told this one is, as
  // ProgramData is.
  wchar_t programData[MAX_PATH] = {};
  const DWORD programDataLength = GetEnvironmentVariableW(L"ProgramData", programData, MAX_PATH);
  SetEnvironmentVariableW(L"LOCALAPPDATA", local.c_str());
  SetEnvironmentVariableW(L"ProgramData", folder.c_str());
  View view = startView(program, language, folder, scenario);
  SetEnvironmentVariableW(L"LOCALAPPDATA", nullptr);
  SetEnvironmentVariableW(L"ProgramData", programDataLength > 0 && programDataLength < MAX_PATH
                                              ? programData : nullptr);
  if (view.window == nullptr) return 1;
  const Language lang = languageOf(language);
  checkOutcome(view, assistantLine(Text::assistantSaysInputChosen, lang, {L"0"}), "the first input");
  type(view, idAssistantFolder, folder);
  click(view, idAssistantTake1);
  checkOutcome(view, assistantLine(Text::assistantSaysNeedValue, lang, {L"1"}), "no value typed");
  Sleep(500);
  check(redPixels(view, idAssistantOutcome) > 20, "calibrate: a failure is not shown in red");
  type(view, idAssistantValue1, L"1");
  auto takeWhenSteadyAt = [&](int take, const std::wstring& raw) {
    const bool steady = waitUntil([&] {
      return controlText(view, idAssistantSteadiness).find(L" " + raw) != std::wstring::npos &&
             controlText(view, idAssistantSteadiness).find(textOf(Text::assistantSteady, lang).substr(0, 5)) == 0;
    }, 60000);
    check(steady, "calibrate: never steady at " + narrow(raw) + ": \"" +
                      narrow(controlText(view, idAssistantSteadiness)) + "\"");
    click(view, take);
  };
  takeWhenSteadyAt(idAssistantTake1, L"10000");
  checkOutcome(view, assistantLine(Text::assistantSaysPointTaken, lang, {L"1", L"10000", L"1", L"2"}),
               "point 1");
  check(redPixels(view, idAssistantOutcome) == 0, "calibrate: a point taken is shown in red");
  type(view, idAssistantValue2, language == "fr" ? L"5,0" : L"5.0");
  takeWhenSteadyAt(idAssistantTake2, L"30000");
  const std::wstring gainShown = lang == Language::French ? L"0,0002" : L"0.0002";
  checkOutcome(view, assistantLine(Text::assistantSaysFitted, lang, {gainShown, L"-1"}), "point 2");
  check(controlText(view, idAssistantGainOffset) ==
            assistantLine(Text::assistantGainOffset, lang, {gainShown, L"-1"}),
        "calibrate: the fit shows \"" + narrow(controlText(view, idAssistantGainOffset)) + "\"");
  type(view, idAssistantLabel, L"U corrig\u00E9");
  click(view, idAssistantPreview);
  checkOutcome(view, assistantLine(Text::assistantSaysPlanReady, lang, {L"0"}), "preview");
  check(controlText(view, idAssistantReport).find(L"Voltage==>U corrig\u00E9:2e-04:-1") != std::wstring::npos,
        "calibrate: the preview's lines: \"" + narrow(controlText(view, idAssistantReport)) + "\"");
  const std::wstring virtualLine = controlText(view, idAssistantVirtual);
  const std::wstring virtualStart = assistantLine(Text::assistantSaysVirtualCopyFound, lang,
                                                  {virtualFolder + L"\\sens_dat.dat"});
  // Compared up to the input's number, the first place left unfilled.
  check(virtualLine.substr(0, virtualStart.find(L"{2}")) == virtualStart.substr(0, virtualStart.find(L"{2}")) &&
            virtualLine.find(L"old copy") != std::wstring::npos,
        "calibrate: the virtual copy: \"" + narrow(virtualLine) + "\"");
  click(view, idAssistantSetAside);
  // Set aside on the worker: its line says so once done.
  const std::wstring keptPath = virtualFolder + L"\\sens_dat.dat.kept";
  const std::wstring setAside = assistantLine(Text::assistantSaysVirtualCopySetAside, lang, {keptPath});
  check(waitUntil([&] { return controlText(view, idAssistantVirtual) == setAside; }, 30000) &&
            GetFileAttributesW(keptPath.c_str()) != INVALID_FILE_ATTRIBUTES &&
            GetFileAttributesW((virtualFolder + L"\\sens_dat.dat").c_str()) == INVALID_FILE_ATTRIBUTES,
        "calibrate: the virtual copy was not set aside: \"" + narrow(controlText(view, idAssistantVirtual)) + "\"");

  // The driver loaded again from the folder reads the input at once: the stand-in's steps start
  // again at raw 10000, whose calibrated value is 10000 x 0.0002 - 1 = 1.
  const std::wstring target = folder + L"\\sens_dat.dat";
  const std::wstring one = lang == Language::French ? L"1,0000" : L"1.0000";
  const std::wstring asked = assistantLine(Text::assistantSaysDriverGivesAsked, lang,
                                           {L"0", L"C0:U corrig\u00E9", one});
  fileStepUntil(view, idAssistantWrite, assistantLine(Text::assistantSaysWritten, lang, {target}),
                asked, "write");
  const std::wstring details = controlText(view, idAssistantReport);
  check(details.find(assistantLine(Text::assistantSaysCopyOriginalEmpty, lang,
                                   {folder + L"\\sens_dat.dat.orig"})) != std::wstring::npos &&
            details.find(assistantLine(Text::assistantSaysCopyPrevious, lang, {folder + L"\\sens_dat.dat.bak"})) ==
                std::wstring::npos,
        "calibrate: the copies said after the first write: \"" + narrow(details) + "\"");
  const std::string file = readFile(folder + L"\\sens_dat.dat");
  check(file == "Voltage==>U corrig\xE9:2e-04:-1\r\n", "calibrate: the file holds \"" + file + "\"");
  check(GetFileAttributesW((folder + L"\\sens_dat.dat.orig").c_str()) != INVALID_FILE_ATTRIBUTES &&
            readFile(folder + L"\\sens_dat.dat.orig").empty(),
        "calibrate: no empty sens_dat.dat.orig");
  check(controlText(view, inputCellId(0, columnStoredLabel)) == L"C0:U corrig\u00E9",
        "calibrate: nead now shows \"" + narrow(controlText(view, inputCellId(0, columnStoredLabel))) + "\"");

  click(view, idAssistantWrite);
  checkOutcome(view, assistantLine(Text::assistantSaysNothingToWrite, lang, {folder, L"0"}), "a second write");
  check(readFile(folder + L"\\sens_dat.dat") == file, "calibrate: a second write changed the file");

  // Another input starts afresh, with its own label.
  HWND combo = GetDlgItem(view.window, idAssistantInput);
  SendMessageW(combo, CB_SETCURSEL, 1, 0);
  SendMessageW(view.window, WM_COMMAND, MAKEWPARAM(idAssistantInput, CBN_SELCHANGE),
               reinterpret_cast<LPARAM>(combo));
  checkOutcome(view, assistantLine(Text::assistantSaysInputChosen, lang, {L"1"}), "another input");
  check(controlText(view, idAssistantLabel) == L"Current" && controlText(view, idAssistantValue1).empty() &&
            controlText(view, idAssistantValue2).empty() &&
            controlText(view, idAssistantPoint1) == fillIn(textOf(Text::assistantPointNotTaken, lang), {L"1"}),
        "calibrate: another input keeps the previous one's: label \"" +
            narrow(controlText(view, idAssistantLabel)) + "\", point \"" +
            narrow(controlText(view, idAssistantPoint1)) + "\"");

  // Undone, the driver loaded again gives input 0 what no file gives: its name, raw x 1.
  const std::wstring bak = folder + L"\\sens_dat.dat.bak";
  fileStepUntil(view, idAssistantUndo, assistantLine(Text::assistantSaysUndone, lang, {folder, bak}),
                assistantLine(Text::assistantSaysUndoneDriverGives, lang,
                              {folder, L"0", L"C0:Voltage", L"10000"}),
                "undo");
  check(controlText(view, idAssistantReport).find(
            assistantLine(Text::assistantSaysCopyUndone, lang, {bak})) != std::wstring::npos,
        "calibrate: the undo's details: \"" + narrow(controlText(view, idAssistantReport)) + "\"");
  check(GetFileAttributesW(target.c_str()) == INVALID_FILE_ATTRIBUTES && readFile(bak) == file,
        "calibrate: undo did not give back the folder without a file");
  const HostReads undone = freshLoad(folder, 0);
  check(undone.loaded && undone.nead == "C0:Voltage" && undone.ead == 10000,
        "calibrate: after the undo a host reads \"" + undone.nead + "\", " + std::to_string(undone.ead));
  click(view, idAssistantUndo);
  checkOutcome(view, assistantLine(Text::assistantSaysNothingToUndo, lang, {}), "undo again");
  check(!IsWindowEnabled(GetDlgItem(view.window, idAssistantUndo)), "calibrate: Undo offered again");

  // A file of the teacher's that calibrates input 2, given back to its defaults without points.
  writeFile(target, "Power==>P (W):2:1\r\n");
  HWND range = GetDlgItem(view.window, idAssistantInput);
  SendMessageW(range, CB_SETCURSEL, 2, 0);
  SendMessageW(view.window, WM_COMMAND, MAKEWPARAM(idAssistantInput, CBN_SELCHANGE),
               reinterpret_cast<LPARAM>(range));
  SendMessageW(GetDlgItem(view.window, idAssistantReset), BM_SETCHECK, BST_CHECKED, 0);
  fileStepUntil(view, idAssistantWrite, assistantLine(Text::assistantSaysWritten, lang, {target}),
                assistantLine(Text::assistantSaysDriverGivesAsked, lang,
                              {L"2", L"C0:Power", L"7"}),
                "reset");
  const HostReads reset = freshLoad(folder, 2);
  check(reset.loaded && reset.nead == "C0:Power" && reset.ead == 7,
        "calibrate: after the reset a host reads \"" + reset.nead + "\", " + std::to_string(reset.ead));
  check(readFile(bak) == "Power==>P (W):2:1\r\n", "calibrate: the reset's .bak");
  closeView(view, "calibrate");
  // The folder as before the first write, for the write as administrator.
  DeleteFileW(target.c_str());

  // The file the window wrote, put back as it was: a host of its own, started in that folder,
  // loads the real driver and reads the same.
  writeFile(folder + L"\\sens_dat.dat", file);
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

// The sensor unplugged after the input was chosen (the stand-in's next load reads a bench
// without it), then a reset written: the driver loaded again finds no sensor to check, and the
// line says so and stays; the folder holds the reset, as a host with the sensor back reads.
int sensorGoneCheck(const std::wstring& program, const std::string& language) {
  const Language lang = languageOf(language);
  const std::wstring folder = freshFolder(L"sensorgone");
  const std::wstring scenario = folder + L"\\scenario.json";
  const std::wstring target = folder + L"\\sens_dat.dat";
  for (const wchar_t* name : {L"sens_dat.dat.orig", L"sens_dat.dat.bak"}) {
    DeleteFileW((folder + L"\\" + name).c_str());
  }
  const std::string withSensor = oneVoltageSensor(R"("unplugAfter": 1000000)");
  writeFile(scenario, withSensor);
  writeFile(target, "Voltage==>old:2:0\r\n");
  View view = startView(program, language, folder, scenario);
  if (view.window == nullptr) return 1;
  checkOutcome(view, assistantLine(Text::assistantSaysInputChosen, lang, {L"0"}), "the first input");
  type(view, idAssistantFolder, folder);
  writeFile(scenario, R"({"devices": [{"index": 0, "productId": 5}], "sleep": false})");
  SendMessageW(GetDlgItem(view.window, idAssistantReset), BM_SETCHECK, BST_CHECKED, 0);
  fileStepUntil(view, idAssistantWrite, assistantLine(Text::assistantSaysWritten, lang, {target}),
                assistantLine(Text::assistantSaysSensorGone, lang, {target, L"0"}), "sensor gone");
  writeFile(scenario, withSensor);
  const HostReads reads = freshLoad(folder, 0);
  check(reads.loaded && reads.nead == "C0:Voltage" && reads.ead == 1000,
        "sensor gone: a host reads \"" + reads.nead + "\", " + std::to_string(reads.ead));
  closeView(view, "sensor gone");
  DeleteFileW(scenario.c_str());
  return failures == 0 ? 0 : 1;
}

// The status line while the interface does not answer: the table's sentence with its two places
// filled, the first (since when) the same at each look.
struct SilenceShown {
  bool shown = false;
  std::wstring since, line;
};

SilenceShown silenceShown(const View& view, Language language) {
  const std::wstring pattern(textOf(Text::statusInterfaceSilent, language));
  const std::size_t one = pattern.find(L"{1}"), two = pattern.find(L"{2}");
  const std::wstring line = controlText(view, idStatus);
  const std::wstring between = pattern.substr(one + 3, two - one - 3), after = pattern.substr(two + 3);
  if (line.compare(0, one, pattern, 0, one) != 0 || line.size() < after.size() ||
      line.compare(line.size() - after.size(), after.size(), after) != 0) {
    return {false, {}, line};
  }
  const std::size_t cut = line.find(between, one);
  if (cut == std::wstring::npos) return {false, {}, line};
  return {true, line.substr(one, cut - one), line};
}

// A vendor call that never returns (the interface gone in the middle of an acquisition): within
// a few seconds the status line says since when the interface has not answered, the values are
// drawn greyed, the line is said again as the silence goes on; the window still closes, and its
// process ends.
int hangCheck(const std::wstring& program, const std::string& language) {
  const Language lang = languageOf(language);
  const std::wstring folder = freshFolder(L"hang");
  const std::wstring scenario = folder + L"\\scenario.json";
  // A few rounds read before the call that never returns.
  writeFile(scenario, oneVoltageSensor(R"("hangAfter": 30)"));
  View view = startView(program, language, folder, scenario);
  if (view.window == nullptr) return 1;
  check(waitUntil([&] { return isNumber(controlText(view, inputCellId(0, columnCalibrated))); }, 60000),
        "hang: no value was read before the hang");
  SilenceShown first;
  check(waitUntil([&] { return (first = silenceShown(view, lang)).shown; }, 60000),
        "hang: the status line shows \"" + narrow(first.line) + "\"");
  // The since-when is a time of day; the values kept, drawn in the system's grey.
  check(first.since.size() == 8 && first.since[2] == L':' && first.since[5] == L':',
        "hang: since \"" + narrow(first.since) + "\"");
  const std::wstring value = controlText(view, inputCellId(0, columnCalibrated));
  check(isNumber(value), "hang: the last value is no longer shown: \"" + narrow(value) + "\"");
  check(controlText(view, idRoundInfo).compare(0, 8, textOf(Text::statusLastRound, lang), 0, 8) == 0,
        "hang: the round line shows \"" + narrow(controlText(view, idRoundInfo)) + "\"");
  // Drawn at the next paint: looked at until then.
  const COLORREF grey = GetSysColor(COLOR_GRAYTEXT);
  std::size_t greyPixels = 0, darkPixels = 0;
  waitUntil([&] {
    greyPixels = darkPixels = 0;
    for (const std::uint32_t p : capture(GetDlgItem(view.window, inputCellId(0, columnCalibrated))).pixels) {
      const int r = (p >> 16) & 0xFF, g = (p >> 8) & 0xFF, b = p & 0xFF;
      if (std::abs(r - GetRValue(grey)) + std::abs(g - GetGValue(grey)) + std::abs(b - GetBValue(grey)) < 24) {
        ++greyPixels;
      }
      if (r + g + b < GetRValue(grey) + GetGValue(grey) + GetBValue(grey) - 120) ++darkPixels;
    }
    return greyPixels > 10 && darkPixels == 0;
  }, 10000);
  check(greyPixels > 10 && darkPixels == 0, "hang: the old value is drawn with " +
                                                std::to_string(greyPixels) + " grey and " +
                                                std::to_string(darkPixels) + " dark pixels");
  SilenceShown again;
  check(waitUntil([&] { again = silenceShown(view, lang); return again.shown && again.line != first.line; }, 30000),
        "hang: the status line is not said again: \"" + narrow(again.line) + "\"");
  check(again.since == first.since, "hang: since " + narrow(first.since) + ", then " + narrow(again.since));
  PostMessageW(view.window, WM_CLOSE, 0, 0);
  const bool ended = WaitForSingleObject(view.process.hProcess, 20000) == WAIT_OBJECT_0;
  check(ended, "hang: the process did not end after WM_CLOSE");
  DWORD code = 1;
  GetExitCodeProcess(view.process.hProcess, &code);
  check(!ended || code == 0, "hang: exit code " + std::to_string(code) + " after WM_CLOSE");
  if (!ended) TerminateProcess(view.process.hProcess, 9);
  CloseHandle(view.process.hProcess);
  CloseHandle(view.process.hThread);
  DeleteFileW(scenario.c_str());
  return failures == 0 ? 0 : 1;
}

// ---------------------------------------------------------------------------------------------
// The layout, read from the window itself: the window inside the screen's work area, every
// control inside the client's width and the content's height (the window scrolls when the
// content is taller), no two controls over each other, and every text inside its control.

struct Placed {
  HWND control;
  int id;
  RECT rect;  // in the content's coordinates: the client's, scrolled to the top
};

BOOL CALLBACK collectChild(HWND child, LPARAM parameter) {
  auto* children = reinterpret_cast<std::vector<HWND>*>(parameter);
  children->push_back(child);
  return TRUE;
}

std::string rectText(const RECT& r) {
  char text[96];
  std::snprintf(text, sizeof text, "(%ld,%ld)-(%ld,%ld)", static_cast<long>(r.left),
                static_cast<long>(r.top), static_cast<long>(r.right), static_cast<long>(r.bottom));
  return text;
}

// The font the window gives its controls: the system's message font (a font handle of the
// window's process means nothing here).
HFONT windowFont() {
  static HFONT font = [] {
    NONCLIENTMETRICSW metrics{};
    metrics.cbSize = offsetof(NONCLIENTMETRICSW, iPaddedBorderWidth);
    SystemParametersInfoW(SPI_GETNONCLIENTMETRICS, metrics.cbSize, &metrics, 0);
    return CreateFontIndirectW(&metrics.lfMessageFont);
  }();
  return font;
}

// The text's size in the window's font; `width` for a text that wraps.
SIZE textSize(HWND control, const std::wstring& value, bool wraps, int width) {
  HDC dc = GetDC(control);
  HGDIOBJ old = SelectObject(dc, windowFont());
  std::wstring shown;
  for (std::size_t k = 0; k < value.size(); ++k) {
    if (value[k] == L'&' && k + 1 < value.size()) ++k;  // a mnemonic's mark is not drawn
    shown += value[k];
  }
  RECT r{0, 0, wraps ? width : 100000, 0};
  DrawTextW(dc, shown.c_str(), static_cast<int>(shown.size()), &r,
            DT_CALCRECT | DT_NOPREFIX | (wraps ? DT_WORDBREAK : DT_SINGLELINE));
  SelectObject(dc, old);
  ReleaseDC(control, dc);
  return {r.right - r.left, r.bottom - r.top};
}

void checkLayout(View& view, const std::string& what) {
  RECT work{};
  SystemParametersInfoW(SPI_GETWORKAREA, 0, &work, 0);
  RECT frame{};
  GetWindowRect(view.window, &frame);
  check(frame.left >= work.left && frame.top >= work.top && frame.right <= work.right &&
            frame.bottom <= work.bottom,
        what + ": the window " + rectText(frame) + " is not inside the work area " + rectText(work));
  SendMessageW(view.window, WM_VSCROLL, MAKEWPARAM(SB_TOP, 0), 0);
  RECT client{};
  GetClientRect(view.window, &client);
  std::vector<HWND> children;
  EnumChildWindows(view.window, collectChild, reinterpret_cast<LPARAM>(&children));
  // Where the Close button, the lowest control, stands scrolled to the top and to the bottom:
  // the difference is how far the content scrolls.
  const auto closeTop = [&] {
    RECT r{};
    GetWindowRect(GetDlgItem(view.window, idClose), &r);
    MapWindowPoints(nullptr, view.window, reinterpret_cast<POINT*>(&r), 2);
    return r;
  };
  const RECT atTop = closeTop();
  SendMessageW(view.window, WM_VSCROLL, MAKEWPARAM(SB_BOTTOM, 0), 0);
  const RECT atBottom = closeTop();
  SendMessageW(view.window, WM_VSCROLL, MAKEWPARAM(SB_TOP, 0), 0);
  const LONG scrolled = atTop.top - atBottom.top;
  const bool scrolls = scrolled > 0;
  const LONG contentHeight = client.bottom + scrolled;
  check(atBottom.bottom <= client.bottom,
        what + ": scrolled to the bottom, the Close button " + rectText(atBottom) +
            " is still below the client's " + std::to_string(client.bottom));
  std::vector<Placed> placed;
  for (HWND child : children) {
    if (GetParent(child) != view.window || !IsWindowVisible(child)) continue;
    RECT r{};
    GetWindowRect(child, &r);
    MapWindowPoints(nullptr, view.window, reinterpret_cast<POINT*>(&r), 2);
    placed.push_back({child, GetDlgCtrlID(child), r});
  }
  check(placed.size() > 60, what + ": only " + std::to_string(placed.size()) + " controls");
  RECT groupBox{};
  for (const Placed& p : placed) {
    if (p.id == idAssistantCaption) groupBox = p.rect;
  }
  for (const Placed& p : placed) {
    const std::string name = what + ": control " + std::to_string(p.id) + " " + rectText(p.rect);
    check(p.rect.left >= 0 && p.rect.right <= client.right && p.rect.top >= 0 &&
              p.rect.bottom <= contentHeight,
          name + " is outside the content, " + std::to_string(client.right) + " by " +
              std::to_string(contentHeight));
    if (p.id > idAssistantCaption && p.id <= idAssistantSetAside) {
      check(p.rect.left >= groupBox.left && p.rect.right <= groupBox.right &&
                p.rect.top >= groupBox.top && p.rect.bottom <= groupBox.bottom,
            name + " is outside the assistant's frame " + rectText(groupBox));
    }
    // The text inside its control: one line across its width, or wrapped within its height.
    wchar_t className[32] = {};
    GetClassNameW(p.control, className, 32);
    const LONG style = GetWindowLongW(p.control, GWL_STYLE);
    const std::wstring value = controlText(view, p.id);
    const int width = p.rect.right - p.rect.left, height = p.rect.bottom - p.rect.top;
    if (_wcsicmp(className, L"STATIC") == 0 && !value.empty()) {
      const DWORD kind = static_cast<DWORD>(style) & SS_TYPEMASK;
      const bool wraps = kind == SS_LEFT;
      const SIZE size = textSize(p.control, value, wraps, width);
      check(wraps ? size.cy <= height : size.cx <= width,
            name + ": its text \"" + narrow(value) + "\" takes " + std::to_string(size.cx) + " by " +
                std::to_string(size.cy));
    } else if (_wcsicmp(className, L"BUTTON") == 0 && (style & BS_TYPEMASK) != BS_GROUPBOX &&
               !value.empty()) {
      const bool box = (style & BS_TYPEMASK) == BS_AUTOCHECKBOX;
      const SIZE size = textSize(p.control, value, false, width);
      const int room = width - (box ? GetSystemMetrics(SM_CXMENUCHECK) + 4 : 4);
      check(size.cx <= room, name + ": its text \"" + narrow(value) + "\" takes " +
                                 std::to_string(size.cx) + " of " + std::to_string(room));
    }
  }
  for (std::size_t a = 0; a < placed.size(); ++a) {
    for (std::size_t b = a + 1; b < placed.size(); ++b) {
      if (placed[a].id == idAssistantCaption || placed[b].id == idAssistantCaption) continue;
      RECT both{};
      if (IntersectRect(&both, &placed[a].rect, &placed[b].rect)) {
        check(false, what + ": controls " + std::to_string(placed[a].id) + " " +
                         rectText(placed[a].rect) + " and " + std::to_string(placed[b].id) + " " +
                         rectText(placed[b].rect) + " overlap");
      }
    }
  }
  HDC screen = GetDC(nullptr);
  std::printf("layout %s: %ld x %ld screen at %d dpi, window %ld x %ld, content %ld high%s\n",
              what.c_str(), static_cast<long>(GetSystemMetrics(SM_CXSCREEN)),
              static_cast<long>(GetSystemMetrics(SM_CYSCREEN)), GetDeviceCaps(screen, LOGPIXELSY),
              static_cast<long>(frame.right - frame.left), static_cast<long>(frame.bottom - frame.top),
              static_cast<long>(contentHeight), scrolls ? ", scrolled" : "");
  std::fflush(stdout);
  ReleaseDC(nullptr, screen);
}

int layoutCheck(const std::wstring& program, const std::string& language) {
  const std::wstring folder = freshFolder(L"layout");
  View view = startView(program, language, folder, L"");
  if (view.window == nullptr) return 1;
  checkBench(view, languageOf(language), "layout " + language, false);
  checkLayout(view, "layout " + language);
  closeView(view, "layout " + language);
  return failures == 0 ? 0 : 1;
}

int pose(const std::wstring& program, const std::string& what, const std::string& language,
         const std::wstring& ready, const std::wstring& done) {
  const std::wstring folder = freshFolder(L"pose");
  // For the plot, the pH calibrated (near 7) beside a raw potential near 150000 and a voltage
  // swinging by 500000.
  const std::wstring calibration = folder + L"\\sens_dat.dat";
  DeleteFileW(calibration.c_str());
  if (what == "plot") writeFile(calibration, "pH==>pH:1e-04:0\r\n");
  // For a lost interface, one sensor read a few rounds, then a call that never returns.
  const std::wstring scenario = folder + L"\\scenario.json";
  if (what == "lost") writeFile(scenario, oneVoltageSensor(R"("hangAfter": 30)"));
  View view = startView(program, language, folder, what == "lost" ? scenario : L"");
  if (view.window == nullptr) return 1;
  SetWindowPos(view.window, HWND_TOP, 0, 0, 0, 0, SWP_NOSIZE);
  if (what == "lost") {
    check(waitUntil([&] { return silenceShown(view, languageOf(language)).shown; }, 60000),
          "pose lost: the interface is not said lost");
  } else {
    checkBench(view, languageOf(language), "pose " + what);
  }
  if (what == "plot") {
    for (const int input : {1, 2, 7}) tick(view, input, false);
    Sleep(1000);
    checkStrips(view, {0, 6, 8}, true, "pose plot");
  }
  if (what == "calibration") {
    // Input 2 of the bench, a constant: steady at once. Point 1 taken, point 2 typed.
    HWND combo = GetDlgItem(view.window, idAssistantInput);
    SendMessageW(combo, CB_SETCURSEL, 2, 0);
    SendMessageW(view.window, WM_COMMAND, MAKEWPARAM(idAssistantInput, CBN_SELCHANGE),
                 reinterpret_cast<LPARAM>(combo));
    type(view, idAssistantValue1, L"2");
    const std::wstring steady(textOf(Text::assistantSteady, languageOf(language)).substr(0, 5));
    waitUntil([&] { return controlText(view, idAssistantSteadiness).find(steady) == 0; }, 30000);
    click(view, idAssistantTake1);
    type(view, idAssistantValue2, language == "fr" ? L"4,5" : L"4.5");
    type(view, idAssistantLabel, language == "fr" ? L"plage (V)" : L"range (V)");
  }
  if (what == "written" || what == "undone") {
    // Input 0 of the bench, a sine: two points a moment apart, written, then undone.
    for (const wchar_t* name : {L"sens_dat.dat.orig", L"sens_dat.dat.bak"}) {
      DeleteFileW((folder + L"\\" + name).c_str());
    }
    type(view, idAssistantValue1, L"1");
    click(view, idAssistantTake1);
    Sleep(1500);
    type(view, idAssistantValue2, language == "fr" ? L"4,5" : L"4.5");
    click(view, idAssistantTake2);
    type(view, idAssistantLabel, language == "fr" ? L"tension (V)" : L"voltage (V)");
    click(view, idAssistantWrite);
    waitUntil([&] { return IsWindowEnabled(GetDlgItem(view.window, idAssistantUndo)) != FALSE; },
              30000);
    if (what == "undone") {
      click(view, idAssistantUndo);
      waitUntil([&] { return IsWindowEnabled(GetDlgItem(view.window, idAssistantWrite)) != FALSE; },
                30000);
    }
  }
  Sleep(2000);
  writeFile(ready, "ready");
  waitUntil([&] { return GetFileAttributesW(done.c_str()) != INVALID_FILE_ATTRIBUTES; }, 120000);
  closeView(view, "pose " + what);
  return failures == 0 ? 0 : 1;
}

std::wstring clipboardText() {
  std::wstring text;
  if (!OpenClipboard(nullptr)) return L"<the clipboard is held>";
  if (HANDLE data = GetClipboardData(CF_UNICODETEXT)) {
    if (const auto* chars = static_cast<const wchar_t*>(GlobalLock(data))) {
      text = chars;
      GlobalUnlock(data);
    }
  }
  CloseClipboard();
  return text;
}

// The table as its cells show it, in the copy's layout: tabs, CR LF, a value cell without
// reading ("--") empty.
std::wstring tableShown(const View& view) {
  std::wstring out;
  for (int row = -1; row < 9; ++row) {
    for (int column = 0; column < columnPlot; ++column) {
      std::wstring cell = controlText(view, row < 0 ? int(idHeaderBase) + column : inputCellId(row, column));
      if (row >= 0 && column >= columnRaw && cell == L"--") cell.clear();
      if (column > 0) out += L'\t';
      out += cell;
    }
    out += L"\r\n";
  }
  return out;
}

std::vector<std::string> csvCells(const std::string& line, char separator) {
  std::vector<std::string> cells(1);
  for (const char c : line) {
    if (c == separator) cells.emplace_back();
    else cells.back() += c;
  }
  return cells;
}

// The Copy table button puts on the clipboard what the table shows; Save readings (to the file
// --save-readings names) writes the plotted inputs' rounds with the probe's columns.
int copyCheck(const std::wstring& program, const std::string& language) {
  const Language lang = languageOf(language);
  const std::wstring folder = freshFolder(L"copy");
  const std::wstring csvPath = folder + L"\\readings.csv";
  View view = startView(program, language, folder, L"",
                        L" --save-readings \"" + csvPath + L"\"");
  if (view.window == nullptr) return 1;
  const bool read = waitUntil([&] {
    for (const int input : {0, 1, 2, 6, 7, 8}) {
      if (!isNumber(controlText(view, inputCellId(input, columnCalibrated)))) return false;
    }
    return true;
  }, 60000);
  check(read, "copy: the present inputs got no reading");
  check(controlText(view, idCopyTable) == textOf(Text::copyTableButton, lang), "copy: its button");

  // The table changes with each round: a copy between two identical looks at it is compared.
  bool compared = false;
  for (int attempt = 0; attempt < 20 && !compared; ++attempt) {
    if (OpenClipboard(nullptr)) {
      EmptyClipboard();
      CloseClipboard();
    }
    const std::wstring before = tableShown(view);
    click(view, idCopyTable);
    const std::wstring copied = clipboardText();
    if (tableShown(view) != before) continue;
    compared = true;
    check(copied == before, "copy: the clipboard holds \"" + narrow(copied) +
                                "\" where the table shows \"" + narrow(before) + "\"");
  }
  check(compared, "copy: the table never stood still between two rounds");

  Sleep(2500);  // a few rounds in the history
  click(view, idSaveReadings);
  const std::string csv = readFile(csvPath);
  const char separator = lang == Language::French ? ';' : ',';
  const std::string s(1, separator);
  const std::string header = "\xEF\xBB\xBFtimestamp" + s + "round" + s + "input 0 C0:Voltage" + s +
                             "input 1 C0:Voltage Average" + s + "input 2 C0:Voltage Range" + s +
                             "input 6 C2:pH" + s + "input 7 C2:Temperature" + s +
                             "input 8 C2:Potential" + s + "duration (ms)\r\n";
  check(csv.compare(0, header.size(), header) == 0,
        "copy: the saved readings start \"" + csv.substr(0, 300) + "\"");
  std::vector<std::string> rows;
  for (std::size_t start = header.size(), end; (end = csv.find("\r\n", start)) != std::string::npos;
       start = end + 2) {
    rows.push_back(csv.substr(start, end - start));
  }
  check(rows.size() >= 2, "copy: " + std::to_string(rows.size()) + " rounds saved");
  for (const std::string& row : rows) {
    const auto cells = csvCells(row, separator);
    // Input 2 is a constant 100000 raw, and so is its ead without calibration file.
    check(cells.size() == 9 && cells[0].size() == 23 && cells[0][10] == 'T' && cells[4] == "100000",
          "copy: a saved round reads \"" + row + "\"");
  }
  closeView(view, "copy " + language);
  return failures == 0 ? 0 : 1;
}

// Names outside Windows-1252 reach their files as typed: --save-readings writes the file it
// names, no look-alike; a folder typed with half a surrogate pair is refused, with its sentence.
int namesCheck(const std::wstring& program, const std::string& language) {
  const Language lang = languageOf(language);
  // A long folder name outside Windows-1252, with a file that labels every input: the line on
  // the file in force is longer than any fixed buffer of the window's would hold, and must be
  // laid out whole.
  std::wstring longName;
  while (longName.size() < 185) longName += L"\u0141\u00F3d\u017A \u6E2C\u5B9A ";
  const std::wstring folder = freshFolder(L"names") + L"\\" + longName;
  CreateDirectoryW(folder.c_str(), nullptr);
  writeFile(folder + L"\\sens_dat.dat",
            "Voltage==>a:1:0\r\nVoltage Average==>b:1:0\r\nVoltage Range==>c:1:0\r\n"
            "pH==>d:1:0\r\nTemperature==>e:1:0\r\nPotential==>f:1:0\r\n");
  const std::wstring name = L"\u0141\u00F3d\u017A \u6E2C\u5B9A.csv";  // Łódź 測定
  DeleteFileW((folder + L"\\" + name).c_str());
  View view = startView(program, language, folder, L"", L" --save-readings \"" + folder + L"\\" + name + L"\"");
  if (view.window == nullptr) return 1;
  check(waitUntil([&] { return isNumber(controlText(view, inputCellId(0, columnCalibrated))); }, 60000),
        "names: input 0 got no reading");
  Sleep(1500);  // a few rounds in the history
  click(view, idSaveReadings);
  const std::string csv = readFile(folder + L"\\" + name);
  check(csv.compare(0, 12, "\xEF\xBB\xBFtimestamp") == 0, "names: the file named holds \"" + csv.substr(0, 40) + "\"");
  WIN32_FIND_DATAW found{};
  int files = 0;
  HANDLE search = FindFirstFileW((folder + L"\\*.csv").c_str(), &found);
  for (bool more = search != INVALID_HANDLE_VALUE; more; more = FindNextFileW(search, &found)) ++files;
  if (search != INVALID_HANDLE_VALUE) FindClose(search);
  check(files == 1, "names: " + std::to_string(files) + " CSV files in the folder");
  const std::wstring inForce = controlText(view, idCalibrationFile);
  check(inForce.size() > 511 && inForce.find(longName) != std::wstring::npos,
        "names: the file in force: \"" + narrow(inForce) + "\"");
  checkLayout(view, "names " + language);

  checkOutcome(view, assistantLine(Text::assistantSaysInputChosen, lang, {L"0"}), "names, the first input");
  SendMessageW(GetDlgItem(view.window, idAssistantReset), BM_SETCHECK, BST_CHECKED, 0);
  type(view, idAssistantFolder, folder + L"\\h\xD83Dx");
  click(view, idAssistantPreview);
  checkOutcome(view, assistantLine(Text::assistantSaysFolderNotAName, lang, {}), "names, a lone surrogate");
  closeView(view, "names " + language);
  DeleteFileW((folder + L"\\" + name).c_str());
  return failures == 0 ? 0 : 1;
}

std::wstring wide(const char* text) { return std::wstring(text, text + std::strlen(text)); }

// ---- The administrator's write ------------------------------------------------------------

// The program run as administrator, started as the window starts it (under Wine "runas" only
// starts it): its command line built from the request, or given as is.
PROCESS_INFORMATION startElevated(const std::wstring& program, const std::vector<std::string>& arguments) {
  std::wstring commandLine = L"\"" + program + L"\"";
  for (const std::string& argument : arguments) commandLine += L" " + modacq_client::utf16FromUtf8(argument);
  STARTUPINFOW startup{};
  startup.cb = sizeof startup;
  PROCESS_INFORMATION process{};
  check(CreateProcessW(program.c_str(), commandLine.data(), nullptr, nullptr, FALSE, 0, nullptr,
                       nullptr, &startup, &process) != FALSE,
        "elevated: the program could not be started");
  return process;
}

std::optional<modacq_assistant::ElevatedEnd> endOf(PROCESS_INFORMATION& process) {
  if (process.hProcess == nullptr) return std::nullopt;
  WaitForSingleObject(process.hProcess, 60000);
  DWORD code = 0;
  GetExitCodeProcess(process.hProcess, &code);
  if (code == STILL_ACTIVE) TerminateProcess(process.hProcess, 9);
  CloseHandle(process.hProcess);
  CloseHandle(process.hThread);
  process = {};
  return modacq_assistant::elevatedEndOf(code);
}

struct ConsentSearch {
  HWND found = nullptr;
};

BOOL CALLBACK findConsent(HWND window, LPARAM parameter) {
  wchar_t name[64];
  if (GetClassNameW(window, name, 64) && std::wcscmp(name, consentClassName) == 0 &&
      IsWindowVisible(window)) {
    reinterpret_cast<ConsentSearch*>(parameter)->found = window;
    return FALSE;
  }
  return TRUE;
}

// The window of the program run as administrator, whoever started it.
HWND waitForConsent() {
  ConsentSearch search;
  waitUntil([&] {
    EnumWindows(findConsent, reinterpret_cast<LPARAM>(&search));
    return search.found != nullptr;
  }, 90000);
  check(search.found != nullptr, "elevated: its window did not appear");
  return search.found;
}

std::wstring itemText(HWND window, int id) {
  View view;
  view.window = window;
  return controlText(view, id);
}

// A key pressed in the window's lines, as the keyboard sends it.
void press(HWND consent, WPARAM key) {
  HWND lines = GetDlgItem(consent, idConsentLines);
  PostMessageW(lines, WM_KEYDOWN, key, 1);
  PostMessageW(lines, WM_KEYUP, key, 0xC0000001);
}

// The script's part of the check: the folder locked (so that this account may not write in it,
// as a standard account under Program Files) or unlocked; `asks` is the folder of the requests.
void askScript(const std::wstring& asks, const std::wstring& what) {
  writeFile(asks + L"\\" + what + L".ask", "");
  const bool done = waitUntil([&] {
    return GetFileAttributesW((asks + L"\\" + what + L".done").c_str()) != INVALID_FILE_ATTRIBUTES;
  }, 60000);
  check(done, "elevate: the script did not " + narrow(what));
}

std::vector<std::string> shownLines(const std::wstring& text) {
  std::vector<std::string> lines;
  std::string line;
  for (const wchar_t c : text) {
    if (c == L'\r') continue;
    if (c == L'\n') {
      lines.push_back(line);
      line.clear();
    } else {
      line += static_cast<char>(c);  // the lines here are ASCII
    }
  }
  if (!line.empty()) lines.push_back(line);
  return lines;
}

// The program run as administrator started directly: a folder through a link, a network path,
// a device path, a verbatim path, an input the driver does not give and a command line that is
// not a request are refused before its window, each with its reason; a request shows its lines,
// Enter writes exactly those; another request (the command line changed) shows its own, and
// Escape writes nothing; an undo shows what it puts back.
int elevatedCheck(const std::wstring& program, const std::string& language,
                  const std::wstring& linked, const std::wstring& folder) {
  namespace ca = modacq_assistant;
  const std::string seed = "pH:1:0\r\n";
  writeFile(folder + L"\\sens_dat.dat", seed);
  auto request = [&](const std::wstring& where, int input, double gain) {
    ca::ElevatedRequest r;
    r.french = language == "fr";
    r.folder = narrow(where);
    r.input = input;
    r.gain = gain;
    r.offset = 0.5;
    r.label = "U (V)";
    return ca::elevatedArguments(r);
  };
  struct Refused {
    const char* what;
    std::vector<std::string> arguments;
    ca::ElevatedRefusal refusal;
    ca::FolderRefusal folder;
  };
  const Refused refused[] = {
      {"a link on the way", request(linked, 0, 2), ca::ElevatedRefusal::Folder, ca::FolderRefusal::LinkOnTheWay},
      {"a network path", request(L"\\\\server\\share\\labo", 0, 2), ca::ElevatedRefusal::Folder,
       ca::FolderRefusal::NetworkPath},
      {"a device path", request(L"\\\\.\\" + folder, 0, 2), ca::ElevatedRefusal::Folder,
       ca::FolderRefusal::DevicePath},
      {"a verbatim path", request(L"\\\\?\\" + folder, 0, 2), ca::ElevatedRefusal::Folder,
       ca::FolderRefusal::VerbatimPath},
      // Input 3 has no sensor on the bench: nothing names it but the command line.
      {"an invented input", request(folder, 3, 2), ca::ElevatedRefusal::InputNotGiven, ca::FolderRefusal::None},
      {"not a request", {"--as-administrator", "write", "en", "zz", "0", "2", "0.5", "x"},
       ca::ElevatedRefusal::BadRequest, ca::FolderRefusal::None},
  };
  for (const Refused& r : refused) {
    PROCESS_INFORMATION process = startElevated(program, r.arguments);
    const auto end = endOf(process);
    check(end && end->kind == ca::ElevatedEnd::Refused && end->refusal == r.refusal &&
              end->folder == r.folder,
          std::string("elevated: ") + r.what + " not refused with its reason");
    check(readFile(folder + L"\\sens_dat.dat") == seed, std::string("elevated: ") + r.what + " wrote");
  }
  const Language lang = languageOf(language);

  PROCESS_INFORMATION first = startElevated(program, request(folder, 0, 2));
  HWND consent = waitForConsent();
  const std::wstring heading = itemText(consent, idConsentHeading);
  check(heading == fillIn(textOf(Text::elevatedWriteHeading, lang), {folder}),
        "elevated: its heading reads \"" + narrow(heading) + "\"");
  const std::vector<std::string> shown = shownLines(itemText(consent, idConsentLines));
  check(std::find(shown.begin(), shown.end(), "Voltage==>U (V):2:0.5") != shown.end(),
        "elevated: its window lists \"" + narrow(itemText(consent, idConsentLines)) + "\"");
  press(consent, VK_RETURN);
  auto end = endOf(first);
  check(end && end->kind == ca::ElevatedEnd::Result && end->result.write.store.written,
        "elevated: Enter did not write");
  std::string expected = seed;
  for (const std::string& line : shown) expected += line + "\r\n";
  const std::string written = readFile(folder + L"\\sens_dat.dat");
  check(written == expected, "elevated: written \"" + written + "\", shown \"" + expected + "\"");

  PROCESS_INFORMATION second = startElevated(program, request(folder, 0, 4));
  consent = waitForConsent();
  const std::vector<std::string> shownAgain = shownLines(itemText(consent, idConsentLines));
  check(std::find(shownAgain.begin(), shownAgain.end(), "Voltage==>U (V):4:0.5") != shownAgain.end() &&
            std::find(shownAgain.begin(), shownAgain.end(), "Voltage==>U (V):2:0.5") == shownAgain.end(),
        "elevated: the second request's window lists \"" + narrow(itemText(consent, idConsentLines)) + "\"");
  press(consent, VK_ESCAPE);
  end = endOf(second);
  check(end && end->kind == ca::ElevatedEnd::Cancelled, "elevated: Escape did not cancel");
  check(readFile(folder + L"\\sens_dat.dat") == written, "elevated: a cancelled request wrote");

  ca::ElevatedRequest undo;
  undo.kind = ca::ElevatedRequest::Undo;
  undo.french = lang == Language::French;
  undo.folder = narrow(folder);
  PROCESS_INFORMATION third = startElevated(program, ca::elevatedArguments(undo));
  consent = waitForConsent();
  check(shownLines(itemText(consent, idConsentLines)) == std::vector<std::string>{"pH:1:0"},
        "elevated: the undo's window lists \"" + narrow(itemText(consent, idConsentLines)) + "\"");
  SendMessageW(GetDlgItem(consent, IDOK), BM_CLICK, 0, 0);
  end = endOf(third);
  check(end && end->kind == ca::ElevatedEnd::Result && end->result.write.fault == ca::ProvenWriteFault::None,
        "elevated: the undo did not end with its result");
  check(readFile(folder + L"\\sens_dat.dat") == seed && readFile(folder + L"\\sens_dat.dat.bak") == written,
        "elevated: the undo did not put the first file back");
  return failures == 0 ? 0 : 1;
}

// The window asks the program run as administrator itself: from its bin folder (which standard
// accounts could change) a write this account may not make is not offered and the window says
// where to start it; from a folder under Program Files it is, and after the write the window
// names the real copies; the undo, refused to this account, is offered too and puts back the
// file. The script locks the folder (this account may not write in it) and unlocks it when asked.
int elevateCheck(const std::wstring& installed, const std::string& language,
                 const std::wstring& folder, const std::wstring& asks) {
  namespace ca = modacq_assistant;
  const Language lang = languageOf(language);
  const std::wstring scenario = asks + L"\\scenario.json";
  writeFile(scenario, R"({"sleep": false, "devices": [{"index": 0, "productId": 5}],
    "channels": [{"sensorName": "Voltage Sensor", "measurements": [{"name": "Voltage"}],
                  "signals": [{"kind": "constant", "value": 10000}]}]})");
  const std::string seed = "Voltage==>old:3:0\r\n";
  writeFile(folder + L"\\sens_dat.dat", seed);
  // The first step that writes is the copy of the file as it was before the first write.
  // Where the administrator's write is not offered, the line says whom to ask instead.
  auto denied = [&](bool offered) {
    return assistantLine(
        Text::assistantSaysNotWritten, lang,
        {assistantLine(Text::assistantSaysWhyOriginal, lang,
                       {folder + L"\\sens_dat.dat.orig",
                        assistantLine(offered ? Text::assistantSaysWhyAccessDenied
                                              : Text::assistantSaysWhyAccessDeniedNoOffer,
                                      lang, {folder})})});
  };
  auto resetWrite = [&](View& view, bool offered) {
    checkOutcome(view, assistantLine(Text::assistantSaysInputChosen, lang, {L"0"}), "elevate: the input");
    type(view, idAssistantFolder, folder);
    SendMessageW(GetDlgItem(view.window, idAssistantReset), BM_SETCHECK, BST_CHECKED, 0);
    click(view, idAssistantWrite);
    checkOutcome(view, denied(offered), "elevate: a write this account may not make");
  };
  askScript(asks, L"lock1");
  View here = startView(binFolder() + L"\\modacq-view.exe", language, asks, scenario);
  if (here.window == nullptr) return 1;
  resetWrite(here, false);
  const std::wstring notOffered(textOf(Text::assistantSaysElevationNotOffered, lang));
  check(controlText(here, idAssistantReport).rfind(notOffered, 0) == 0 &&
            !IsWindowEnabled(GetDlgItem(here.window, idAssistantElevate)),
        "elevate: from the bin folder the details read \"" + narrow(controlText(here, idAssistantReport)) + "\"");
  closeView(here, "elevate from the bin folder");

  View view = startView(installed, language, asks, scenario);
  if (view.window == nullptr) return 1;
  resetWrite(view, true);
  const std::wstring advice(textOf(Text::assistantSaysElevationAdvice, lang));
  check(controlText(view, idAssistantReport).rfind(advice, 0) == 0 &&
            IsWindowEnabled(GetDlgItem(view.window, idAssistantElevate)),
        "elevate: the offer reads \"" + narrow(controlText(view, idAssistantReport)) + "\"");
  askScript(asks, L"unlock1");
  click(view, idAssistantElevate);
  HWND consent = waitForConsent();
  const std::vector<std::string> shown = shownLines(itemText(consent, idConsentLines));
  SendMessageW(GetDlgItem(consent, IDOK), BM_CLICK, 0, 0);
  const std::wstring asked = assistantLine(Text::assistantSaysDriverGivesAsked, lang,
                                           {L"0", L"C0:Voltage", L"10000"});
  checkOutcome(view, asked, "elevate: the administrator's write");
  std::string expected = seed;
  for (const std::string& line : shown) expected += line + "\r\n";
  check(readFile(folder + L"\\sens_dat.dat") == expected && readFile(folder + L"\\sens_dat.dat.orig") == seed &&
            readFile(folder + L"\\sens_dat.dat.bak") == seed,
        "elevate: the folder holds \"" + readFile(folder + L"\\sens_dat.dat") + "\"");
  const std::wstring details = controlText(view, idAssistantReport);
  for (const std::wstring& said :
       {assistantLine(Text::assistantSaysWritten, lang, {folder + L"\\sens_dat.dat"}),
        assistantLine(Text::assistantSaysCopyOriginal, lang, {folder + L"\\sens_dat.dat.orig"}),
        assistantLine(Text::assistantSaysCopyPrevious, lang, {folder + L"\\sens_dat.dat.bak"})}) {
    check(details.find(said) != std::wstring::npos,
          "elevate: the details lack \"" + narrow(said) + "\": \"" + narrow(details) + "\"");
  }

  askScript(asks, L"lock2");
  click(view, idAssistantUndo);
  checkOutcome(view, assistantLine(Text::assistantSaysUndoFailed, lang,
                                   {assistantLine(Text::assistantSaysWhyAccessDenied, lang, {folder})}),
               "elevate: an undo this account may not make");
  check(controlText(view, idAssistantElevate) == textOf(Text::assistantSaysUndoElevationOffer, lang) &&
            controlText(view, idAssistantReport).rfind(textOf(Text::assistantSaysUndoElevationAdvice, lang), 0) == 0,
        "elevate: the undo's offer reads \"" + narrow(controlText(view, idAssistantReport)) + "\"");
  askScript(asks, L"unlock2");
  click(view, idAssistantElevate);
  consent = waitForConsent();
  check(shownLines(itemText(consent, idConsentLines)) == std::vector<std::string>{"Voltage==>old:3:0"},
        "elevate: the undo's window lists \"" + narrow(itemText(consent, idConsentLines)) + "\"");
  SendMessageW(GetDlgItem(consent, IDOK), BM_CLICK, 0, 0);
  checkOutcome(view, assistantLine(Text::assistantSaysUndone, lang, {folder, folder + L"\\sens_dat.dat.bak"}),
               "elevate: the administrator's undo");
  check(readFile(folder + L"\\sens_dat.dat") == seed && readFile(folder + L"\\sens_dat.dat.bak") == expected,
        "elevate: the undo left \"" + readFile(folder + L"\\sens_dat.dat") + "\"");

  // Closed while the program run as administrator still asks: the window ends at once, that
  // program's window stays and writes nothing when cancelled.
  askScript(asks, L"lock3");
  waitUntil([&] { return IsWindowEnabled(GetDlgItem(view.window, idAssistantWrite)) != FALSE; }, 30000);
  click(view, idAssistantWrite);
  checkOutcome(view, assistantLine(Text::assistantSaysNotWritten, lang,
                                   {assistantLine(Text::assistantSaysWhyAccessDenied, lang, {folder})}),
               "elevate: a second write this account may not make");
  askScript(asks, L"unlock3");
  click(view, idAssistantElevate);
  consent = waitForConsent();
  closeView(view, "elevate, closed while the administrator's window asks");
  check(IsWindow(consent) && IsWindowVisible(consent), "elevate: the administrator's window went with the window");
  press(consent, VK_ESCAPE);
  check(waitUntil([&] { return !IsWindow(consent); }, 30000), "elevate: Escape did not close the administrator's window");
  check(readFile(folder + L"\\sens_dat.dat") == seed, "elevate: the cancelled write changed the file");
  return failures == 0 ? 0 : 1;
}

}  // namespace

int main(int argc, char** argv) {
  const std::wstring program = binFolder() + L"\\modacq-view.exe";
  const std::string mode = argc > 1 ? argv[1] : "";
  const std::string language = argc > 2 ? argv[2] : "en";
  int code = 2;
  if (mode == "bench") {
    code = benchCheck(program, language);
  } else if (mode == "copy") {
    code = copyCheck(program, language);
  } else if (mode == "heldOpen") {
    code = heldOpenCheck(program, language);
  } else if (mode == "calibrate") {
    code = calibrateCheck(program, language);
  } else if (mode == "missing") {
    code = missingCheck(program, language);
  } else if (mode == "scenario" && argc > 3) {
    code = scenarioCheck(program, language, argv[3]);
  } else if (mode == "layout") {
    code = layoutCheck(program, language);
  } else if (mode == "names") {
    code = namesCheck(program, language);
  } else if (mode == "sensorgone") {
    code = sensorGoneCheck(program, language);
  } else if (mode == "hang") {
    code = hangCheck(program, language);
  } else if (mode == "unplug") {
    code = unplugCheck(program, language);
  } else if (mode == "elevated" && argc > 4) {
    code = elevatedCheck(program, language, wide(argv[3]), wide(argv[4]));
  } else if (mode == "elevate" && argc > 5) {
    code = elevateCheck(wide(argv[3]), language, wide(argv[4]), wide(argv[5]));
  } else if (mode == "pose" && argc > 5) {
    code = pose(program, argv[2], argv[3], wide(argv[4]), wide(argv[5]));
  } else {
    std::printf("usage: view_driver bench|missing|unplug|copy LANG | scenario LANG KIND | pose WHAT LANG READY DONE\n");
  }
  std::printf("view_driver %s %s: %s\n", mode.c_str(), language.c_str(),
              code == 0 ? "passed" : "FAILED");
  return code;
}
