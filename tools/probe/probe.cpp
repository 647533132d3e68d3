// modacq-probe: loads modacq_pasco_usblink.dll exactly as a host does (LoadLibrary, entries by
// name, the stdcall family) and shows what a host would see: the title, the inputs with their
// labels and values, the outputs; repeated readings to the console and to a CSV file; and how
// the module reads a calibration file against the connected sensors. Its own texts are French or
// English (tools/client/text_table/texts.cpp); the module's are shown as it gives them.
#include <windows.h>

#include <algorithm>
#include <charconv>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <optional>
#include <string>
#include <string_view>
#include <system_error>
#include <vector>

#include "driver/acquisition/calibration/read_open_file_win32.h"
#include "tools/client/calibration_report/calibration_report.h"
#include "tools/client/conversions/csv_cell.h"
#include "tools/client/binding/driver_client.h"
#include "tools/client/system/local_time_win32.h"
#include "tools/client/conversions/number_text.h"
#include "tools/client/system/system_text_win32.h"
#include "tools/client/conversions/text_encoding.h"
#include "tools/client/text_table/texts.h"
#include "tools/probe/console_session.h"
#include "tools/probe/file_version.h"

namespace {

using namespace modacq_client;
using modacq_probe::flushText;
using modacq_probe::Stream;
using modacq_client::Text;
using modacq_probe::writeText;

// Exit codes.
constexpr int exitOk = 0;
constexpr int exitBadCommandLine = 1;
constexpr int exitNoDriver = 2;
constexpr int exitNoInterface = 3;
constexpr int exitFile = 4;

// The language of every text the probe writes, chosen once at its start.
Language language = Language::English;

// One of the probe's texts in its language, in UTF-8, its places filled in.
std::string probeText(Text text, std::initializer_list<std::string_view> values = {}) {
  return fillIn(utf8FromUtf16(textOf(text, language)), values);
}

// ---------------------------------------------------------------------------------------------
// Command line.

struct Options {
  bool help = false;
  bool version = false;
  bool watch = false;
  bool checkCalibration = false;
  std::vector<int32_t> inputs;  // empty: all nine
  long count = 0;               // 0: until Ctrl+C
  long intervalMs = 1000;
  std::wstring csvPath;  // file names as typed, UTF-16, opened by their wide names
  std::wstring calibrationPath = L"sens_dat.dat";
};

bool readWholeNumber(std::string_view text, long low, long high, long& value) {
  long parsed = 0;
  const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), parsed);
  if (error != std::errc() || end != text.data() + text.size() || parsed < low || parsed > high) {
    return false;
  }
  value = parsed;
  return true;
}

bool readInputList(std::string_view text, std::vector<int32_t>& inputs) {
  inputs.clear();
  for (;;) {
    const std::size_t comma = text.find(',');
    long index = 0;
    if (!readWholeNumber(text.substr(0, comma), 0, inputCount - 1, index)) return false;
    for (const int32_t seen : inputs) {
      if (seen == index) return false;
    }
    inputs.push_back(static_cast<int32_t>(index));
    if (comma == std::string_view::npos) return true;
    text.remove_prefix(comma + 1);
  }
}

// A command-line argument as the texts that show it write it: UTF-8.
std::string shownArgument(std::wstring_view argument) { return utf8FromUtf16(argument); }

// The arguments after the program's name, as typed: the UTF-16 command line, so that no name
// is changed to a look-alike of the ANSI code page.
using Arguments = std::vector<std::wstring>;

// The language that --lang asks for, its last good value; else Windows' user-interface language.
// Read before the rest, so that even a problem of the command line is told in that language.
Language askedLanguage(const Arguments& arguments) {
  Language asked = systemLanguage();
  for (std::size_t i = 0; i + 1 < arguments.size(); ++i) {
    if (arguments[i] == L"--lang") parseLanguageName(shownArgument(arguments[i + 1]), asked);
  }
  return asked;
}

// What is wrong with a command line: the text that says it, and the argument it names.
struct Problem {
  Text text;
  std::string argument = {};
};

// Nothing when the command line is good.
std::optional<Problem> parseCommandLine(const Arguments& arguments, Options& o) {
  bool inputsGiven = false, countGiven = false, intervalGiven = false, csvGiven = false;
  for (std::size_t i = 0; i < arguments.size(); ++i) {
    const std::wstring_view arg = arguments[i];
    const bool hasValue = i + 1 < arguments.size();
    // The value after the option, for the options whose values are numbers or words.
    const std::string value = hasValue ? shownArgument(arguments[i + 1]) : std::string();
    if (arg == L"--help" || arg == L"-h" || arg == L"/?") {
      o.help = true;
    } else if (arg == L"--version") {
      o.version = true;
    } else if (arg == L"--watch") {
      o.watch = true;
    } else if (arg == L"--check-calibration") {
      o.checkCalibration = true;
      if (hasValue && arguments[i + 1].substr(0, 2) != L"--") {
        o.calibrationPath = arguments[++i];
      }
    } else if (arg == L"--inputs") {
      if (!hasValue || !readInputList(value, o.inputs)) {
        return Problem{Text::inputsNeedList};
      }
      ++i;
      inputsGiven = true;
    } else if (arg == L"--count") {
      if (!hasValue || !readWholeNumber(value, 1, 2147483647L, o.count)) {
        return Problem{Text::countNeedsNumber};
      }
      ++i;
      countGiven = true;
    } else if (arg == L"--interval") {
      if (!hasValue || !readWholeNumber(value, 0, 86400000L, o.intervalMs)) {
        return Problem{Text::intervalNeedsNumber};
      }
      ++i;
      intervalGiven = true;
    } else if (arg == L"--csv") {
      if (!hasValue || arguments[i + 1].empty()) return Problem{Text::csvNeedsName};
      o.csvPath = arguments[++i];
      csvGiven = true;
    } else if (arg == L"--lang") {
      Language asked;  // askedLanguage has taken it
      if (!hasValue || !parseLanguageName(value, asked)) {
        return Problem{Text::langNeedsName};
      }
      ++i;
    } else {
      return Problem{Text::unknownArgument, shownArgument(arg)};
    }
  }
  if (o.help) return std::nullopt;
  if (o.version && (o.watch || o.checkCalibration || inputsGiven || countGiven ||
                    intervalGiven || csvGiven)) {
    return Problem{Text::versionGoesAlone};
  }
  if (!o.watch && (inputsGiven || countGiven || intervalGiven || csvGiven)) {
    return Problem{Text::watchOptionsAlone};
  }
  if (o.watch && o.checkCalibration) return Problem{Text::watchOrCheck};
  return std::nullopt;
}

// ---------------------------------------------------------------------------------------------
// Texts.

// Characters shown of a UTF-8 text: its bytes that do not continue a character.
std::size_t shownWidth(std::string_view utf8) {
  std::size_t width = 0;
  for (const char c : utf8) {
    if ((static_cast<unsigned char>(c) & 0xC0) != 0x80) ++width;
  }
  return width;
}

// The text followed by blanks up to the width, or the text and one blank when it is longer.
std::string padded(const std::string& utf8, std::size_t width) {
  const std::size_t shown = shownWidth(utf8);
  return utf8 + std::string(shown < width ? width - shown : 1, ' ');
}

std::string rightAligned(const std::string& text, std::size_t width) {
  const std::size_t shown = shownWidth(text);
  return std::string(shown < width ? width - shown : 0, ' ') + text;
}

// A column at least the width, and wide enough for its heading and two blanks after it.
std::size_t columnWidth(const std::string& heading, std::size_t least) {
  return std::max(least, shownWidth(heading) + 2);
}

void printLine(const std::string& utf8) { writeText(Stream::out, utf8 + "\n"); }

int fail(int code, const std::string& explanation) {
  flushText(Stream::out);
  writeText(Stream::err, "modacq-probe: " + explanation + "\n");
  return code;
}

// A Windows error: its number, and the system's text of it where there is one.
std::string errorText(DWORD error) {
  const std::string message = windowsMessage(error);
  const std::string number = std::to_string(error);
  return message.empty() ? probeText(Text::windowsError, {number})
                         : probeText(Text::windowsErrorWithText, {number, message});
}

// ---------------------------------------------------------------------------------------------
// The driver, as a host sees it.

std::string rawText(int32_t raw, bool absent) {
  if (absent) return "--";
  if (raw != badIndexValue) return std::to_string(raw);
  return probeText(Text::refused, {std::to_string(badIndexValue)});
}

// ---------------------------------------------------------------------------------------------
// Default view.

void showInputsAndOutputs(const DriverClient& d) {
  const std::string headings[] = {probeText(Text::headingInput),    probeText(Text::headingChannel),
                                  probeText(Text::headingNeaLabel), probeText(Text::headingNeadLabel),
                                  probeText(Text::headingRaw),      probeText(Text::headingCalibrated)};
  const std::size_t least[] = {6, 8, 28, 28, 12, 24};
  std::size_t w[std::size(least)];
  for (std::size_t k = 0; k < std::size(least); ++k) w[k] = columnWidth(headings[k], least[k]);
  printLine(padded(headings[0], w[0]) + padded(headings[1], w[1]) + padded(headings[2], w[2]) +
            padded(headings[3], w[3]) + rightAligned(headings[4], w[4]) +
            rightAligned(headings[5], w[5]));
  for (int32_t index = 0; index < inputCount; ++index) {
    // The order a host uses: nea names the sensor of the channel read last, which nead uses.
    const int32_t raw = readRawInput(d, index);
    const double calibrated = readCalibratedInput(d, index);
    const std::string live = readInputLabel(d, index);
    const std::string label = readStoredLabel(d, index);
    const bool absent = isAbsentInput(live, raw);
    printLine(padded(std::to_string(index), w[0]) + padded(std::to_string(modacq::channelOfInput(index)), w[1]) +
              padded(utf8FromWindows1252(live), w[2]) + padded(utf8FromWindows1252(label), w[3]) +
              rightAligned(rawText(raw, absent), w[4]) +
              rightAligned(absent ? "--" : exactNumberText(calibrated), w[5]));
  }
  printLine("");
  const std::string names[] = {probeText(Text::analogOutput, {"0"}), probeText(Text::digitalInput, {"0"}),
                               probeText(Text::digitalInput, {"1"}), probeText(Text::digitalOutput, {"0"})};
  std::size_t nameWidth = 18;
  for (const std::string& name : names) nameWidth = columnWidth(name, nameWidth);
  printLine(padded(names[0], nameWidth) +
            padded(utf8FromWindows1252(readAnalogOutputLabel(d, 0)), 30) +
            probeText(Text::readBack, {exactNumberText(readAnalogOutput(d, 0))}));
  for (int32_t line = 0; line < 2; ++line) {
    printLine(padded(names[1 + line], nameWidth) +
              padded(utf8FromWindows1252(readDigitalInputLabel(d, line)), 30) +
              probeText(Text::reads, {std::to_string(readDigitalInput(d, line))}));
  }
  printLine(padded(names[3], nameWidth) +
            padded(utf8FromWindows1252(readDigitalOutputLabel(d, 0)), 30) +
            probeText(Text::readBack, {std::to_string(readDigitalOutput(d, 0))}));
}

// ---------------------------------------------------------------------------------------------
// Watch.

HANDLE stopEvent = nullptr;

BOOL WINAPI onConsoleControl(DWORD kind) {
  if (kind == CTRL_C_EVENT || kind == CTRL_BREAK_EVENT || kind == CTRL_CLOSE_EVENT) {
    SetEvent(stopEvent);
    return TRUE;
  }
  return FALSE;
}

std::string millisecondsText(double ms) {
  char buffer[32];
  std::snprintf(buffer, sizeof buffer, "%.1f", ms);
  return buffer;
}

int watch(const DriverClient& d, const Options& o) {
  std::vector<int32_t> inputs = o.inputs;
  if (inputs.empty()) {
    for (int32_t i = 0; i < inputCount; ++i) inputs.push_back(i);
  }

  // Labels and presence once, before the rounds.
  std::vector<std::string> labels;
  std::vector<bool> absent;
  for (const int32_t index : inputs) {
    const std::string live = readInputLabel(d, index);
    const std::string label = readStoredLabel(d, index);
    absent.push_back(isAbsentLabel(live));
    labels.push_back(utf8FromWindows1252(label.empty() ? live : label));
  }

  FILE* csv = nullptr;
  if (!o.csvPath.empty()) {
    csv = _wfopen(o.csvPath.c_str(), L"wb");
    if (csv == nullptr) {
      // The C runtime keeps the Windows error, whose text is in Windows' language.
      const auto error = static_cast<DWORD>(_doserrno);
      return fail(exitFile, probeText(Text::cannotWrite, {shownArgument(o.csvPath), errorText(error)}));
    }
    std::string header = "\xEF\xBB\xBFtimestamp,round";
    for (std::size_t k = 0; k < inputs.size(); ++k) {
      std::string name = "input ";
      name += std::to_string(inputs[k]);
      if (!labels[k].empty()) name.append(" ").append(labels[k]);
      header.append(",").append(csvCell(name));
    }
    header += ",duration (ms)\r\n";
    std::fwrite(header.data(), 1, header.size(), csv);
  }

  std::vector<std::size_t> widths;
  const std::string roundHeading = probeText(Text::headingRound), timeHeading = probeText(Text::headingTime);
  const std::size_t roundWidth = columnWidth(roundHeading, 7);
  const std::size_t timeWidth = columnWidth(timeHeading, 14);
  std::string heading = padded(roundHeading, roundWidth) + padded(timeHeading, timeWidth);
  for (std::size_t k = 0; k < inputs.size(); ++k) {
    const std::string name = std::to_string(inputs[k]) + " " + labels[k];
    widths.push_back(shownWidth(name) + 2 > 16 ? shownWidth(name) + 2 : 16);
    heading += rightAligned(name, widths[k]);
  }
  heading += rightAligned("ms", 10);
  printLine(heading);
  flushText(Stream::out);

  stopEvent = CreateEventA(nullptr, TRUE, FALSE, nullptr);
  SetConsoleCtrlHandler(onConsoleControl, TRUE);
  LARGE_INTEGER frequency, next, now;
  QueryPerformanceFrequency(&frequency);
  QueryPerformanceCounter(&next);
  bool writeFailed = false;
  for (long round = 1; o.count == 0 || round <= o.count; ++round) {
    const std::string stamp = isoLocalTimeText(localTimeNow());
    LARGE_INTEGER started, ended;
    QueryPerformanceCounter(&started);
    std::vector<double> values;
    for (const int32_t index : inputs) values.push_back(readCalibratedInput(d, index));
    QueryPerformanceCounter(&ended);
    const double ms = 1000.0 * static_cast<double>(ended.QuadPart - started.QuadPart) /
                      static_cast<double>(frequency.QuadPart);

    std::string row = padded(std::to_string(round), roundWidth) +
                      padded(stamp.substr(11), timeWidth);
    for (std::size_t k = 0; k < inputs.size(); ++k) {
      row += rightAligned(absent[k] ? "--" : exactNumberText(values[k]), widths[k]);
    }
    row += rightAligned(millisecondsText(ms), 10);
    printLine(row);
    flushText(Stream::out);
    if (csv != nullptr) {
      std::string line = stamp + "," + std::to_string(round);
      for (std::size_t k = 0; k < inputs.size(); ++k) {
        line += ',';
        if (!absent[k]) line += exactNumberText(values[k]);
      }
      line.append(",").append(exactNumberText(ms)).append("\r\n");
      if (std::fwrite(line.data(), 1, line.size(), csv) != line.size() || std::fflush(csv) != 0) {
        writeFailed = true;
        break;
      }
    }
    if (o.count != 0 && round == o.count) break;

    next.QuadPart += frequency.QuadPart * o.intervalMs / 1000;
    QueryPerformanceCounter(&now);
    DWORD wait = 0;
    if (next.QuadPart > now.QuadPart) {
      wait = static_cast<DWORD>((next.QuadPart - now.QuadPart) * 1000 / frequency.QuadPart);
    } else {
      next = now;  // late: the next round at once, and the schedule starts from here
    }
    if (WaitForSingleObject(stopEvent, wait) == WAIT_OBJECT_0) break;
  }
  SetConsoleCtrlHandler(onConsoleControl, FALSE);
  CloseHandle(stopEvent);
  if (csv != nullptr && (std::fclose(csv) != 0 || writeFailed)) {
    return fail(exitFile, probeText(Text::writingFailed, {shownArgument(o.csvPath)}));
  }
  return exitOk;
}

// ---------------------------------------------------------------------------------------------
// Calibration check.

// The file read as the module reads its calibration file: shared for reading only, so that a
// file another program holds open for writing is not read; by its wide name.
bool readAsTheModuleDoes(const std::wstring& path, std::string& text) {
  HANDLE file = CreateFileW(path.c_str(), GENERIC_READ, FILE_SHARE_READ, nullptr, OPEN_EXISTING,
                            FILE_ATTRIBUTE_NORMAL, nullptr);
  if (file == INVALID_HANDLE_VALUE) return false;
  const bool read = GetFileType(file) == FILE_TYPE_DISK && modacq::readOpenFile(file, text);
  CloseHandle(file);
  return read;
}

int checkCalibration(const DriverClient& d, const Options& o) {
  const std::wstring& path = o.calibrationPath;
  const std::string shown = shownArgument(path);
  std::string text;
  const DWORD attributes = GetFileAttributesW(path.c_str());
  if (attributes == INVALID_FILE_ATTRIBUTES) {
    return fail(exitFile, probeText(Text::cannotRead, {shown, errorText(GetLastError())}));
  }
  if ((attributes & FILE_ATTRIBUTE_DIRECTORY) != 0) {
    return fail(exitFile, probeText(Text::isFolder, {shown}));
  }
  if (!readAsTheModuleDoes(path, text)) {
    return fail(exitFile, probeText(Text::openForWriting, {shown}));
  }

  std::string names[inputCount];
  readMeasurementNames(d, names);
  printLine(probeText(Text::checking, {shown, std::to_string(text.size())}));
  // The report is Windows-1252 like the file it quotes.
  const std::string report =
      utf8FromWindows1252(modacq_client::explainCalibration(text, names, language));
  writeText(Stream::out, report);
  if (!report.empty() && report.back() != '\n') writeText(Stream::out, "\n");
  return exitOk;
}

// The probe's own version, then the version of the driver that a host beside it would load.
int showVersions() {
  printLine(std::string("modacq-probe ") + MODACQ_VERSION);
  DriverClient driver;
  if (LoadFailure failure; !loadDriverModule(programFolder(), driver, failure)) {
    return fail(exitNoDriver, probeText(Text::moduleCannotLoad,
                                  {driverFileName, errorText(failure.windowsError)}));
  }
  const std::string version = modacq_probe::fileVersionOf(static_cast<HMODULE>(driver.module));
  printLine(std::string(driverFileName) + " " +
            (version.empty() ? probeText(Text::noVersionResource) : version) + " (" +
            modacq_probe::modulePath(static_cast<HMODULE>(driver.module)) + ")");
  unloadDriver(driver);
  return exitOk;
}

int runProbe(const Arguments& arguments) {
  language = askedLanguage(arguments);
  Options options;
  if (const std::optional<Problem> problem = parseCommandLine(arguments, options)) {
    return fail(exitBadCommandLine,
                probeText(Text::seeHelp, {probeText(problem->text, {problem->argument})}));
  }
  if (options.help) {
    writeText(Stream::out, probeText(Text::help));
    return exitOk;
  }

  if (options.version) return showVersions();
  DriverClient driver;
  if (LoadFailure failure; !loadDriver(programFolder(), driver, failure)) {
    return fail(exitNoDriver,
                failure.missingEntry.empty()
                    ? probeText(Text::driverCannotLoad, {driverFileName, errorText(failure.windowsError)})
                    : probeText(Text::notThisDriver, {driverFileName, failure.missingEntry}));
  }
  const std::string title = readTitle(driver);
  printLine(probeText(Text::title, {utf8FromWindows1252(title)}));
  printLine(probeText(Text::description, {utf8FromWindows1252(readDescription(driver))}));
  printLine("");
  int code = exitOk;
  if (foundNoInterface(title)) {
    code = fail(exitNoInterface, probeText(Text::noInterface));
  } else if (options.watch) {
    code = watch(driver, options);
  } else if (options.checkCalibration) {
    code = checkCalibration(driver, options);
  } else {
    showInputsAndOutputs(driver);
  }
  if (code == exitOk) {
    flushText(Stream::out);
    writeText(Stream::err,
              "modacq-probe: " +
                  probeText(Text::interfaceAnswered, {utf8FromWindows1252(interfaceNameOf(title))}) +
                  "\n");
  }
  flushText(Stream::out);
  unloadDriver(driver);
  return code;
}

}  // namespace

// The wide entry (-municode): the arguments as typed, whatever the ANSI code page.
int wmain(int argc, wchar_t** argv) {
  // Decided before anything else could attach to the console.
  const bool waits = modacq_probe::waitsBeforeClosing(modacq_probe::currentConsoleFacts());
  const int code = runProbe(Arguments(argv + 1, argv + argc));
  // Started on its own, the probe's window would close with it, before anyone could read it.
  if (waits) modacq_probe::waitForEnter("\n" + probeText(Text::pressEnter));
  return code;
}
