// The lines of other forms than "name==>label" that the planner finds when measurement names
// hold "=", ">" or "==>", or hold one another, and labels hold names: the lines of such cases,
// and generated names, files and requests where every refusal is checked by a search of its own
// over every name field built from a few pieces.
#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <optional>
#include <random>
#include <string>
#include <vector>

#include "driver/acquisition/calibration/calibration_rules.h"
#include "tools/assistant/calibration_assistant.h"
#include "tools/assistant/detailed_plan_and_proven_write.h"
#include "tools/assistant/line_merge.h"
#include "tests/native/assistant_search_apart.h"
#include "tests/native/assistant_test_inputs.h"

namespace modacq_assistant_test {
namespace {

struct SearchCase {
  const char* what;
  ConnectedInputs inputs;
  std::string oldText;
  CalibrationRequest request;
  std::vector<std::string> added;
  std::vector<int> restored;
};

TEST(AssistantSearch, LinesOfOtherFormsWhereNameAndLabelLinesCannotDo) {
  const SearchCase cases[] = {
      // "a==>Xa" would do for "a=", but every line that gives "a" its label back reaches "a="
      // too unless its name field is "==>a".
      {"a label on a name that holds another", connected({"a", "a="}), "",
       calibrate(1, 1, 0, "Xa"), {"a===>Xa:1:0", "==>a::"}, {0}},
      {"the same with new values", connected({"a", "a="}), "", calibrate(1, 2, 0, "Xa"),
       {"a===>Xa:2:0", "==>a:1:"}, {0}},
      // "a==>X" holds "a=": a byte no name holds ends the name.
      {"a label on the name another holds", connected({"a", "a="}), "", calibrate(0, 2, 0, "X"),
       {"a ==>X:2:0"}, {}},
      {"a byte no name holds, when names hold blanks", connected({"a b", "a b="}), "",
       calibrate(0, 2, 0, "X"), {"a b|==>X:2:0"}, {}},
      // Every line that reaches "pH==>x" gives it a label: its own name, which holds it.
      {"a name with the marker keeps its name as label", connected({"pH==>x"}), "",
       calibrate(0, 2, 0), {"pH==>pH==>x:2:0"}, {}},
      {"... and gets it back", connected({"pH==>x"}), "pH==>x==>y:3:1\r\n", resetInput(0),
       {"pH==>pH==>x:1:0"}, {}},
      {"... or a label that starts with the text after its marker", connected({"U==>V"}), "",
       calibrate(0, 2, 0, "V2"), {"U==>V2:2:0"}, {}},
      {"... and keeps the label an old line gave", connected({"U==>V"}), "U==>V (volts):1:0\n",
       calibrate(0, 2, 0, "V (volts)"), {"U==>V (volts):2:0"}, {}},
      // Another input's name with the marker, reached by the chosen label: given back.
      {"a label reaching a name with the marker", connected({"pH", "x==>y"}), "",
       calibrate(0, 2, 0, "pH of x==>y"), {"pH==>pH of x==>y:2:0", "x==>x==>y:1:"}, {1}},
      // Every line with "==>" reaches ">" as well as "=", and ">" must show its own name: a label
      // the input shows already is left as it is. The values come out exact to the bit, the
      // smallest normal number and the largest below it too.
      {"a label it shows already, where no line can give it", connected({"=", ">"}), "",
       calibrate(0, 2, 0, "="), {"=:2:0"}, {}},
      {"... with the smallest normal offset", connected({"=", ">"}), "",
       calibrate(0, 1, std::numeric_limits<double>::min(), "="),
       {"=:1:2.2250738585072014e-308"}, {}},
      {"... with the largest offset below it", connected({"=", ">"}), "",
       calibrate(0, 1, std::nextafter(std::numeric_limits<double>::min(), 0.0), "="),
       {"=:1:2.225073858507201e-308"}, {}},
      // Inputs of one name take the same lines: a request that changes nothing keeps them.
      {"a reset of one of two inputs of one name, already reset", connected({"T", "", "", "T"}),
       "", resetInput(3), {"T:1:0"}, {}},
  };
  for (const SearchCase& c : cases) {
    SCOPED_TRACE(c.what);
    const DetailedPlan detailed = planCalibrationInDetail(c.oldText, c.inputs, c.request);
    expectPlanProves(c.oldText, c.inputs, c.request, detailed.plan);
    EXPECT_EQ(detailed.plan.addedLines, c.added);
    EXPECT_EQ(detailed.detail.restored, c.restored);
  }
}

TEST(AssistantSearch, RefusesWhatNoLinesCanDo) {
  struct Case {
    const char* what;
    ConnectedInputs inputs;
    CalibrationRequest request;
    std::vector<int> blocking;
  };
  const Case cases[] = {
      // The label reaches "a=", and every line that gives "a=" its own back reaches "a".
      {"a label holding a name that holds the chosen one", connected({"a", "a="}),
       calibrate(0, 1, 0, "a=X"), {0, 1}},
      // Every line with a label reaches both "==>" and "=", which show labels of their own.
      {"a label for a name every label line reaches", connected({"==>", "="}),
       calibrate(1, 1, 0, "Y"), {0, 1}},
      {"values for a name only label lines reach", connected({"==>", "=", "b"}),
       calibrate(0, 2, 0), {0, 1}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    const DetailedPlan detailed = planCalibrationInDetail("", c.inputs, c.request);
    EXPECT_EQ(detailed.detail.refusal, PlanRefusal::NoOrderKeepsOthers);
    EXPECT_EQ(detailed.detail.inputs, c.blocking);
    EXPECT_EQ(detailed.plan.fault, PlanFault::LabelCannotBeWritten);
    EXPECT_EQ(detailed.plan.sharedWith, c.blocking);
    EXPECT_FALSE(searchedApart(c.inputs, "", c.request).has_value());
  }
  // Without "=", "==>" takes values: its own name is the label after a marker.
  const CalibrationPlan plan = planCalibration("", connected({"==>", "b"}), calibrate(0, 2, 0));
  expectPlanProves("", connected({"==>", "b"}), calibrate(0, 2, 0), plan);
  EXPECT_EQ(plan.addedLines, std::vector<std::string>{"==>==>:2:0"});
}

TEST(AssistantSearch, AddsNothingWhereNoLineCanAndTheFileGivesWhatIsAsked) {
  struct Case {
    const char* what;
    ConnectedInputs inputs;
    std::string oldText;
    CalibrationRequest request;
  };
  const Case cases[] = {
      // Every line that reaches "==>" gives "=" a label it cannot give back.
      {"a name only label lines reach", connected({"==>", "=", "b"}), "", calibrate(0, 1, 0)},
      {"... after a last line without line end", connected({"==>", "=", "b"}), "b:2:1",
       calibrate(0, 1, 0, "==>")},
      {"a name no line can reach", connected({"U:V"}), "pH:2:0\r\n", resetInput(0)},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    const DetailedPlan unchanged = planCalibrationInDetail(c.oldText, c.inputs, c.request);
    EXPECT_EQ(unchanged.detail.refusal, PlanRefusal::None);
    EXPECT_EQ(unchanged.plan.fault, PlanFault::None);
    EXPECT_TRUE(unchanged.plan.addedLines.empty());
    EXPECT_EQ(unchanged.plan.newText, c.oldText);
    // Asking anything else is refused.
    CalibrationRequest other = c.request;
    other.resetToDefaults = false;
    other.gain = 2;
    EXPECT_NE(planCalibrationInDetail(c.oldText, c.inputs, other).detail.refusal,
              PlanRefusal::None);
  }
}

// Names, labels and old lines from a few pieces, so that they hold "=", ">" and "==>", and one
// another.
std::string fromPieces(std::mt19937& random, int count, const std::vector<std::string>& more) {
  static const char* const piece[] = {"a", "b", "=", ">", "==>", "=="};
  std::string text;
  for (int k = 0; k < count; ++k) {
    const std::size_t pick = random() % (std::size(piece) + more.size());
    text += pick < std::size(piece) ? std::string(piece[pick]) : more[pick - std::size(piece)];
  }
  return text;
}

std::string oldLines(std::mt19937& random, const std::vector<std::string>& names) {
  static const char* const numbers[] = {"1", "2", "", "x"};
  std::string text;
  const int lines = static_cast<int>(random() % 4);
  for (int k = 0; k < lines; ++k) {
    text += fromPieces(random, 1 + static_cast<int>(random() % 3), names);
    if (random() % 4 != 0) text += std::string(":") + numbers[random() % 4];
    text += std::string(":") + numbers[random() % 4] + "\r\n";
  }
  return text;
}

// The name fields of the lines that are neither a measurement name nor one and a label.
bool holdsLineOfOtherForm(const ConnectedInputs& inputs, const std::vector<std::string>& lines) {
  for (const std::string& line : lines) {
    const std::string_view name =
        modacq::nameBeforeLabel(modacq::splitCalibrationLine(line).name);
    bool measurementName = false;
    for (int i = 0; i < inputCount; ++i) {
      measurementName =
          measurementName || (inputs.present[i] && inputs.measurementNames[i] == name);
    }
    if (!measurementName) return true;
  }
  return false;
}

TEST(AssistantSearch, EveryRefusalIsOneASearchApartConfirms) {
  std::mt19937 random(20240923);
  int otherForms = 0, refusals = 0, unchanged = 0;
  for (int round = 0; round < 1000; ++round) {
    const int count = 2 + static_cast<int>(random() % 3);
    ConnectedInputs inputs;
    std::vector<std::string> names;
    for (int i = 0; i < count; ++i) {
      inputs.present[i] = true;
      inputs.measurementNames[i] = fromPieces(random, 1 + static_cast<int>(random() % 2), names);
      names.push_back(inputs.measurementNames[i]);
    }
    const std::string oldText = oldLines(random, names);
    CalibrationRequest request = calibrate(static_cast<int>(random() % count),
                                           1.0 + static_cast<double>(random() % 2),
                                           static_cast<double>(random() % 2));
    // Labels that hold names, or only pieces of them.
    if (random() % 3 != 0) {
      request.label = fromPieces(random, static_cast<int>(random() % 3), names);
      if (random() % 2) request.label = "X" + request.label;
    }
    // Now and then the label it shows already.
    if (random() % 6 == 0) {
      InputCalibrationNow shown[inputCount];
      calibrationOf(oldText, inputs, shown);
      request.label = shown[request.input].label;
    }
    if (random() % 8 == 0) request.resetToDefaults = true;
    SCOPED_TRACE(testing::Message()
                 << "round " << round << ", names " << testing::PrintToString(names)
                 << ", old text " << testing::PrintToString(oldText) << ", input "
                 << request.input << " gain " << request.gain << " offset " << request.offset
                 << (request.resetToDefaults ? " reset" : "") << " label "
                 << testing::PrintToString(request.label));

    const std::optional<std::vector<std::string>> apart = searchedApart(inputs, oldText, request);
    if (apart) {
      // The search apart proves what it finds, as the planner's plans must.
      EXPECT_EQ(inputsDisproved(oldText, withAddedLines(oldText, *apart), inputs, request),
                std::vector<int>{})
          << testing::PrintToString(*apart);
    }
    const DetailedPlan detailed = planCalibrationInDetail(oldText, inputs, request);
    if (detailed.detail.refusal == PlanRefusal::None) {
      // Its pieces hold the fields the planner searches, so it finds lines where it does.
      EXPECT_TRUE(apart.has_value()) << testing::PrintToString(detailed.plan.addedLines);
      if (detailed.plan.addedLines.empty()) {
        // Nothing added only where no line can do and the file gives what is asked already.
        ++unchanged;
        EXPECT_EQ(detailed.plan.newText, oldText);
        EXPECT_EQ(inputsDisproved(oldText, oldText, inputs, request), std::vector<int>{});
        EXPECT_TRUE(apart && apart->empty()) << testing::PrintToString(*apart);
        continue;
      }
      expectPlanProves(oldText, inputs, request, detailed.plan);
      if (holdsLineOfOtherForm(inputs, detailed.plan.addedLines)) ++otherForms;
      continue;
    }
    ++refusals;
    EXPECT_FALSE(apart.has_value()) << "refused " << static_cast<int>(detailed.detail.refusal)
                                    << ", yet these lines do: " << testing::PrintToString(*apart);
    EXPECT_NE(detailed.plan.fault, PlanFault::None);
    EXPECT_TRUE(detailed.plan.newText.empty());
    const std::string& name = inputs.measurementNames[request.input];
    switch (detailed.detail.refusal) {
      case PlanRefusal::SameNameElsewhere:
        for (const int other : detailed.detail.inputs) {
          EXPECT_EQ(inputs.measurementNames[other], name);
        }
        break;
      case PlanRefusal::NameNotWritable:
        EXPECT_NE(name.find("==>"), std::string::npos);
        EXPECT_EQ(detailed.detail.lineFault, modacq::LineWriteFault::markerInName);
        break;
      case PlanRefusal::NoOrderKeepsOthers: {
        // The inputs it names block one another alone: without every other input, still
        // refused.
        ASSERT_FALSE(detailed.detail.inputs.empty());
        EXPECT_EQ(detailed.plan.sharedWith, detailed.detail.inputs);
        ConnectedInputs alone;
        for (const int i : detailed.detail.inputs) {
          alone.present[i] = true;
          alone.measurementNames[i] = inputs.measurementNames[i];
        }
        EXPECT_TRUE(alone.present[request.input]);
        EXPECT_NE(planCalibrationInDetail(oldText, alone, request).detail.refusal,
                  PlanRefusal::None);
        EXPECT_FALSE(searchedApart(alone, oldText, request).has_value());
        break;
      }
      default:
        ADD_FAILURE() << "refused: " << static_cast<int>(detailed.detail.refusal);
    }
  }
  // The generator makes cases of each kind that the lines of names and labels cannot do.
  EXPECT_GT(otherForms, 0);
  EXPECT_GT(refusals, 0);
  EXPECT_GT(unchanged, 0);
}

}  // namespace
}  // namespace modacq_assistant_test
