// tools/assistant/calibration_assistant.h -- the calibration assistant's logic, portable (no Windows
// code), built as the static library target `modacq_assistant` (folder tools/assistant/), linked by
// the window program and the native tests. Namespace modacq_assistant.
#pragma once
#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace modacq_assistant {

// ---- Two reference points -> gain and offset (calibrated = raw * gain + offset) ----
struct ReferencePoint {
  double raw = 0;    // the raw reading (ea) taken when the reading was steady
  double value = 0;  // the reference value the teacher typed
};
enum class TwoPointFault {
  None,
  NotFinite,      // a raw reading or value is NaN/infinite, or the result is not finite
  RawTooClose,    // the two raw readings are too close to give a gain (same or nearly same)
};
struct TwoPointResult {
  TwoPointFault fault = TwoPointFault::None;
  double gain = 1;
  double offset = 0;
};
TwoPointResult gainAndOffset(const ReferencePoint& first, const ReferencePoint& second);

// ---- Steadiness of the last readings ----
struct SteadinessRule {
  std::size_t readings = 10;   // how many of the last readings are looked at
  double maxSpread = 0;        // steady when max - min of those is at most this (raw counts)
};
struct Steadiness {
  std::size_t count = 0;       // readings looked at (<= rule.readings)
  double spread = 0;           // max - min of them
  double mean = 0;             // their mean: the raw reading taken when steady
  bool steady = false;         // count == rule.readings and spread <= rule.maxSpread
};
// `recent` holds readings oldest first; only the last rule.readings count.
Steadiness steadinessOf(const std::vector<double>& recent, const SteadinessRule& rule);

// ---- The file: merge, ordering, proof ----
constexpr int inputCount = 9;
struct ConnectedInputs {
  std::string measurementNames[inputCount];  // as calibration lines are matched (no "C0:" prefix)
  bool present[inputCount] = {};             // the channel carries a sensor now
};
struct InputCalibrationNow {   // what an input gets from a file (gain, offset, label)
  double gain = 1;
  double offset = 0;
  std::string label;           // the label a line gives, or the measurement name by default
};
struct CalibrationRequest {
  int input = 0;               // 0 to 8, a present input
  bool resetToDefaults = false;  // gain 1, offset 0, label = measurement name
  double gain = 1;
  double offset = 0;
  std::string label;           // Windows-1252; empty: keep the measurement name as label
};
enum class PlanFault {
  None,
  InputAbsent,          // the chosen input carries no sensor
  SameNameElsewhere,    // another present input has the same measurement name: the file cannot
                        // tell them apart (plan.sharedWith says which)
  LabelCannotBeWritten, // the label holds a colon, a line end, a zero byte...
  NotFinite,
};
struct CalibrationPlan {
  PlanFault fault = PlanFault::None;
  std::vector<int> sharedWith;   // for SameNameElsewhere
  std::string newText;           // the whole new file: every line of the old kept byte for byte,
                                 // lines added at the end in the file's own line ending
  std::vector<std::string> addedLines;  // the lines added, without line ends, for display; none
                                        // only where no line can do and the old file gives the
                                        // input what is asked already (newText is the old one)
};
CalibrationPlan planCalibration(std::string_view oldText, const ConnectedInputs& inputs,
                                const CalibrationRequest& request);
// What each input gets from `text` for the inputs connected now (the calibration library).
void calibrationOf(std::string_view text, const ConnectedInputs& inputs,
                   InputCalibrationNow (&out)[inputCount]);
// The proof: `newText` gives the chosen input exactly the requested gain, offset and label (bit
// for bit), and every other present input exactly what `oldText` gave it. Empty when proved,
// else the inputs that differ.
std::vector<int> inputsDisproved(std::string_view oldText, std::string_view newText,
                                 const ConnectedInputs& inputs, const CalibrationRequest& request);

// The file in its folder, its copies and the proven write: tools/assistant/calibration_store.h and
// tools/assistant/detailed_plan_and_proven_write.h.

}  // namespace modacq_assistant
