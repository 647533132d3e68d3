/*
 * Computes both sides of every proof. calibrationTable reads a text through the calibration
 * library for the names of present inputs, and expectedAfter applies a request to such a table.
 * inputsDisproved compares the table read from the new text with the expected one, bit for bit.
 */
#include "tools/assistant/calibration_outcome.h"

#include <bit>
#include <cstdint>

#include "driver/acquisition/calibration/calibration_rules.h"
#include "tools/assistant/detailed_plan_and_proven_write.h"

namespace modacq_assistant {

// An absent input keeps an empty name, which requestReachable and inputsDisproved treat as
// reachable by no line.
std::array<std::string, inputCount> matchedNames(const ConnectedInputs& inputs) {
  std::array<std::string, inputCount> names;
  for (int i = 0; i < inputCount; ++i) {
    if (inputs.present[i]) names[i] = inputs.measurementNames[i];
  }
  return names;
}

InputTable calibrationTable(std::string_view text, const MatchedNames& names) {
  modacq::InputCalibration calibration = modacq::uncalibratedInputs();
  modacq::applyCalibrationLines(text, names, calibration);
  InputTable table;
  for (int i = 0; i < inputCount; ++i) {
    table[i].gain = calibration.gain[i];
    table[i].offset = calibration.offset[i];
    // The label a line gives wins; with none, the input shows its matched name.
    table[i].label = calibration.label[i] ? std::string(*calibration.label[i]) : names[i];
  }
  return table;
}

void calibrationOf(std::string_view text, const ConnectedInputs& inputs,
                   InputCalibrationNow (&out)[inputCount]) {
  const InputTable table = calibrationTable(text, matchedNames(inputs));
  for (int i = 0; i < inputCount; ++i) out[i] = table[i];
}

bool requestReachable(const MatchedNames& names, const CalibrationRequest& request) {
  // A present input whose measurement name is empty is unreachable too.
  return request.input >= 0 && request.input < inputCount && !names[request.input].empty();
}

InputTable expectedAfter(const InputTable& before, const MatchedNames& names,
                         const CalibrationRequest& request) {
  InputTable expected = before;
  InputCalibrationNow& chosen = expected[request.input];
  const bool reset = request.resetToDefaults;
  chosen.gain = reset ? modacq::defaultGain : request.gain;
  chosen.offset = reset ? modacq::defaultOffset : request.offset;
  chosen.label = reset || request.label.empty() ? names[request.input] : request.label;
  return expected;
}

// Compares bits rather than values, so 0.0 and -0.0 differ and a NaN equals a NaN with the same
// bits.
bool sameBits(double a, double b) {
  return std::bit_cast<std::uint64_t>(a) == std::bit_cast<std::uint64_t>(b);
}

bool sameCalibration(const InputCalibrationNow& a, const InputCalibrationNow& b) {
  return sameBits(a.gain, b.gain) && sameBits(a.offset, b.offset) && a.label == b.label;
}

std::vector<int> inputsDisproved(std::string_view oldText, std::string_view newText,
                                 const ConnectedInputs& inputs,
                                 const CalibrationRequest& request) {
  const MatchedNames names = matchedNames(inputs);
  const InputTable before = calibrationTable(oldText, names);
  // For an unreachable request every input must keep exactly what the old text gave it.
  const InputTable expected =
      requestReachable(names, request) ? expectedAfter(before, names, request) : before;
  const InputTable after = calibrationTable(newText, names);
  std::vector<int> disproved;
  for (int i = 0; i < inputCount; ++i) {
    if (names[i].empty()) continue;  // nothing reaches it, in either text
    if (!requestReachable(names, request) && i == request.input) continue;
    if (!sameCalibration(after[i], expected[i])) disproved.push_back(i);
  }
  return disproved;
}

}  // namespace modacq_assistant
