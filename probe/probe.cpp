// modacq-probe: loads modacq_pasco_usblink.dll exactly as a host does (LoadLibrary, entries by
// name, the stdcall family) and shows what a host would see: the title, the inputs with their
// labels and values, the outputs; repeated readings to the console and to a CSV file; and how
// the module reads a calibration file against the connected sensors.
#include <windows.h>

#include <cerrno>
#include <charconv>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <cstring>
#include <string>
#include <string_view>
#include <system_error>
#include <vector>

#include "acquisition/whole_file.h"
#include "probe/calibration_report.h"
#include "probe/console_session.h"
#include "probe/driver_client.h"
#include "probe/file_version.h"

namespace {

using namespace modacq_client;
using modacq_probe::flushText;
using modacq_probe::Stream;
using modacq_probe::writeText;

// Exit codes.
constexpr int exitOk = 0;
constexpr int exitBadCommandLine = 1;
constexpr int exitNoDriver = 2;
constexpr int exitNoInterface = 3;
constexpr int exitFile = 4;

const char* const helpText =
    "Usage: modacq-probe [--watch [--inputs LIST] [--count N] [--interval MS] [--csv FILE]]\n"
    "                    [--check-calibration [FILE]] [--version] [--help]\n"
    "\n"
    "Loads modacq_pasco_usblink.dll from the program's folder (pasco_api.dll must be found\n"
    "beside it) the way a host program does, through its stdcall entries, and shows what a\n"
    "host sees. Texts of the module (Windows-1252) are shown with their accents: through the\n"
    "console's own calls on a console, in UTF-8 when the output goes to a file or a pipe.\n"
    "\n"
    "Without options: the title and the description, a table of the nine analog inputs\n"
    "(index, channel, label from nea, label from nead, raw value from ea, calibrated value\n"
    "from ead; \"--\" for an input whose channel has no sensor), then the analog output, the\n"
    "digital inputs and the digital output with their labels and read-back values.\n"
    "\n"
    "--watch              Read the inputs again and again (calibrated values, ead: one\n"
    "                     acquisition per input) and show one row per round with the time\n"
    "                     the round took, until Ctrl+C or the count is reached.\n"
    "  --inputs LIST      The inputs to read, 0 to 8, separated by commas (default: all).\n"
    "  --count N          Stop after N rounds (default: until Ctrl+C).\n"
    "  --interval MS      Milliseconds from the start of one round to the start of the next\n"
    "                     (default 1000; a round that takes longer is followed at once).\n"
    "  --csv FILE         Also write the rounds to FILE (replaced): a header row, then one\n"
    "                     row per round: the local time in ISO 8601 with milliseconds, the\n"
    "                     round number, each input's calibrated value and the round's\n"
    "                     duration in milliseconds. Comma separated, point decimals, values\n"
    "                     written with all the digits needed to read them back exactly; an\n"
    "                     input without sensor is an empty cell. UTF-8 with a byte order mark.\n"
    "--check-calibration [FILE]\n"
    "                     Read FILE (default: sens_dat.dat in the current folder, where the\n"
    "                     module reads it) and explain how the module applies it to the\n"
    "                     measurement names of the sensors connected now.\n"
    "--version            The probe's version, then the driver's, read from the version\n"
    "                     resource of the modacq_pasco_usblink.dll it loads, and its path.\n"
    "--help               This text.\n"
    "\n"
    "Exit codes: 0 the driver loaded and an interface answered; 1 bad command line; 2 the\n"
    "driver could not be loaded; 3 the driver loaded but found no interface; 4 a file could\n"
    "not be read or written.\n";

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
  std::string csvPath;
  std::string calibrationPath = "sens_dat.dat";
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

// Empty when the command line is good, else what is wrong with it.
std::string parseCommandLine(int argc, char** argv, Options& o) {
  bool inputsGiven = false, countGiven = false, intervalGiven = false, csvGiven = false;
  for (int i = 1; i < argc; ++i) {
    const std::string_view arg = argv[i];
    const bool hasValue = i + 1 < argc;
    if (arg == "--help" || arg == "-h" || arg == "/?") {
      o.help = true;
    } else if (arg == "--version") {
      o.version = true;
    } else if (arg == "--watch") {
      o.watch = true;
    } else if (arg == "--check-calibration") {
      o.checkCalibration = true;
      if (hasValue && std::string_view(argv[i + 1]).substr(0, 2) != "--") {
        o.calibrationPath = argv[++i];
      }
    } else if (arg == "--inputs") {
      if (!hasValue || !readInputList(argv[i + 1], o.inputs)) {
        return "--inputs needs a list of different inputs 0 to 8 separated by commas, e.g. 0,2,6";
      }
      ++i;
      inputsGiven = true;
    } else if (arg == "--count") {
      if (!hasValue || !readWholeNumber(argv[i + 1], 1, 2147483647L, o.count)) {
        return "--count needs a whole number of rounds, 1 or more";
      }
      ++i;
      countGiven = true;
    } else if (arg == "--interval") {
      if (!hasValue || !readWholeNumber(argv[i + 1], 0, 86400000L, o.intervalMs)) {
        return "--interval needs a whole number of milliseconds, 0 to 86400000";
      }
      ++i;
      intervalGiven = true;
    } else if (arg == "--csv") {
      if (!hasValue || argv[i + 1][0] == '\0') return "--csv needs a file name";
      o.csvPath = argv[++i];
      csvGiven = true;
    } else {
      std::string problem = "unknown argument \"";
      problem.append(arg).append("\"");
      return problem;
    }
  }
  if (o.help) return {};
  if (o.version && (o.watch || o.checkCalibration || inputsGiven || countGiven ||
                    intervalGiven || csvGiven)) {
    return "--version goes alone";
  }
  if (!o.watch && (inputsGiven || countGiven || intervalGiven || csvGiven)) {
    return "--inputs, --count, --interval and --csv go with --watch";
  }
  if (o.watch && o.checkCalibration) return "--watch and --check-calibration cannot be combined";
  return {};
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

// The shortest decimal text that reads back as exactly this double; "NaN", "+Inf", "-Inf".
std::string exactNumber(double value) {
  if (std::isnan(value)) return "NaN";
  if (std::isinf(value)) return value > 0 ? "+Inf" : "-Inf";
  // Plain digits for the magnitudes sensors give (100000, not 1e+05), exponent form beyond.
  const double magnitude = std::fabs(value);
  const bool plain = magnitude == 0.0 || (magnitude >= 1e-4 && magnitude < 1e15);
  char buffer[400];
  const auto result =
      plain ? std::to_chars(buffer, buffer + sizeof buffer, value, std::chars_format::fixed)
            : std::to_chars(buffer, buffer + sizeof buffer, value);
  return std::string(buffer, result.ptr);
}

void printLine(const std::string& utf8) { writeText(Stream::out, utf8 + "\n"); }

int fail(int code, const std::string& explanation) {
  flushText(Stream::out);
  writeText(Stream::err, "modacq-probe: " + explanation + "\n");
  return code;
}

// ---------------------------------------------------------------------------------------------
// The driver, as a host sees it.

std::string rawText(int32_t raw, bool absent) {
  if (absent) return "--";
  if (raw != badIndexValue) return std::to_string(raw);
  std::string text = "refused (";
  text.append(std::to_string(badIndexValue)).append(")");
  return text;
}

// ---------------------------------------------------------------------------------------------
// Default view.

void showInputsAndOutputs(const DriverClient& d) {
  printLine(padded("input", 6) + padded("channel", 8) + padded("label (nea)", 28) +
            padded("label (nead)", 28) + rightAligned("raw (ea)", 12) +
            rightAligned("calibrated (ead)", 24));
  for (int32_t index = 0; index < inputCount; ++index) {
    // The order a host uses: nea names the sensor of the channel read last, which nead uses.
    const int32_t raw = readRawInput(d, index);
    const double calibrated = readCalibratedInput(d, index);
    const std::string live = readInputLabel(d, index);
    const std::string label = readStoredLabel(d, index);
    const bool absent = isAbsentInput(live, raw);
    printLine(padded(std::to_string(index), 6) + padded(std::to_string(index / 3), 8) +
              padded(utf8FromWindows1252(live), 28) + padded(utf8FromWindows1252(label), 28) +
              rightAligned(rawText(raw, absent), 12) +
              rightAligned(absent ? "--" : exactNumber(calibrated), 24));
  }
  printLine("");
  printLine(padded("Analog output 0", 18) +
            padded(utf8FromWindows1252(readAnalogOutputLabel(d, 0)), 30) + "read back " +
            exactNumber(readAnalogOutput(d, 0)));
  for (int32_t line = 0; line < 2; ++line) {
    std::string name = "Digital input ";
    name += std::to_string(line);
    printLine(padded(name, 18) + padded(utf8FromWindows1252(readDigitalInputLabel(d, line)), 30) +
              "reads " + std::to_string(readDigitalInput(d, line)));
  }
  printLine(padded("Digital output 0", 18) +
            padded(utf8FromWindows1252(readDigitalOutputLabel(d, 0)), 30) + "read back " +
            std::to_string(readDigitalOutput(d, 0)));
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

std::string csvCell(const std::string& text) {
  if (text.find_first_of(",\"\r\n") == std::string::npos) return text;
  std::string quoted = "\"";
  for (const char c : text) {
    if (c == '"') quoted += '"';
    quoted += c;
  }
  return quoted + "\"";
}

std::string isoLocalTime(const SYSTEMTIME& t) {
  char buffer[32];
  std::snprintf(buffer, sizeof buffer, "%04u-%02u-%02uT%02u:%02u:%02u.%03u", t.wYear, t.wMonth,
                t.wDay, t.wHour, t.wMinute, t.wSecond, t.wMilliseconds);
  return buffer;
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
    csv = std::fopen(o.csvPath.c_str(), "wb");
    if (csv == nullptr) {
      return fail(exitFile, o.csvPath + ": cannot be written (" + std::strerror(errno) + ")");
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
  std::string heading = padded("round", 7) + padded("time", 14);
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
    SYSTEMTIME stamp;
    GetLocalTime(&stamp);
    LARGE_INTEGER started, ended;
    QueryPerformanceCounter(&started);
    std::vector<double> values;
    for (const int32_t index : inputs) values.push_back(readCalibratedInput(d, index));
    QueryPerformanceCounter(&ended);
    const double ms = 1000.0 * static_cast<double>(ended.QuadPart - started.QuadPart) /
                      static_cast<double>(frequency.QuadPart);

    std::string row = padded(std::to_string(round), 7) + padded(isoLocalTime(stamp).substr(11), 14);
    for (std::size_t k = 0; k < inputs.size(); ++k) {
      row += rightAligned(absent[k] ? "--" : exactNumber(values[k]), widths[k]);
    }
    row += rightAligned(millisecondsText(ms), 10);
    printLine(row);
    flushText(Stream::out);
    if (csv != nullptr) {
      std::string line = isoLocalTime(stamp) + "," + std::to_string(round);
      for (std::size_t k = 0; k < inputs.size(); ++k) {
        line += ',';
        if (!absent[k]) line += exactNumber(values[k]);
      }
      line.append(",").append(exactNumber(ms)).append("\r\n");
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
    return fail(exitFile, o.csvPath + ": writing failed");
  }
  return exitOk;
}

// ---------------------------------------------------------------------------------------------
// Calibration check.

int checkCalibration(const DriverClient& d, const Options& o) {
  const std::string& path = o.calibrationPath;
  std::string text;
  const DWORD attributes = GetFileAttributesA(path.c_str());
  if (attributes == INVALID_FILE_ATTRIBUTES) {
    return fail(exitFile, path + ": cannot be read (" + windowsErrorText(GetLastError()) + ")");
  }
  if ((attributes & FILE_ATTRIBUTE_DIRECTORY) != 0) {
    return fail(exitFile, path + ": is a folder, not a calibration file");
  }
  // The module's own reading, with its sharing rules.
  if (!modacq::readWholeFile(path.c_str(), text)) {
    return fail(exitFile, path + ": cannot be read (open elsewhere for writing?)");
  }

  std::string names[inputCount];
  readMeasurementNames(d, names);
  printLine("Checking " + path + " (" + std::to_string(text.size()) +
            " bytes) against the sensors connected now");
  // The report is Windows-1252 like the file it quotes.
  const std::string report = utf8FromWindows1252(modacq_probe::explainCalibration(text, names));
  writeText(Stream::out, report);
  if (!report.empty() && report.back() != '\n') writeText(Stream::out, "\n");
  return exitOk;
}

// The probe's own version, then the version of the driver that a host beside it would load.
int showVersions() {
  printLine(std::string("modacq-probe ") + MODACQ_VERSION);
  DriverClient driver;
  std::string reason;
  if (!loadDriverModule(programFolder(), driver, reason)) return fail(exitNoDriver, reason);
  const std::string version = modacq_probe::fileVersionOf(driver.module);
  printLine(std::string(driverFileName) + " " +
            (version.empty() ? "(no version resource)" : version) + " (" +
            modacq_probe::modulePath(driver.module) + ")");
  unloadDriver(driver);
  return exitOk;
}

int runProbe(int argc, char** argv) {
  Options options;
  const std::string problem = parseCommandLine(argc, argv, options);
  if (!problem.empty()) return fail(exitBadCommandLine, problem + " (see --help)");
  if (options.help) {
    writeText(Stream::out, helpText);
    return exitOk;
  }

  if (options.version) return showVersions();
  DriverClient driver;
  if (std::string reason; !loadDriver(programFolder(), driver, reason)) {
    return fail(exitNoDriver, reason);
  }
  const std::string title = readTitle(driver);
  printLine("Title:       " + utf8FromWindows1252(title));
  printLine("Description: " + utf8FromWindows1252(readDescription(driver)));
  printLine("");
  int code = exitOk;
  if (foundNoInterface(title)) {
    code = fail(exitNoInterface, "the driver loaded but found no interface (is it plugged in "
                                 "and switched on?)");
  } else if (options.watch) {
    code = watch(driver, options);
  } else if (options.checkCalibration) {
    code = checkCalibration(driver, options);
  } else {
    showInputsAndOutputs(driver);
  }
  if (code == exitOk) {
    flushText(Stream::out);
    writeText(Stream::err, "modacq-probe: the driver loaded and the interface \"" +
                               utf8FromWindows1252(interfaceNameOf(title)) + "\" answered\n");
  }
  flushText(Stream::out);
  unloadDriver(driver);
  return code;
}

}  // namespace

int main(int argc, char** argv) {
  // Decided before anything else could attach to the console.
  const bool waits = modacq_probe::waitsBeforeClosing(modacq_probe::currentConsoleFacts());
  const int code = runProbe(argc, argv);
  // Started on its own, the probe's window would close with it, before anyone could read it.
  if (waits) modacq_probe::waitForEnter("\nPress Enter to close this window.");
  return code;
}
