// The new file the assistant plans: the old one kept byte for byte with the chosen input's line
// added in the file's own line ends, the request's refusals, and the proof that reads the new
// text with the calibration library.
#include <gtest/gtest.h>

#include <cfloat>
#include <cmath>
#include <limits>
#include <string>
#include <vector>

#include "tools/assistant/calibration_assistant.h"
#include "tools/assistant/detailed_plan_and_proven_write.h"
#include "tests/native/assistant_test_inputs.h"

namespace modacq_assistant_test {
namespace {

using namespace std::string_literals;

// ---------------------------------------------------------------------------------------------
// Merging into the old file

TEST(AssistantPlanMerge, AddsTheLineInTheFilesOwnLineEndsKeepingEveryOldByte) {
  struct Case {
    const char* what;
    std::string oldText;
    std::string newText;
  };
  const std::string line = "Voltage==>U (V):2:0.5";
  const Case cases[] = {
      {"no file", "", line + "\r\n"},
      {"CR LF", "pH:1:0\r\n", "pH:1:0\r\n" + line + "\r\n"},
      {"LF", "pH:1:0\n", "pH:1:0\n" + line + "\n"},
      {"CR", "pH:1:0\r", "pH:1:0\r" + line + "\r"},
      {"no final line end", "pH:1:0\r\nTemperature:1:273.15",
       "pH:1:0\r\nTemperature:1:273.15\r\n" + line + "\r\n"},
      {"LF, no final line end", "pH:1:0\nTemperature:1:273.15",
       "pH:1:0\nTemperature:1:273.15\n" + line + "\n"},
      {"one line, no line end at all", "pH:1:0", "pH:1:0\r\n" + line + "\r\n"},
      {"mixed: the last line end's", "pH:1:0\r\nTemperature:1:0\n",
       "pH:1:0\r\nTemperature:1:0\n" + line + "\n"},
      {"LF CR is two line ends", "pH:1:0\n\r", "pH:1:0\n\r" + line + "\r"},
      {"empty lines and blanks", "\r\n\r\n  \t \r\n", "\r\n\r\n  \t \r\n" + line + "\r\n"},
      // Lines that are not the assistant's stay as they are, even those that reach the input or
      // that it could not read.
      {"foreign lines", "; Voltage:9:9\r\nvoltage:2:0.5\r\nVoltage:1,5: \r\nVoltage:2:0.5:9\r\n",
       "; Voltage:9:9\r\nvoltage:2:0.5\r\nVoltage:1,5: \r\nVoltage:2:0.5:9\r\n" + line + "\r\n"},
      {"Windows-1252 bytes", "Temp\xE9rature==>T \xB0" "C:1:0\r\n\x80\x81\xFF\r\n",
       "Temp\xE9rature==>T \xB0" "C:1:0\r\n\x80\x81\xFF\r\n" + line + "\r\n"},
      {"UTF-8 byte-order mark", "\xEF\xBB\xBFVoltage:3:0\r\n",
       "\xEF\xBB\xBFVoltage:3:0\r\n" + line + "\r\n"},
      // The library reads up to the first zero byte: the line goes there, the rest after it.
      {"zero byte after a line end", "pH:1:0\r\n\0Voltage:5:5\r\n"s,
       "pH:1:0\r\n" + line + "\r\n\0Voltage:5:5\r\n"s},
      {"zero byte inside a line", "pH:1:\0 7\nVoltage:5:5\n"s,
       "pH:1:\n" + line + "\n\0 7\nVoltage:5:5\n"s},
      {"zero byte first", "\0\r\nVoltage:5:5"s, line + "\r\n\0\r\nVoltage:5:5"s},
      // Its first line end is a CR alone, to the library.
      {"text saved as two bytes a character", "V\0o\0l\0t\0a\0g\0e\0:\0\x39\0\r\0\n\0"s,
       "V\r" + line + "\r\0o\0l\0t\0a\0g\0e\0:\0\x39\0\r\0\n\0"s},
  };
  const ConnectedInputs inputs = bench();
  const CalibrationRequest request = calibrate(0, 2.0, 0.5, "U (V)");
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    const CalibrationPlan plan = planCalibration(c.oldText, inputs, request);
    expectPlanProves(c.oldText, inputs, request, plan);
    EXPECT_EQ(plan.newText, c.newText);
    EXPECT_EQ(plan.addedLines, std::vector<std::string>{line});
  }
}

// The chosen input's line: its measurement name, the label if given, the numbers in their
// shortest form that reads back to the same bits.
TEST(AssistantPlanMerge, TheChosenInputsLine) {
  struct Case {
    std::string oldText;
    CalibrationRequest request;
    const char* line;
  };
  const Case cases[] = {
      {"", calibrate(6, 1.02, -0.05, "pH corrig\xE9"), "pH==>pH corrig\xE9:1.02:-0.05"},
      {"", calibrate(6, 0.1, 1.0 / 3.0), "pH:0.1:0.3333333333333333"},
      {"", calibrate(6, -2.5e-4, -0.0), "pH:-0.00025:-0"},
      {"", calibrate(6, DBL_MAX, -DBL_MIN), "pH:1.7976931348623157e+308:-2.2250738585072014e-308"},
      {"", calibrate(6, 5e-324, 1e21), "pH:5e-324:1e+21"},
      {"", calibrate(6, 0.0, 7.0), "pH:0:7"},
      {"", calibrate(6, 1.0, 0.0, " pH  "), "pH==> pH  :1:0"},  // blanks are the label's
      {"", calibrate(6, 1.0, 0.0, "a==>b"), "pH==>a==>b:1:0"},
      // No label given: the input shows its name; a line that gave it another is undone.
      {"", calibrate(6, 2.0, 0.0), "pH:2:0"},
      {"pH==>acidity::\r\n", calibrate(6, 2.0, 0.0), "pH==>pH:2:0"},
      {"pH==>pH::\r\n", calibrate(6, 2.0, 0.0), "pH:2:0"},
      // A reset: gain 1, offset 0, the name again, whatever the request's numbers.
      {"pH:3:1\r\n", resetInput(6), "pH:1:0"},
      {"pH==>acidity:3:1\r\n", resetInput(6), "pH==>pH:1:0"},
  };
  const ConnectedInputs inputs = bench();
  for (const Case& c : cases) {
    SCOPED_TRACE(c.line);
    const CalibrationPlan plan = planCalibration(c.oldText, inputs, c.request);
    expectPlanProves(c.oldText, inputs, c.request, plan);
    EXPECT_EQ(plan.addedLines, std::vector<std::string>{c.line});
  }
}

// ---------------------------------------------------------------------------------------------
// Refusals

TEST(AssistantPlanRefusals, SaysWhyBeforeAnythingIsWritten) {
  const double nan = std::numeric_limits<double>::quiet_NaN();
  const double infinity = std::numeric_limits<double>::infinity();
  struct Case {
    const char* what;
    ConnectedInputs inputs;
    CalibrationRequest request;
    PlanFault fault;
    std::vector<int> sharedWith;
    PlanRefusal refusal;
  };
  ConnectedInputs staleName = bench();
  staleName.measurementNames[3] = "pH";  // no sensor there now: the name does not count
  ConnectedInputs emptyName = bench();
  emptyName.present[3] = true;  // a sensor without a name
  const Case cases[] = {
      {"input 9", bench(), calibrate(9, 1, 0), PlanFault::InputAbsent, {},
       PlanRefusal::InputOutOfRange},
      {"input -1", bench(), calibrate(-1, 1, 0), PlanFault::InputAbsent, {},
       PlanRefusal::InputOutOfRange},
      {"no sensor", bench(), calibrate(4, 1, 0), PlanFault::InputAbsent, {},
       PlanRefusal::InputAbsent},
      {"a sensor without name", emptyName, calibrate(3, 1, 0), PlanFault::InputAbsent, {},
       PlanRefusal::InputAbsent},
      {"gain not a number", bench(), calibrate(0, nan, 0), PlanFault::NotFinite, {},
       PlanRefusal::GainNotFinite},
      {"offset infinite", bench(), calibrate(0, 1, -infinity), PlanFault::NotFinite, {},
       PlanRefusal::OffsetNotFinite},
      {"colon in the label", bench(), calibrate(0, 1, 0, "U:V"),
       PlanFault::LabelCannotBeWritten, {}, PlanRefusal::LabelNotWritable},
      {"line end in the label", bench(), calibrate(0, 1, 0, "U\r\n"),
       PlanFault::LabelCannotBeWritten, {}, PlanRefusal::LabelNotWritable},
      {"zero byte in the label", bench(), calibrate(0, 1, 0, "U\0V"s),
       PlanFault::LabelCannotBeWritten, {}, PlanRefusal::LabelNotWritable},
      {"same name on two channels", connected({"Temperature", "", "", "pH", "", "", "Temperature"}),
       calibrate(6, 1, 273.15), PlanFault::SameNameElsewhere, {0}, PlanRefusal::SameNameElsewhere},
      {"same name on three channels",
       connected({"Temperature", "", "", "Temperature", "", "", "Temperature"}),
       calibrate(3, 1, 273.15), PlanFault::SameNameElsewhere, {0, 6},
       PlanRefusal::SameNameElsewhere},
      // A name no line can reach, or one that every line reaching it gives a label: one that
      // begins with "V" or holds "U==>V", never "W". (A request the file gives already needs
      // no line: it is not refused.)
      {"colon in the name", connected({"U:V"}), calibrate(0, 2, 0), PlanFault::InputAbsent, {},
       PlanRefusal::NameNotWritable},
      {"marker in the name, another label", connected({"U==>V"}), calibrate(0, 1, 0, "W"),
       PlanFault::LabelCannotBeWritten, {}, PlanRefusal::NameNotWritable},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    const DetailedPlan detailed = planCalibrationInDetail("pH:2:0\r\n", c.inputs, c.request);
    EXPECT_EQ(detailed.detail.refusal, c.refusal);
    const CalibrationPlan plan = planCalibration("pH:2:0\r\n", c.inputs, c.request);
    EXPECT_EQ(plan.fault, c.fault);
    EXPECT_EQ(plan.sharedWith, c.sharedWith);
    EXPECT_TRUE(plan.newText.empty());
    EXPECT_TRUE(plan.addedLines.empty());
  }
  // What is not refused: a reset ignores the numbers and label of the request; a name that
  // only an input without sensor has is no one else's.
  CalibrationRequest reset = resetInput(0);
  reset.gain = nan;
  reset.label = "U:V";
  expectPlanProves("", bench(), reset, planCalibration("", bench(), reset));
  expectPlanProves("", staleName, calibrate(6, 2, 0), planCalibration("", staleName,
                                                                      calibrate(6, 2, 0)));
}

// ---------------------------------------------------------------------------------------------
// The proof

TEST(AssistantProof, APlanProvesAndATamperedTextDoesNot) {
  const ConnectedInputs inputs = bench();
  const std::string oldText = "Voltage:2:0.5\r\npH==>acidity:1:-0.1\r\nTemperature:1:0\r\n";
  const CalibrationRequest request = calibrate(1, 4.0, 0.25, "U avg");
  const CalibrationPlan plan = planCalibration(oldText, inputs, request);
  expectPlanProves(oldText, inputs, request, plan);
  // The new line also reaches "Voltage": a line of its own gives it back its values and label.
  const std::string added = "Voltage Average==>U avg:4:0.25\r\n";
  const std::string restoring = "Voltage==>Voltage:2:0.5\r\n";
  ASSERT_EQ(plan.newText, oldText + added + restoring);

  struct Case {
    const char* what;
    std::string newText;
    std::vector<int> disproved;
  };
  const Case cases[] = {
      {"the plan", plan.newText, {}},
      {"the old text", oldText, {1}},
      {"a gain one bit off",
       oldText + "Voltage Average==>U avg:4.000000000000001:0.25\r\n" + restoring, {1}},
      {"an offset -0 for 0",
       "Voltage:2:0.5\r\npH==>acidity:1:-0.1\r\nTemperature:1:-0\r\n" + added + restoring, {7}},
      {"the restoring line left out", oldText + added, {0}},
      {"the lines the other way round", oldText + restoring + added, {0}},
      {"the restoring line without its label", oldText + added + "Voltage:2:0.5\r\n", {0}},
      {"a label with a blank more",
       oldText + "Voltage Average==>U avg :4:0.25\r\n" + restoring, {1}},
      {"an old line changed",
       "Voltage:2:0.5\r\npH==>Acidity:1:-0.1\r\nTemperature:1:0\r\n" + added + restoring, {6}},
      {"a line after that reaches another input", plan.newText + "Potential:1:5\r\n", {8}},
      {"behind a zero byte", oldText + "\0"s + added + restoring, {1}},
      // A label that the input shows anyway proves: the shown label is what counts.
      {"the name given as label", plan.newText + "Potential==>Potential::\r\n", {}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    EXPECT_EQ(inputsDisproved(oldText, c.newText, inputs, request), c.disproved);
  }
}

// What a file gives each input, as the window shows it before calibrating.
TEST(AssistantProof, CalibrationOfShowsWhatEachInputHas) {
  InputCalibrationNow now[inputCount];
  calibrationOf("Voltage ratio==>r:4:0\r\nVoltage:2:0.5\r\nX==>pH:3:", bench(), now);
  EXPECT_EQ(now[0].gain, 2.0);
  EXPECT_EQ(now[0].offset, 0.5);
  EXPECT_EQ(now[0].label, "r");
  EXPECT_EQ(now[1].gain, 1.0);
  EXPECT_EQ(now[1].label, "Voltage Average");
  EXPECT_EQ(now[6].gain, 3.0);
  EXPECT_EQ(now[6].offset, 0.0);
  EXPECT_EQ(now[6].label, "pH");
  EXPECT_EQ(now[3].label, "");  // no sensor
}

}  // namespace
}  // namespace modacq_assistant_test
