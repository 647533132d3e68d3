// What the driver loaded from sens_dat.dat, as the window shows it: whether the file was found in
// the folder the driver read it from, and for each input the gain, offset and label in force
// with the line that gave each; the raw reading's calibrated value computed from them, to set
// beside the driver's own. The file is read as the driver reads it: where that read fails, the
// driver gave every input its defaults, and so does this.
#pragma once

#include <string>

#include "tools/client/calibration_report/calibration_report.h"
#include "tools/view/reports.h"

namespace modacq_view {

struct CalibrationInForce {
  bool found = false;
  modacq_assistant::FileError error;  // found but unreadable: the driver read none of it
  std::wstring folder;
  std::size_t lineCount = 0;
  bool present[inputCount] = {};
  modacq_client::InputOutcome inputs[inputCount];  // defaults where no line gives a value
};

CalibrationInForce calibrationInForce(const LoadReport& report);

// The line in view: found or not, where, and per present input which lines give what.
std::wstring calibrationFileText(const CalibrationInForce& calibration, Language language);

}  // namespace modacq_view
