// What a file gives each input, and what the request says each input must end with: the two
// sides of every proof. Internal to the assistant.
#pragma once

#include <array>
#include <span>
#include <string>
#include <string_view>

#include "tools/assistant/calibration_assistant.h"

namespace modacq_assistant {

using InputTable = std::array<InputCalibrationNow, inputCount>;
using MatchedNames = std::array<std::string, inputCount>;

// The calibration library's reading of the text for these names; the label as shown: the one a
// line gives, else the name.
InputTable calibrationTable(std::string_view text, const MatchedNames& names);

// Whether the request names an input a line can reach: 0 to 8, present, with a name.
bool requestReachable(const MatchedNames& names, const CalibrationRequest& request);

// The table after the request: the chosen input's gain, offset and label as requested (the name
// for an empty label and on a reset), every other input as before. The chosen input must be
// reachable.
InputTable expectedAfter(const InputTable& before, const MatchedNames& names,
                         const CalibrationRequest& request);

bool sameBits(double a, double b);
bool sameCalibration(const InputCalibrationNow& a, const InputCalibrationNow& b);

}  // namespace modacq_assistant
