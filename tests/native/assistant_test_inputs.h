// Connected inputs and requests for the assistant's tests, and the check every planned file
// must pass: it proves, and it is the old file with lines added where the library reads last.
#pragma once

#include <gtest/gtest.h>

#include <initializer_list>
#include <string>
#include <string_view>
#include <vector>

#include "driver/acquisition/calibration/calibration_rules.h"
#include "tools/assistant/calibration_assistant.h"
#include "tools/assistant/detailed_plan_and_proven_write.h"

namespace modacq_assistant_test {

using namespace modacq_assistant;

// Inputs 0, 1, ... present with these names; an empty name: no sensor on that input.
inline ConnectedInputs connected(std::initializer_list<std::string> names) {
  ConnectedInputs inputs;
  int i = 0;
  for (const std::string& name : names) {
    inputs.measurementNames[i] = name;
    inputs.present[i] = !name.empty();
    ++i;
  }
  return inputs;
}

// The classroom bench of the stand-in: a voltage sensor on channel 0, nothing on channel 1, the
// pH sensor on channel 2.
inline ConnectedInputs bench() {
  return connected({"Voltage", "Voltage Average", "Voltage Range", "", "", "", "pH",
                    "Temperature", "Potential"});
}

inline CalibrationRequest calibrate(int input, double gain, double offset,
                                    std::string label = {}) {
  CalibrationRequest request;
  request.input = input;
  request.gain = gain;
  request.offset = offset;
  request.label = std::move(label);
  return request;
}

inline CalibrationRequest resetInput(int input) {
  CalibrationRequest request;
  request.input = input;
  request.resetToDefaults = true;
  return request;
}

// Every byte of the old text kept in order, the added lines (with the file's line end) where the
// library reads last, and the proof.
inline void expectPlanProves(std::string_view oldText, const ConnectedInputs& inputs,
                             const CalibrationRequest& request, const CalibrationPlan& plan) {
  ASSERT_EQ(plan.fault, PlanFault::None);
  ASSERT_FALSE(plan.addedLines.empty());
  EXPECT_EQ(inputsDisproved(oldText, plan.newText, inputs, request), std::vector<int>{});

  const std::string_view readable = modacq::readableCalibrationText(oldText);
  const std::string_view rest = oldText.substr(readable.size());
  const std::string_view text = plan.newText;
  ASSERT_GE(text.size(), oldText.size());
  EXPECT_EQ(text.substr(0, readable.size()), readable);
  EXPECT_EQ(text.substr(text.size() - rest.size()), rest);
  std::string_view added = text.substr(readable.size(), text.size() - oldText.size());
  // What the library reads of the new text: the old lines, then exactly the added ones.
  modacq::LineScan scan = modacq::startLines(text);
  std::vector<std::string> lines;
  std::string_view line;
  while (modacq::nextLine(scan, line)) lines.emplace_back(line);
  modacq::LineScan oldScan = modacq::startLines(oldText);
  std::size_t oldLines = 0;
  while (modacq::nextLine(oldScan, line)) ++oldLines;
  ASSERT_EQ(lines.size(), oldLines + plan.addedLines.size()) << testing::PrintToString(added);
  EXPECT_EQ(std::vector<std::string>(lines.begin() + static_cast<std::ptrdiff_t>(oldLines),
                                     lines.end()),
            plan.addedLines);
}

}  // namespace modacq_assistant_test
