#include "driver/exports/module_load.h"

#include "driver/acquisition/calibration_file.h"
#include "driver/connection/driver_state.h"
#include "driver/connection/startup.h"
#include "driver/labels/input_labels.h"

namespace modacq {

void attachModule() {
  DriverState& s = driver;
  try {
    startDriver();
    labelInputsByName(s);
    loadCalibrationFile();
  } catch (...) {
    // Start-up is never refused (it can only run out of memory): what it could not finish
    // keeps its defaults, and the guard its first values.
  }
  for (int n = 0; n < inputCount; ++n) s.previousValue[n] = 1.0;
}

void detachModule() {
  DriverState& s = driver;
  releaseDriver(s);
  releaseInputLabels(s);
}

}  // namespace modacq
