// The lines that give the chosen input its new values and every other input its own back, and
// their order: the heart of a plan. Internal to the assistant.
#pragma once

#include <string>
#include <vector>

#include "driver/acquisition/calibration/calibration_rules.h"
#include "tools/assistant/calibration_outcome.h"

namespace modacq_assistant {

using modacq::InputSet;
using modacq::LineWriteFault;

inline bool reaches(InputSet set, int input) { return (set & (1u << input)) != 0; }

// What a line sets, for ordering: its gain and offset (always both), or its label.
enum Kind { valuesKind = 0, labelKind = 1 };
constexpr int kindCount = 2;

struct Planning {
  MatchedNames names;
  modacq::NameTable table;
  InputTable expected;  // what every input must end with
  int chosen = 0;
  int group[inputCount] = {};  // the lowest input of the same name: one line serves all of them
};

// An added line: the gain, offset and label its owner must end with, the kinds it carries.
struct PlannedLine {
  int owner = 0;
  bool carries[kindCount] = {};
  std::string text;
  InputSet reached = 0;
};

struct WriteFailure {
  LineWriteFault fault = LineWriteFault::none;
  int input = -1;  // the owner of the line
};

struct LinePlan {
  WriteFailure failure;            // a line that cannot be written: no lines
  std::vector<PlannedLine> lines;  // in file order; empty when no order of them keeps the others
};

// The chosen input's line (its values, and its label if `chosenLabel`), the lines of the inputs
// it disturbs and of those these disturb in turn, in an order where each input ends with its
// own values: first with one line per input, then with values and labels on lines apart. These
// are lines of measurement names and labels only; when they fail, line_search.h looks further.
LinePlan planLines(const Planning& p, bool chosenLabel);

}  // namespace modacq_assistant
