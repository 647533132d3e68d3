/*
 * Tests the calibration rules: writeCalibrationLine must append a line that readCalibrationLine
 * gives back field for field, and applyCalibrationText must then set the matching input's gain,
 * offset and label in a DriverState. Other cases cover three more things. Refused entries must
 * leave the output untouched. buildNameTable and inputsNamedIn decide which inputs a name field
 * reaches. lineShape and readNumberField classify a line and report where a number fails. Doubles
 * are compared by their bits, so -0 and 0 differ and any lost bit fails.
 */
#include "driver/acquisition/calibration/calibration_rules.h"

#include <gtest/gtest.h>

#include <cfloat>
#include <cmath>
#include <cstdio>
#include <cstring>
#include <limits>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "driver/acquisition/calibration_file.h"
#include "driver/connection/driver_state.h"

namespace modacq {
namespace {

using namespace std::string_literals;

// Byte-for-byte comparison, unlike ==, tells -0.0 from 0.0, so the round trips also check the sign
// of zero and the last bit of denormals.
bool sameBits(double a, double b) { return std::memcmp(&a, &b, sizeof a) == 0; }

bool sameValue(const std::optional<double>& a, const std::optional<double>& b) {
  // Two empty optionals match, an empty and a full one never do, and two full ones match only with
  // identical bits.
  return a.has_value() == b.has_value() && (!a || sameBits(*a, *b));
}

std::string shown(const std::optional<double>& value) {
  if (!value) return "none";
  char text[64];
  // %a prints the exact binary value, so a failure message shows which bit differs instead of a
  // rounded decimal.
  std::snprintf(text, sizeof text, "%a", *value);
  return text;
}

// The module's state before its file, with one measurement name on input 0.
DriverState stateNaming(const std::string& name) {
  DriverState s;
  s.measurementNames[0] = name;
  // Every input starts at gain 1, offset 0 and its own name as label, the values a line that
  // leaves a field absent must keep.
  for (int i = 0; i < inputCount; ++i) {
    s.gain[i] = 1.0;
    s.offset[i] = 0.0;
    s.inputLabels[i] = s.measurementNames[i];
  }
  return s;
}

// ---------------------------------------------------------------------------------------------
// Writing a line and reading it back

struct RoundTripCase {
  std::string name;
  std::optional<double> gain;
  std::optional<double> offset;
  std::optional<std::string> label;
  const char* line;  // the line written, where its exact form matters; null otherwise
};

TEST(CalibrationLineWriter, ReadsBackTheSameEntry) {
  // An absent gain or offset is written as an empty field and an absent label as no marker at all,
  // while an empty label still writes the marker, as in "Voltage==>:4:". Where the line is null,
  // only the read-back is checked.
  const RoundTripCase cases[] = {
      {"Voltage", 2.0, 0.5, std::nullopt, "Voltage:2:0.5"},
      {"Voltage", 2.0, 0.5, "U (V)", "Voltage==>U (V):2:0.5"},
      {"Voltage", std::nullopt, std::nullopt, "U (V)", "Voltage==>U (V)::"},
      {"Voltage", std::nullopt, -3.0, std::nullopt, "Voltage::-3"},
      {"Voltage", 4.0, std::nullopt, "", "Voltage==>:4:"},
      {"Temp\xE9rature", 1.0, 273.15, "Temp \xB0" "C", "Temp\xE9rature==>Temp \xB0" "C:1:273.15"},
      {"\x80\x9F\xFF name", 0.1, 1.0 / 3.0, "\xA0\xE9\xB5", nullptr},
      // Blanks in the name and the label are not stripped by the reader: they come back.
      {"  Voltage\t", 1.0, 0.0, "  U  ", "  Voltage\t==>  U  :1:0"},
      {"Voltage", 1.0, 0.0, "\t\x01\x1F", nullptr},
      // The label runs from the first marker to the field's end, further markers included.
      {"A", 1.0, 0.0, "B==>C", "A==>B==>C:1:0"},
      {"A", 1.0, 0.0, "==>", "A==>==>:1:0"},
      // Equals signs at the name's end do not move the label's start.
      {"A==", 1.0, 0.0, "x", "A====>x:1:0"},
      {"A=", 1.0, 0.0, "=>x", nullptr},
      {"Voltage", DBL_MAX, -DBL_MAX, std::nullopt, nullptr},
      {"Voltage", std::numeric_limits<double>::denorm_min(), -DBL_MIN, std::nullopt,
       "Voltage:5e-324:-2.2250738585072014e-308"},
      {"Voltage", 4.9406564584124654e-310, -1e-320, std::nullopt, nullptr},
      {"Voltage", -0.0, 0.0, std::nullopt, "Voltage:-0:0"},
      {"Voltage", 1e21, 123456789.125, std::nullopt, "Voltage:1e+21:123456789.125"},
      {"Voltage", 9007199254740993.0, 0.30000000000000004, std::nullopt, nullptr},
      {"Voltage", -1.0 / 3.0, 2.0 / 3.0, std::nullopt, nullptr},
  };
  for (const RoundTripCase& c : cases) {
    SCOPED_TRACE(testing::PrintToString(c.name) + " " + shown(c.gain) + " " + shown(c.offset));
    const std::optional<std::string_view> label =
        c.label ? std::optional<std::string_view>(*c.label) : std::nullopt;
    // The writer must append rather than replace, so the line starts as "kept", which is checked
    // and cut off before reading.
    std::string line = "kept";
    ASSERT_EQ(writeCalibrationLine({c.name, c.gain, c.offset, label}, line),
              LineWriteFault::none);
    ASSERT_EQ(line.substr(0, 4), "kept");
    line.erase(0, 4);
    if (c.line != nullptr) {
      EXPECT_EQ(line, c.line);
    }

    const CalibrationEntry read = readCalibrationLine(line);
    EXPECT_EQ(read.name, c.name);
    EXPECT_TRUE(sameValue(read.gain, c.gain)) << shown(read.gain);
    EXPECT_TRUE(sameValue(read.offset, c.offset)) << shown(read.offset);
    EXPECT_EQ(read.label, label);

    // And the module, loading the line as its file, gives the input of that name those values.
    DriverState s = stateNaming(c.name);
    // Absent values leave the starting values in place, so the expectations fall back to gain 1,
    // offset 0 and the measurement name as label.
    applyCalibrationText(line, s);
    EXPECT_TRUE(sameBits(s.gain[0], c.gain.value_or(1.0))) << s.gain[0];
    EXPECT_TRUE(sameBits(s.offset[0], c.offset.value_or(0.0))) << s.offset[0];
    EXPECT_EQ(s.inputLabels[0], c.label.value_or(c.name));
  }
}

TEST(CalibrationLineWriter, RefusesWhatCannotReadBack) {
  const double nan = std::numeric_limits<double>::quiet_NaN();
  const double infinity = std::numeric_limits<double>::infinity();
  struct Case {
    std::string name;
    std::optional<double> gain;
    std::optional<double> offset;
    std::optional<std::string> label;
    LineWriteFault fault;
  };
  // Each case trips one rule: a name that is empty or holds a colon, a line end, a zero byte or
  // the marker; a label with a colon, a line end or a zero byte; a gain or offset that is infinite
  // or NaN. The s suffix keeps the embedded zero byte in the std::string. With the gain absent, an
  // infinite offset still reports offsetNotFinite.
  const Case cases[] = {
      {"", 1.0, 0.0, "Voltage", LineWriteFault::emptyName},
      {"Volt:age", 1.0, 0.0, std::nullopt, LineWriteFault::colonInName},
      {":", 1.0, 0.0, std::nullopt, LineWriteFault::colonInName},
      {"Voltage", 1.0, 0.0, "U:V", LineWriteFault::colonInLabel},
      {"Volt\rage", 1.0, 0.0, std::nullopt, LineWriteFault::lineEndInName},
      {"Voltage\n", 1.0, 0.0, std::nullopt, LineWriteFault::lineEndInName},
      {"Voltage", 1.0, 0.0, "U\r\n", LineWriteFault::lineEndInLabel},
      {"Volt\0age"s, 1.0, 0.0, std::nullopt, LineWriteFault::zeroByteInName},
      {"Voltage", 1.0, 0.0, "U\0"s, LineWriteFault::zeroByteInLabel},
      {"Voltage==>U", 1.0, 0.0, std::nullopt, LineWriteFault::markerInName},
      {"A==>", 1.0, 0.0, "B", LineWriteFault::markerInName},
      {"Voltage", infinity, 0.0, std::nullopt, LineWriteFault::gainNotFinite},
      {"Voltage", -infinity, 0.0, std::nullopt, LineWriteFault::gainNotFinite},
      {"Voltage", nan, 0.0, std::nullopt, LineWriteFault::gainNotFinite},
      {"Voltage", 1.0, nan, std::nullopt, LineWriteFault::offsetNotFinite},
      {"Voltage", std::nullopt, -infinity, std::nullopt, LineWriteFault::offsetNotFinite},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::PrintToString(c.name) + " label " +
                 testing::PrintToString(c.label.value_or("(none)")));
    const std::optional<std::string_view> label =
        c.label ? std::optional<std::string_view>(*c.label) : std::nullopt;
    // The output already holds an earlier line; a refused entry must return its fault and leave
    // these bytes exactly as they were, with nothing partly appended.
    std::string out = "Earlier:1:2\r\n";
    EXPECT_EQ(writeCalibrationLine({c.name, c.gain, c.offset, label}, out), c.fault);
    EXPECT_EQ(out, "Earlier:1:2\r\n");
  }
}

// Lines appended one after another, with line ends between, make a file the module reads back.
TEST(CalibrationLineWriter, LinesMakeAFile) {
  const std::string names[inputCount] = {"Voltage", "Current", "pH"};
  const CalibrationEntry entries[] = {
      {"Voltage", 2.0, 0.5, "U (V)"},
      {"Current", 1000.0, std::nullopt, std::nullopt},
      {"pH", std::nullopt, -0.05, "pH corrig\xE9"},
  };
  std::string file;
  for (const CalibrationEntry& entry : entries) {
    ASSERT_EQ(writeCalibrationLine(entry, file), LineWriteFault::none);
    // The line end is added here, between calls, so the file also ends with one after its last
    // line.
    file += "\r\n";
  }
  // The expectations for absent fields show the starting values: gain 1, offset 0 and no label.
  InputCalibration calibration = uncalibratedInputs();
  applyCalibrationLines(file, names, calibration);
  EXPECT_EQ(calibration.gain[0], 2.0);
  EXPECT_EQ(calibration.offset[0], 0.5);
  EXPECT_EQ(calibration.label[0], "U (V)");
  EXPECT_EQ(calibration.gain[1], 1000.0);
  EXPECT_EQ(calibration.offset[1], 0.0);
  EXPECT_EQ(calibration.label[1], std::nullopt);
  EXPECT_EQ(calibration.gain[2], 1.0);
  EXPECT_EQ(calibration.offset[2], -0.05);
  EXPECT_EQ(calibration.label[2], "pH corrig\xE9");
}

// ---------------------------------------------------------------------------------------------
// Matching

// The inputs a name field reaches, as the library says and as the module's loader applies the
// line: the same set, by the rule that a measurement name anywhere in the name field counts.
TEST(CalibrationMatching, TheLoaderReachesTheInputsTheLibraryNames) {
  // Inputs 0 and 6 share the name "Voltage" and input 4 has an empty name; bit i of an InputSet
  // stands for input i.
  const std::string names[inputCount] = {"Voltage", "Voltage ratio", "Current", "Temp\xE9rature",
                                         "", "pH", "Voltage"};
  struct Case {
    std::string nameField;
    InputSet reached;
  };
  // A field reaches each input whose name it contains, case-sensitively: "Voltage ratio" holds
  // both "Voltage" and "Voltage ratio", so it reaches inputs 0, 1 and 6, 0b1000011. A field inside
  // a name reaches nothing ("Volt"), and no case sets bit 4, so an empty name is never found.
  const Case cases[] = {
      {"Voltage Average", 0b1000001},
      {"Voltage ratio", 0b1000011},
      {"voltage", 0},
      {"Temperature", 0},
      {"Temp\xE9rature probe", 0b1000},
      {"X==>Voltage", 0b1000001},  // a name inside the label counts too
      {"pH of Current", 0b100100},
      {"", 0},
      {"Volt", 0},
  };
  const NameTable table = buildNameTable(names);
  for (const Case& c : cases) {
    SCOPED_TRACE(c.nameField);
    EXPECT_EQ(inputsNamedIn(table, c.nameField), c.reached);

    DriverState s;
    for (int i = 0; i < inputCount; ++i) {
      s.measurementNames[i] = names[i];
      s.gain[i] = 1.0;
    }
    // The field gets gain 2 and offset 0, so exactly the reached inputs must move from gain 1 to
    // 2.
    applyCalibrationText(c.nameField + ":2:0", s);
    for (int i = 0; i < inputCount; ++i) {
      // Shift binds tighter than &, so this takes bit i of the set.
      EXPECT_EQ(s.gain[i], (c.reached >> i & 1u) != 0 ? 2.0 : 1.0) << "input " << i;
    }
  }
}

// ---------------------------------------------------------------------------------------------
// Reading a line

TEST(CalibrationLineReader, ShapesFieldsAndNumbers) {
  struct Case {
    std::string_view line;
    LineShape shape;
    std::string_view name;
    std::optional<double> gain;
    std::optional<double> offset;
    std::optional<std::string_view> label;
  };
  // Without a colon the entry is empty. With one colon the lone number is the offset, not the
  // gain. With more than two, the gain is read but the offset is not. Blanks and control bytes
  // around a number are stripped, but a decimal comma or a value beyond a double leaves it absent,
  // and blanks around the marker stay in name and label.
  const Case cases[] = {
      {"Voltage 2 0.5", LineShape::noColon, "", std::nullopt, std::nullopt, std::nullopt},
      {"Voltage 2", LineShape::noColon, "", std::nullopt, std::nullopt, std::nullopt},
      {"Voltage==>U:4", LineShape::oneColon, "Voltage", std::nullopt, 4.0, "U"},
      {"Voltage:\t2 :  -0.5\x1F", LineShape::twoColons, "Voltage", 2.0, -0.5, std::nullopt},
      {"Voltage:2:0.5:9", LineShape::moreColons, "Voltage", 2.0, std::nullopt, std::nullopt},
      {"Voltage:1,5:1e999", LineShape::twoColons, "Voltage", std::nullopt, std::nullopt,
       std::nullopt},
      {" A ==> B :1:", LineShape::twoColons, " A ", 1.0, std::nullopt, " B "},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string(c.line));
    EXPECT_EQ(lineShape(c.line), c.shape);
    const CalibrationEntry read = readCalibrationLine(c.line);
    EXPECT_EQ(read.name, c.name);
    EXPECT_TRUE(sameValue(read.gain, c.gain)) << shown(read.gain);
    EXPECT_TRUE(sameValue(read.offset, c.offset)) << shown(read.offset);
    EXPECT_EQ(read.label, c.label);
  }
}

TEST(CalibrationLineReader, NumberFieldTellsWhereItFails) {
  struct Case {
    std::string_view field;
    std::optional<double> value;
    std::size_t numberStart;  // where the stripped number begins in the field
    std::string_view number;
    std::size_t failurePosition;
  };
  // failurePosition is 0 when the whole stripped number was read, even if it overflowed, and
  // otherwise the one-based position of the first unread character: in "1,5" the comma is second,
  // so 2. An empty number gives 1. Leading blanks and control bytes are all stripped, so in " \x01
  // " the number starts at 3, the field's end.
  const Case cases[] = {
      {" \t2.5\r", 2.5, 2, "2.5", 0},
      {"  1,5", std::nullopt, 2, "1,5", 2},
      {"1 000", std::nullopt, 0, "1 000", 2},
      {"1e999", std::nullopt, 0, "1e999", 0},  // read whole, but beyond a double
      {"", std::nullopt, 0, "", 1},
      {" \x01 ", std::nullopt, 3, "", 1},
      {"\xA0" "2", std::nullopt, 0, "\xA0" "2", 1},  // 0xA0 is no blank
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::PrintToString(std::string(c.field)));
    const NumberFieldReading reading = readNumberField(c.field);
    EXPECT_TRUE(sameValue(reading.value, c.value)) << shown(reading.value);
    EXPECT_EQ(reading.number, c.number);
    // The number is a view into the field itself, so the pointer difference is its start.
    EXPECT_EQ(static_cast<std::size_t>(reading.number.data() - c.field.data()), c.numberStart);
    EXPECT_EQ(reading.failurePosition, c.failurePosition);
  }
}

}  // namespace
}  // namespace modacq
