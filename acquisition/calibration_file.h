// The optional calibration and label file, "sens_dat.dat", read once at load.
#pragma once

#include <string>
#include <string_view>

#include "connection/driver_state.h"

namespace modacq {

struct CalibrationFields {
  std::string_view name;
  std::string_view gain;
  std::string_view offset;
};

// Cuts one line into its name, gain and offset fields at its colons.
CalibrationFields splitCalibrationLine(std::string_view line);

// Applies the whole text of a calibration file to entries 0 to 8 of the state's gain, offset
// and inputLabels, matching lines by the state's measurementNames.
void applyCalibrationText(std::string_view text, DriverState& state);

// Reads "sens_dat.dat" from the current directory, if it is there and readable, and applies it
// to the module's state.
void loadCalibrationFile();

// Platform part: the whole content of the named file in the current directory. False when there
// is no such file, when it is a directory, or when it cannot be opened or read; the file is
// opened for reading only, with writing by others refused meanwhile.
bool readWholeFile(const char* relativeName, std::string& contents);

}  // namespace modacq
