// The optional calibration and label file, "sens_dat.dat", read once at load.
#pragma once

#include <string_view>

#include "driver/acquisition/calibration/calibration_rules.h"
#include "driver/acquisition/calibration/whole_file.h"
#include "driver/connection/driver_state.h"

namespace modacq {

// Applies the whole text of a calibration file to entries 0 to 8 of the state's gain, offset
// and inputLabels, matching lines by the state's measurementNames.
void applyCalibrationText(std::string_view text, DriverState& state);

// Reads "sens_dat.dat" from the current directory, if it is there and readable, and applies it
// to the module's state, which start-up would otherwise hand down at the cost of its push.
void loadCalibrationFile();

}  // namespace modacq
