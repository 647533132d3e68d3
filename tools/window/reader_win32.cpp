#include "tools/window/reader_win32.h"

#include "tools/assistant/file_system.h"
#include "tools/client/system/current_folder_win32.h"
#include "tools/client/binding/driver_client.h"
#include "tools/client/system/system_text_win32.h"
#include "tools/view/reading_history.h"

namespace modacq_view {

namespace {

using namespace modacq_client;

bool fileExists(const std::wstring& path) {
  const DWORD attributes = GetFileAttributesW(path.c_str());
  return attributes != INVALID_FILE_ATTRIBUTES && (attributes & FILE_ATTRIBUTE_DIRECTORY) == 0;
}

void readOutputs(const DriverClient& d, Outputs& o) {
  o.analogOutputLabel = readAnalogOutputLabel(d, 0);
  o.analogOutput = readAnalogOutput(d, 0);
  for (int line = 0; line < 2; ++line) {
    o.digitalInputLabel[line] = readDigitalInputLabel(d, line);
    o.digitalInput[line] = readDigitalInput(d, line);
  }
  o.digitalOutputLabel = readDigitalOutputLabel(d, 0);
  o.digitalOutput = readDigitalOutput(d, 0);
}

LoadReport* loadDriverFor(const ReaderControl& control, DriverClient& driver) {
  auto* report = new LoadReport;
  report->driverFolder = control.driverFolder;
  report->currentFolder = currentFolder();
  const std::wstring base = control.driverFolder + L"\\";
  if (!fileExists(base + std::wstring(driverFileNameWide))) {
    report->driverFileMissing = true;
    return report;
  }
  if (!loadDriver(control.driverFolder, driver, report->loadFailure)) return report;
  report->loaded = true;
  // What the window says of the file and computes the inputs' values with, read as the driver
  // has just read it.
  readCalibrationFile(*report, modacq_assistant::platformFileSystem());
  report->title = readTitle(driver);
  report->description = readDescription(driver);
  report->noInterface = foundNoInterface(report->title);
  for (int input = 0; input < inputCount; ++input) {
    // nea alone says whether the channel carries a sensor, without sampling it.
    report->liveLabel[input] = readInputLabel(driver, input);
    report->storedLabel[input] = readStoredLabel(driver, input);
    report->present[input] = !isAbsentLabel(report->liveLabel[input]);
    report->measurementName[input] = measurementNameOf(report->liveLabel[input]);
  }
  readOutputs(driver, report->outputs);
  return report;
}

// How long the thread waits before it tries again what the window's queue would not take, and
// how often it looks at its orders when it has no event to wait on.
constexpr DWORD retryMs = 100;
constexpr DWORD pollMs = 50;

// Waits until the window wakes the thread or `milliseconds` have passed; without an event (it
// could not be made), a short sleep at a time, so that the thread never spins.
void waitForWake(const ReaderControl& control, DWORD milliseconds) {
  if (control.wake != nullptr && WaitForSingleObject(control.wake, milliseconds) != WAIT_FAILED) {
    return;
  }
  Sleep(milliseconds < pollMs ? milliseconds : pollMs);
}

bool stopAsked(ReaderControl& control) {
  EnterCriticalSection(&control.lock);
  const bool stop = control.stop;
  LeaveCriticalSection(&control.lock);
  return stop;
}

// Posts the report to the window; false, the report still the thread's, when the window's queue
// would not take it (full, or the window gone).
bool post(const ReaderControl& control, UINT message, void* report) {
  return control.post(control.window, message, 0, reinterpret_cast<LPARAM>(report)) != FALSE;
}

// A load's report is what the window's rounds depend on: posted until the queue takes it, or
// dropped when the thread is asked to stop.
void postLoad(ReaderControl& control, LoadReport* report) {
  while (!post(control, messageLoaded, report)) {
    if (stopAsked(control)) {
      delete report;
      return;
    }
    waitForWake(control, retryMs);
  }
}

double secondsBetween(const LARGE_INTEGER& from, const LARGE_INTEGER& to,
                      const LARGE_INTEGER& frequency) {
  return static_cast<double>(to.QuadPart - from.QuadPart) / static_cast<double>(frequency.QuadPart);
}

DWORD WINAPI readingThread(void* parameter) {
  auto& control = *static_cast<ReaderControl*>(parameter);
  LARGE_INTEGER frequency, start;
  QueryPerformanceFrequency(&frequency);
  DriverClient driver;
  int generation = 0;
  bool present[inputCount] = {};
  bool reload = true, afterWrite = false;
  int round = 0, checkInput = -1;
  for (;;) {
    std::wstring folder;
    EnterCriticalSection(&control.lock);
    const bool stop = control.stop;
    if (control.reloadWanted) {
      reload = afterWrite = true;
      folder = control.reloadFolder;
      checkInput = control.reloadCheckInput;
      control.reloadWanted = false;
    }
    const bool pending = control.roundPending;
    LeaveCriticalSection(&control.lock);
    if (stop) break;
    if (reload) {
      reload = false;
      unloadDriver(driver);
      // The driver reads sens_dat.dat from the current folder when it loads: a folder that
      // cannot be made current is said, and the driver is not loaded from elsewhere.
      bool changed = true;
      SystemError folderError;
      if (!folder.empty() && !SetCurrentDirectoryW(folder.c_str())) {
        changed = false;
        folderError = systemError(GetLastError());
      }
      LoadReport* report = changed ? loadDriverFor(control, driver) : new LoadReport;
      report->folderChanged = changed;
      report->folderError = folderError;
      if (changed && report->loaded && checkInput >= 0 && checkInput < inputCount &&
          report->present[checkInput]) {
        // What a host started in that folder reads first: the proof of the written file.
        report->checkedInput = checkInput;
        report->checkRawBefore = readRawInput(driver, checkInput);
        report->checkCalibrated = readCalibratedInput(driver, checkInput);
        report->checkRawAfter = readRawInput(driver, checkInput);
        report->checkStoredLabel = readStoredLabel(driver, checkInput);
      }
      checkInput = -1;
      report->generation = ++generation;
      report->afterWrite = afterWrite;
      afterWrite = false;
      for (int input = 0; input < inputCount; ++input) present[input] = report->present[input];
      if (!report->loaded) driver = DriverClient{};
      round = 0;
      QueryPerformanceCounter(&start);
      postLoad(control, report);
      continue;
    }
    if (driver.module == nullptr || pending) {
      waitForWake(control, INFINITE);
      continue;
    }
    auto* report = new RoundReport;
    report->generation = generation;
    report->round = ++round;
    LARGE_INTEGER before, after;
    QueryPerformanceCounter(&before);
    double readingSeconds = 0;
    for (int input = 0; input < inputCount; ++input) {
      // The order a host uses: the reads, then nea, which names the sensor of the channel read
      // last, and nead, which depends on that name. An absent channel is never sampled.
      if (present[input]) {
        LARGE_INTEGER readStart, readEnd;
        QueryPerformanceCounter(&readStart);
        report->raw[input] = readRawInput(driver, input);
        report->calibrated[input] = readCalibratedInput(driver, input);
        QueryPerformanceCounter(&readEnd);
        readingSeconds += secondsBetween(readStart, readEnd, frequency);
        report->read[input] = true;
        report->acquisitions += acquisitionsPerInput;
      }
      report->liveLabel[input] = readInputLabel(driver, input);
      report->storedLabel[input] = readStoredLabel(driver, input);
    }
    QueryPerformanceCounter(&after);
    readOutputs(driver, report->outputs);
    report->elapsedMs = secondsBetween(before, after, frequency) * 1000;
    report->readingMs = readingSeconds * 1000;
    report->seconds = secondsBetween(start, after, frequency);
    // Pending before it is posted: the window may take it before the post returns.
    EnterCriticalSection(&control.lock);
    control.roundPending = true;
    LeaveCriticalSection(&control.lock);
    if (!post(control, messageRound, report)) {
      // Not taken: no window will say it has taken it. The round is dropped, the next one
      // comes a moment later.
      delete report;
      EnterCriticalSection(&control.lock);
      control.roundPending = false;
      LeaveCriticalSection(&control.lock);
      waitForWake(control, retryMs);
    }
  }
  unloadDriver(driver);
  return 0;
}

}  // namespace

HANDLE makeAutoResetEvent() { return CreateEventW(nullptr, FALSE, FALSE, nullptr); }

bool startReader(ReaderControl& control, HWND window, const std::wstring& driverFolder) {
  InitializeCriticalSection(&control.lock);
  // Without its event the thread still runs, looking at its orders every pollMs.
  control.wake = control.makeEvent();
  control.window = window;
  control.driverFolder = driverFolder;
  DWORD id = 0;
  control.thread = CreateThread(nullptr, 0, readingThread, &control, 0, &id);
  return control.thread != nullptr;
}

void roundTaken(ReaderControl& control) {
  EnterCriticalSection(&control.lock);
  control.roundPending = false;
  LeaveCriticalSection(&control.lock);
  SetEvent(control.wake);
}

void reloadFrom(ReaderControl& control, const std::wstring& folder, int checkInput) {
  EnterCriticalSection(&control.lock);
  control.reloadWanted = true;
  control.reloadFolder = folder;
  control.reloadCheckInput = checkInput;
  LeaveCriticalSection(&control.lock);
  SetEvent(control.wake);
}

bool stopReader(ReaderControl& control, DWORD milliseconds) {
  if (control.thread == nullptr) return true;
  EnterCriticalSection(&control.lock);
  control.stop = true;
  LeaveCriticalSection(&control.lock);
  SetEvent(control.wake);
  if (WaitForSingleObject(control.thread, milliseconds) != WAIT_OBJECT_0) return false;
  CloseHandle(control.thread);
  control.thread = nullptr;
  if (control.wake != nullptr) CloseHandle(control.wake);
  control.wake = nullptr;
  DeleteCriticalSection(&control.lock);
  return true;
}

}  // namespace modacq_view
