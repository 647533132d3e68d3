// The lines that keep the other inputs as they were when the chosen input's line reaches them:
// names that contain one another, labels that hold other inputs' names, inputs of one name, and
// a search over generated names and files that every plan is refused or proves.
#include <gtest/gtest.h>

#include <random>
#include <string>
#include <vector>

#include "tools/assistant/calibration_assistant.h"
#include "tools/assistant/detailed_plan_and_proven_write.h"
#include "tools/assistant/line_merge.h"
#include "tests/native/assistant_test_inputs.h"

namespace modacq_assistant_test {
namespace {

using namespace std::string_literals;

struct OrderCase {
  const char* what;
  ConnectedInputs inputs;
  std::string oldText;
  CalibrationRequest request;
  std::vector<std::string> added;
  std::vector<int> restored;
};

TEST(AssistantOrder, OtherInputsReachedGetTheirOwnValuesBack) {
  const ConnectedInputs nested = connected(
      {"Voltage", "Voltage Average", "Voltage Average Max", "", "", "", "pH", "Temperature"});
  const ConnectedInputs twoTemperatures =
      connected({"Voltage", "", "", "Temperature", "", "", "Temperature"});
  ConnectedInputs staleAverage = connected({"Voltage", "", "", "", "", "", "pH"});
  staleAverage.measurementNames[1] = "Voltage Average";
  const OrderCase cases[] = {
      {"a name no other holds", bench(), "Voltage Average:3:0\r\n", calibrate(0, 2, 0.5),
       {"Voltage:2:0.5"}, {}},
      {"a name that holds another", bench(), "Voltage:2:0.5\r\n", calibrate(1, 3, 1),
       {"Voltage Average:3:1", "Voltage:2:0.5"}, {0}},
      // Only what the new line disturbs is given back: here the values, not the label.
      {"the other's label kept by the file", bench(), "Voltage==>U:2:0.5\r\n",
       calibrate(1, 3, 1), {"Voltage Average:3:1", "Voltage:2:0.5"}, {0}},
      {"nothing to give back", bench(), "", calibrate(2, 1, 0), {"Voltage Range:1:0"}, {}},
      // Three names, each holding the next: the longest's line reaches all, and the lines that
      // give the others back come longest first, each reaching only shorter names.
      {"names nested three deep", nested, "Voltage Average==>avg:3:0\r\nVoltage:2:0\r\n",
       calibrate(2, 5, 0),
       {"Voltage Average Max:5:0", "Voltage Average:3:0", "Voltage:2:0"}, {0, 1}},
      // A label holding other inputs' names reaches them, label included.
      {"a label holding another input's name", bench(), "Temperature:1:273.15\r\n",
       calibrate(6, 1.02, -0.05, "pH (Temperature compensated)"),
       {"pH==>pH (Temperature compensated):1.02:-0.05", "Temperature==>Temperature:1:273.15"},
       {7}},
      // Its lines reach a further input, which gets its line after them.
      {"a chain of restoring lines", bench(), "Voltage Average:4:0\r\nVoltage:1:0\r\n",
       calibrate(6, 2, 0, "pH vs Voltage Average"),
       {"pH==>pH vs Voltage Average:2:0", "Voltage Average==>Voltage Average:4:0",
        "Voltage==>Voltage:1:0"},
       {0, 1}},
      // Inputs of one name are reached together and given back by one line.
      {"two other inputs of one name", twoTemperatures, "Temperature==>T:1:273.15\r\n",
       calibrate(0, 2, 0, "Voltage at Temperature"),
       {"Voltage==>Voltage at Temperature:2:0", "Temperature==>T:1:273.15"}, {3, 6}},
      // An input without sensor keeps nothing: its name reaches no one.
      {"an absent input's name", staleAverage, "Voltage:2:0\r\n", calibrate(6, 1, 0,
                                                                          "Voltage Average"),
       {"pH==>Voltage Average:1:0", "Voltage==>Voltage:2:0"}, {0}},
      // A line that gives an input what it has already disturbs nothing.
      {"the same values", bench(), "Voltage:3:1\r\n", calibrate(1, 3, 1), {"Voltage Average:3:1"},
       {}},
      // The line of the other input reaches the chosen one's values back, so values and label
      // go on lines of their own; the label is the one the other input shows anyway.
      {"a label the other shows already", bench(), "", calibrate(0, 2, 0, "Voltage Range"),
       {"Voltage:2:0", "Voltage==>Voltage Range::"}, {}},
      {"a reset", bench(), "Voltage Average==>VA:2:0\r\nVoltage==>U:3:0\r\n", resetInput(1),
       {"Voltage Average==>Voltage Average:1:0", "Voltage==>U:3:0"}, {0}},
  };
  for (const OrderCase& c : cases) {
    SCOPED_TRACE(c.what);
    const DetailedPlan detailed = planCalibrationInDetail(c.oldText, c.inputs, c.request);
    expectPlanProves(c.oldText, c.inputs, c.request, detailed.plan);
    EXPECT_EQ(detailed.plan.addedLines, c.added);
    EXPECT_EQ(detailed.detail.restored, c.restored);
  }
}

// ---------------------------------------------------------------------------------------------
// Refusals, checked by a search of short sequences of lines, and generated names, files and
// requests

// Names built from a few pieces, so that they often contain one another and labels often hold
// them.
std::string pieces(std::mt19937& random, int count) {
  static const char* const piece[] = {"V", "Vo", "olt", "A", " ", "pH", "T", "\xE9", "V A"};
  std::string text;
  for (int k = 0; k < count; ++k) text += piece[random() % std::size(piece)];
  return text;
}

std::string number(std::mt19937& random) {
  static const char* const numbers[] = {"1", "2", "0.5", "-3", "", "x", "1e3", "-0", " 4 "};
  return numbers[random() % std::size(numbers)];
}

// An old file of lines written by hand: names and labels from the pieces, any numbers.
std::string oldFile(std::mt19937& random) {
  static const char* const ends[] = {"\r\n", "\n", "\r"};
  const char* end = ends[random() % 3];
  std::string text;
  const int lines = static_cast<int>(random() % 5);
  for (int k = 0; k < lines; ++k) {
    text += pieces(random, 1 + static_cast<int>(random() % 2));
    if (random() % 2) text += "==>" + pieces(random, static_cast<int>(random() % 3));
    text += ":" + number(random) + ":" + number(random);
    if (k + 1 < lines || random() % 2) text += end;
  }
  // Now and then a zero byte, where the library stops reading, and lines it never reads.
  if (random() % 8 == 0) text += "\0Voltage:9:9"s + end;
  return text;
}

// All the lines of one input, the chosen one's as the request has them: every way of giving
// values and label, to look for an order the planner may have missed.
std::vector<std::string> linesOfEachInput(const ConnectedInputs& inputs,
                                          const std::string& oldText,
                                          const CalibrationRequest& request) {
  InputCalibrationNow before[inputCount];
  calibrationOf(oldText, inputs, before);
  std::vector<std::string> lines;
  for (int i = 0; i < inputCount; ++i) {
    if (!inputs.present[i] || inputs.measurementNames[i].empty()) continue;
    InputCalibrationNow wanted = before[i];
    if (i == request.input) {
      wanted.gain = request.gain;
      wanted.offset = request.offset;
      wanted.label = request.label.empty() ? inputs.measurementNames[i] : request.label;
    }
    for (int form = 1; form < 4; ++form) {
      std::string line;
      modacq::CalibrationEntry entry;
      entry.name = inputs.measurementNames[i];
      if (form & 1) {
        entry.gain = wanted.gain;
        entry.offset = wanted.offset;
      }
      if (form & 2) entry.label = wanted.label;
      if (modacq::writeCalibrationLine(entry, line) == modacq::LineWriteFault::none) {
        lines.push_back(line);
      }
    }
  }
  return lines;
}

// A refused order is truly without one: no sequence of up to three such lines proves.
bool someShortSequenceProves(const ConnectedInputs& inputs, const std::string& oldText,
                             const CalibrationRequest& request) {
  const std::vector<std::string> lines = linesOfEachInput(inputs, oldText, request);
  auto proves = [&](const std::vector<std::string>& added) {
    return inputsDisproved(oldText, withAddedLines(oldText, added), inputs, request).empty();
  };
  for (const std::string& a : lines) {
    if (proves({a})) return true;
    for (const std::string& b : lines) {
      if (proves({a, b})) return true;
      for (const std::string& c : lines) {
        if (proves({a, b, c})) return true;
      }
    }
  }
  return false;
}

TEST(AssistantOrder, RefusesWhenNoOrderKeepsTheOthers) {
  struct Case {
    const char* what;
    ConnectedInputs inputs;
    std::string oldText;
    CalibrationRequest request;
    std::vector<int> conflicting;
  };
  const Case cases[] = {
      // The chosen label reaches "Voltage Average", whose own line reaches "Voltage" again:
      // whichever comes last gives both inputs its label.
      {"a label holding a name that holds the chosen one's", bench(), "",
       calibrate(0, 2, 0, "Voltage Average fix"), {0, 1}},
      // The same through an old label: "Voltage" shows one holding "Voltage Average".
      {"an old label holding the chosen name", bench(), "Voltage==>Voltage Average (V)::\r\n",
       calibrate(1, 2, 0, "VA"), {0, 1}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    const DetailedPlan detailed = planCalibrationInDetail(c.oldText, c.inputs, c.request);
    EXPECT_EQ(detailed.detail.refusal, PlanRefusal::NoOrderKeepsOthers);
    EXPECT_EQ(detailed.detail.inputs, c.conflicting);
    EXPECT_EQ(detailed.plan.fault, PlanFault::LabelCannotBeWritten);
    EXPECT_EQ(detailed.plan.sharedWith, c.conflicting);
    EXPECT_TRUE(detailed.plan.newText.empty());
    EXPECT_FALSE(someShortSequenceProves(c.inputs, c.oldText, c.request));
  }
  // The search finds the lines where there are some: here values and label on lines of their
  // own.
  EXPECT_TRUE(someShortSequenceProves(bench(), "", calibrate(0, 2, 0, "Voltage Range")));
}


TEST(AssistantOrder, EveryGeneratedPlanIsRefusedOrProves) {
  std::mt19937 random(20240611);
  int restoring = 0, refusedForOrder = 0;
  for (int round = 0; round < 600; ++round) {
    ConnectedInputs inputs;
    for (int i = 0; i < inputCount; ++i) {
      inputs.present[i] = random() % 4 != 0;
      inputs.measurementNames[i] = pieces(random, 1 + static_cast<int>(random() % 2));
    }
    const std::string oldText = oldFile(random);
    CalibrationRequest request = calibrate(static_cast<int>(random() % inputCount),
                                           static_cast<double>(random() % 5) / 2.0,
                                           static_cast<double>(random() % 3) - 1.0);
    // Labels that hold another input's name, or only pieces of names.
    if (random() % 2) {
      request.label = pieces(random, static_cast<int>(random() % 2)) +
                      inputs.measurementNames[random() % inputCount] +
                      pieces(random, static_cast<int>(random() % 2));
    } else if (random() % 2) {
      request.label = pieces(random, static_cast<int>(random() % 3));
    }
    if (random() % 8 == 0) request.resetToDefaults = true;
    SCOPED_TRACE(testing::Message() << "round " << round << ", old text "
                                    << testing::PrintToString(oldText) << ", input "
                                    << request.input << " label "
                                    << testing::PrintToString(request.label));

    const DetailedPlan detailed = planCalibrationInDetail(oldText, inputs, request);
    switch (detailed.detail.refusal) {
      case PlanRefusal::None:
        expectPlanProves(oldText, inputs, request, detailed.plan);
        if (!detailed.detail.restored.empty()) ++restoring;
        break;
      case PlanRefusal::InputAbsent:
        EXPECT_TRUE(!inputs.present[request.input] ||
                    inputs.measurementNames[request.input].empty());
        break;
      case PlanRefusal::SameNameElsewhere:
        for (const int other : detailed.detail.inputs) {
          EXPECT_TRUE(inputs.present[other]);
          EXPECT_EQ(inputs.measurementNames[other], inputs.measurementNames[request.input]);
        }
        break;
      case PlanRefusal::NoOrderKeepsOthers:
        ++refusedForOrder;
        EXPECT_FALSE(someShortSequenceProves(inputs, oldText, request));
        break;
      default:
        ADD_FAILURE() << "refused: " << static_cast<int>(detailed.detail.refusal);
    }
    if (detailed.detail.refusal != PlanRefusal::None) {
      EXPECT_NE(detailed.plan.fault, PlanFault::None);
      EXPECT_TRUE(detailed.plan.newText.empty());
    }
  }
  // The generator makes both kinds of hard cases, not only single lines.
  EXPECT_GT(restoring, 0);
  EXPECT_GT(refusedForOrder, 0);
}

}  // namespace
}  // namespace modacq_assistant_test
