#include "driver/acquisition/calibration_file.h"

#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <utility>

#include "driver/labels/input_labels.h"

namespace modacq {

void applyCalibrationText(std::string_view text, DriverState& state) {
  // Results are gathered apart and committed at the end without anything that can throw, so an
  // allocation failure leaves the state exactly as it was.
  InputCalibration calibration;
  for (int i = 0; i < inputCount; ++i) {
    calibration.gain[i] = state.gain[i];
    calibration.offset[i] = state.offset[i];
  }
  applyCalibrationLines(text, std::span<const std::string, inputCount>(state.measurementNames,
                                                                       inputCount),
                        calibration);

  std::string newLabel[inputCount];
  for (int i = 0; i < inputCount; ++i) {
    if (calibration.label[i]) newLabel[i].assign(calibration.label[i]->data(),
                                                 calibration.label[i]->size());
  }
  for (int i = 0; i < inputCount; ++i) {
    state.gain[i] = calibration.gain[i];
    state.offset[i] = calibration.offset[i];
    if (calibration.label[i]) setInputLabel(state, i, std::move(newLabel[i]));
  }
}

void loadCalibrationFile() {
  // Runs inside the module's load handler: whatever goes wrong, the defaults stay and start-up
  // goes on.
  try {
    std::string contents;
    if (!readWholeFile(calibrationFileName.data(), contents)) return;
    applyCalibrationText(contents, driver);
  } catch (...) {
  }
}

}  // namespace modacq
