// What the reading thread hands the window: the driver as it loaded, then each round of
// readings; and the line the window shows about the load. Portable.
#pragma once

#include <cstdint>
#include <string>

#include "tools/assistant/file_system.h"
#include "tools/client/answers/driver_facts.h"
#include "tools/client/binding/load_failure.h"
#include "tools/client/system/system_error.h"
#include "tools/view/view_format.h"

namespace modacq_view {

using modacq_client::inputCount;

struct Outputs {
  std::string analogOutputLabel;
  double analogOutput = 0;
  std::string digitalInputLabel[2];
  std::int32_t digitalInput[2] = {};
  std::string digitalOutputLabel;
  std::int32_t digitalOutput = 0;
};

struct LoadReport {
  int generation = 0;  // one more at each load
  bool loaded = false;
  bool driverFileMissing = false;
  std::wstring driverFolder;   // where the driver and pasco_api.dll were looked for
  std::wstring currentFolder;  // the current folder at load: where sens_dat.dat was read
  // sens_dat.dat there, read right after the load (the text the driver has just read).
  bool calibrationFileFound = false;
  // Read as the driver reads it; why not, when it is there but could not be read.
  modacq_assistant::FileError calibrationFileError;
  std::string calibrationFile;
  modacq_client::LoadFailure loadFailure;  // why not, when not loaded
  bool afterWrite = false;     // this load follows a calibration file written by the window
  bool folderChanged = true;   // the current folder became the one asked (afterWrite only)
  modacq_client::SystemError folderError;  // why, when it could not
  int checkedInput = -1;       // afterWrite: the input read right after the load
  std::int32_t checkRawBefore = 0, checkRawAfter = 0;  // ea before and after ead
  double checkCalibrated = 0;  // ead
  std::string checkStoredLabel;  // nead
  std::string title;           // Windows-1252, as the driver gives them
  std::string description;
  bool noInterface = false;
  bool present[inputCount] = {};
  std::string liveLabel[inputCount];
  std::string storedLabel[inputCount];
  std::string measurementName[inputCount];
  Outputs outputs;
};

struct RoundReport {
  int generation = 0;
  int round = 0;
  double seconds = 0;    // when the round ended, since the reading started
  double elapsedMs = 0;  // the round's own time, labels and outputs included
  double readingMs = 0;  // of which the reads (ea, ead)
  int acquisitions = 0;  // driver reads that sampled a channel
  bool read[inputCount] = {};
  std::int32_t raw[inputCount] = {};
  double calibrated[inputCount] = {};
  std::string liveLabel[inputCount];
  std::string storedLabel[inputCount];
  Outputs outputs;
};

// sens_dat.dat in the report's current folder, read as the driver has just read it: found when
// it is there, and also when reading it failed (it is there, held or refused, and the driver
// gave every input its defaults).
void readCalibrationFile(LoadReport& report, const modacq_assistant::FileSystem& files);

// The load's problem, as the window's status line says it: the missing file and where it was
// looked for, the driver that did not load, no interface, an interface without sensors; empty
// when the driver loaded and found sensors.
std::wstring loadProblemText(const LoadReport& report, Language language);

// Why a load after a write did not happen: the folder that could not be made current, or the
// driver that did not load; empty when it loaded.
std::wstring reloadFailureText(const LoadReport& report, Language language);

}  // namespace modacq_view
