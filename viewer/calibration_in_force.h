// What the driver loaded from sens_dat.dat, as the window shows it: whether the file was found in
// the folder the driver read it from, and for each input the gain, offset and label in force
// with the line that gave each; the raw reading's calibrated value computed from them, to set
// beside the driver's own. Portable.
#pragma once

#include <string>

#include "client/calibration_report.h"
#include "viewer/reports.h"

namespace modacq_view {

struct CalibrationInForce {
  bool found = false;
  std::string error;         // UTF-8: found but unreadable
  std::wstring folder;
  std::size_t lineCount = 0;
  bool present[inputCount] = {};
  modacq_client::InputOutcome inputs[inputCount];  // defaults where no line gives a value
};

CalibrationInForce calibrationInForce(const LoadReport& report);

// The line in view: found or not, where, and per present input which lines give what.
std::wstring calibrationFileText(const CalibrationInForce& calibration, Language language);

}  // namespace modacq_view
