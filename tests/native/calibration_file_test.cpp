/*
 * Tests how calibration text is cut into fields, applied to a driver state and loaded from disk.
 * splitCalibrationLine is checked for where it cuts and that its fields point into the caller's
 * line. applyCalibrationText is checked through checkApplied, which builds a start-up state with
 * startupState, applies one text, then compares every input with its listed expectation or the
 * defaults, and the entries past inputCount with their markers. The disk tests swap the global
 * driver state for a fresh one and back around each test, write sens_dat.dat through
 * ScratchDirectory, and call loadCalibrationFile and readWholeFile on files, directories and FIFOs
 * of that name.
 */
#include "driver/acquisition/calibration_file.h"

#include <gtest/gtest.h>
#include <sys/stat.h>
#include <sys/types.h>
#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <random>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "driver/connection/driver_state.h"
#include "tests/native/scratch_directory.h"

namespace modacq {
namespace {

using namespace std::string_literals;

// ---------------------------------------------------------------------------------------------
// splitCalibrationLine

struct SplitCase {
  // The three fields splitCalibrationLine should return for line, compared by content.
  std::string_view line;
  std::string_view name;
  std::string_view gain;
  std::string_view offset;
};

// With no colon the whole line is the offset. With one colon the text after it is the offset and
// the gain stays empty. From two colons on, only the first two cut, so "Voltage:2:0.5:9" leaves
// "0.5:9" as the offset and ":::" leaves ":" there. An empty line gives three empty fields.
TEST(SplitCalibrationLine, CutsByNumberOfColons) {
  const SplitCase cases[] = {
      {"", "", "", ""},
      {"Voltage 2 0.5", "", "", "Voltage 2 0.5"},
      {"Voltage:2", "Voltage", "", "2"},
      {"Voltage:2:0.5", "Voltage", "2", "0.5"},
      {"Voltage:2:0.5:9", "Voltage", "2", "0.5:9"},
      {"a:b:c:d:e", "a", "b", "c:d:e"},
      {"::", "", "", ""},
      {":", "", "", ""},
      {"Voltage:", "Voltage", "", ""},
      {":::", "", "", ":"},
  };
  for (const SplitCase& c : cases) {
    // The table has no index, so the trace names the line in any failure reported in this
    // iteration.
    SCOPED_TRACE(std::string(c.line));
    const CalibrationFields f = splitCalibrationLine(c.line);
    EXPECT_EQ(f.name, c.name);
    EXPECT_EQ(f.gain, c.gain);
    EXPECT_EQ(f.offset, c.offset);
  }
}

// Splitting ignores the ==> marker, which stays in the name field. "Voltage==>U" fills bytes 0 to
// 10 and the first colon is byte 11, so the gain starts at 12. The second colon is byte 13 and the
// offset starts at 14.
TEST(SplitCalibrationLine, FieldsAreViewsIntoTheLine) {
  const std::string line = "Voltage==>U:2:0.5";
  const CalibrationFields f = splitCalibrationLine(line);
  // Comparing data() pointers rather than contents shows the fields point into line itself, so
  // they are valid only while line lives.
  EXPECT_EQ(f.name.data(), line.data());
  EXPECT_EQ(f.gain.data(), line.data() + 12);
  EXPECT_EQ(f.offset.data(), line.data() + 14);
}

// ---------------------------------------------------------------------------------------------
// applyCalibrationText

// What start-up leaves before the file is applied, for the given measurement names, with the
// entries that belong to no input carrying markers (entry 9 even carries a name that the test
// texts contain, so a reader that looked past entry 8 would show).
DriverState startupState(const std::vector<std::pair<int, std::string>>& names) {
  DriverState s;
  for (const auto& [input, name] : names) s.measurementNames[input] = name;
  // Gain 1 and offset 0 are the values applyCalibrationText must leave on every input that no line
  // matches.
  for (int i = 0; i < inputCount; ++i) {
    s.gain[i] = 1.0;
    s.offset[i] = 0.0;
  }
  // Entries from inputCount up to stateEntries get gain 0 and a name the texts use. Any write past
  // the inputs would then change a value that checkApplied expects unchanged.
  for (int i = inputCount; i < stateEntries; ++i) {
    s.measurementNames[i] = i == 9 ? "Voltage" : "Current";
    s.gain[i] = 0.0;
    s.offset[i] = 0.0;
  }
  // Labels start equal to the names on every entry, and that is the label checkApplied expects
  // wherever no line sets one.
  for (int i = 0; i < stateEntries; ++i) s.inputLabels[i] = s.measurementNames[i];
  return s;
}

struct Expected {
  int input;
  double gain;
  double offset;
  std::string label;
};

struct ApplyCase {
  const char* title;
  std::string text;
  // Measurement names by input; every other input has an empty name.
  std::vector<std::pair<int, std::string>> names;
  // Inputs not listed here must keep gain 1, offset 0 and their name as label.
  std::vector<Expected> expected;
};

const std::vector<std::pair<int, std::string>> voltageOnly = {{0, "Voltage"}};

// Applies c.text to a fresh start-up state and checks three things: each input holds its Expected
// entry or the defaults, no measurement name changes, and the entries past inputCount keep their
// markers.
void checkApplied(const ApplyCase& c) {
  SCOPED_TRACE(c.title);
  DriverState s = startupState(c.names);
  // The copy keeps the names and labels from before the apply, so expectations are measured
  // against the start-up values and not against whatever the apply left.
  const DriverState before = s;
  applyCalibrationText(c.text, s);

  for (int i = 0; i < inputCount; ++i) {
    SCOPED_TRACE("input " + std::to_string(i));
    double gain = 1.0;
    double offset = 0.0;
    std::string label = before.measurementNames[i];
    // An input missing from c.expected keeps the defaults set just above.
    for (const Expected& e : c.expected) {
      if (e.input == i) {
        gain = e.gain;
        offset = e.offset;
        label = e.label;
      }
    }
    EXPECT_EQ(s.gain[i], gain);
    EXPECT_EQ(s.offset[i], offset);
    EXPECT_EQ(s.inputLabels[i], label);
  }
  // The apply only reads measurement names, on every entry, inputs or not.
  for (int i = 0; i < stateEntries; ++i) {
    EXPECT_EQ(s.measurementNames[i], before.measurementNames[i]) << "entry " << i;
  }
  for (int i = inputCount; i < stateEntries; ++i) {
    EXPECT_EQ(s.gain[i], 0.0) << "entry " << i;
    EXPECT_EQ(s.offset[i], 0.0) << "entry " << i;
    EXPECT_EQ(s.inputLabels[i], before.inputLabels[i]) << "entry " << i;
  }
}

// The lines of the file format's own table of cases. Where that table's values equal the
// defaults (offset 0, label equal to the name) another value is used, so that taking the value
// and leaving it alone cannot look the same.
TEST(ApplyCalibrationText, LineForms) {
  // A hex escape swallows every hex digit after it, so "\x0C" "0.5" and "\xA0" "2" are split to
  // end the escape. The cases show several rules. The name is searched anywhere in the name field,
  // marker and label included, and the match must be exact in case and in every byte. Each number
  // field is read alone and dropped on any stray byte. A line without a colon has an empty name
  // field and matches nothing.
  const ApplyCase cases[] = {
      {"full line", "Voltage:2:0.5", voltageOnly, {{0, 2, 0.5, "Voltage"}}},
      {"one colon sets the offset only", "Voltage:2", voltageOnly, {{0, 1, 2, "Voltage"}}},
      {"no colon", "Voltage 2 0.5", voltageOnly, {}},
      {"three colons: offset field holds a colon", "Voltage:2:0.5:9", voltageOnly,
       {{0, 2, 0, "Voltage"}}},
      {"decimal commas", "Voltage:1,5:0,2", voltageOnly, {}},
      {"both fields empty", "Voltage::", voltageOnly, {}},
      {"blank gain field", "Voltage: :3", voltageOnly, {{0, 1, 3, "Voltage"}}},
      {"spaces around the numbers", "Voltage:  2 :  0.5  ", voltageOnly,
       {{0, 2, 0.5, "Voltage"}}},
      {"tabs and other control bytes around the numbers", "Voltage:\t2\x01\x1F:\x0B\x0C" "0.5\t",
       voltageOnly, {{0, 2, 0.5, "Voltage"}}},
      // 0xA0 (no-break space) is above 32: it is not stripped, and the field does not read.
      {"bytes above 127 are not blanks", "Voltage:\xA0" "2:3\xA0", voltageOnly, {}},
      {"space inside the number", "Voltage:1 000:7", voltageOnly, {{0, 1, 7, "Voltage"}}},
      {"other case", "voltage:2:3", voltageOnly, {}},
      {"accent must agree", "Temp\xE9rature:2:3", {{0, "Temperature"}}, {}},
      {"label", "Voltage==>U in volts:2:0", voltageOnly, {{0, 2, 0, "U in volts"}}},
      {"label keeps its spaces", "Voltage ==> U :1:0", voltageOnly, {{0, 1, 0, " U "}}},
      {"empty label", "Voltage==>:1:0", voltageOnly, {{0, 1, 0, ""}}},
      {"name only after the marker", "X==>Voltage sensor:3:0", voltageOnly,
       {{0, 3, 0, "Voltage sensor"}}},
      {"label from the first marker on", "A==>B==>C:1:0", {{0, "A"}}, {{0, 1, 0, "B==>C"}}},
      {"label with no number fields", "Voltage==>U", voltageOnly, {}},
      {"label from a one-colon line", "Voltage==>U:4", voltageOnly, {{0, 1, 4, "U"}}},
      {"empty name field", ":2:0", voltageOnly, {}},
      {"no comment syntax", "; Voltage:2:3", voltageOnly, {{0, 2, 3, "Voltage"}}},
      {"name inside a longer name field", "my Voltage probe:2:3", voltageOnly,
       {{0, 2, 3, "Voltage"}}},
      {"name only in the number fields", "X:Voltage:2", voltageOnly, {}},
      {"name longer than the name field", "Volt:2:3", voltageOnly, {}},
      {"name with a colon never matches", "a:b:2:3", {{0, "a:b"}}, {}},
      {"empty measurement name matches nothing", "Voltage:2:3\n:2:3\nabc:2:3", {{0, ""}}, {}},
      {"leading space and sign", "Voltage:  -1.25e-3:+4", voltageOnly,
       {{0, -0.00125, 4, "Voltage"}}},
  };
  for (const ApplyCase& c : cases) checkApplied(c);
}

// In "aaab" a scan for "aab" matches "aa" from byte 0 and fails at byte 2. A search that resumes
// at byte 2 sees only "ab", yet the match starting at byte 1 must be found.
TEST(ApplyCalibrationText, SeveralLinesAndInputs) {
  // "Voltage ratio" contains "Voltage", so a line naming input 1 also reaches input 0.
  const std::vector<std::pair<int, std::string>> voltageAndRatio = {{0, "Voltage"},
                                                                    {1, "Voltage ratio"}};
  // Each line overwrites only the fields it reads. In the three-effects case, the first line sets
  // 2, 3 and L1. The second has one colon: its offset "x" fails but its label L2 is taken. The
  // third sets offset 4, the fourth gain 5, and the fifth reads nothing, which leaves 5, 4 and L2.
  // In the input 8 case, startupState named entry 9 "Voltage", so reading that entry would show.
  const ApplyCase cases[] = {
      {"later gain wins, failed later offset leaves the earlier one", "Voltage:2:1\nVoltage:3:x",
       voltageOnly, {{0, 3, 1, "Voltage"}}},
      {"label survives a later line without marker", "Voltage==>First:1:0\nVoltage:5:0",
       voltageOnly, {{0, 5, 0, "First"}}},
      {"three effects from three lines",
       "Voltage==>L1:2:3\nVoltage==>L2:x\nVoltage:x:4\nVoltage:5:y\nVoltage:z:w", voltageOnly,
       {{0, 5, 4, "L2"}}},
      {"a line that names both inputs", "Voltage ratio:4:0", voltageAndRatio,
       {{0, 4, 0, "Voltage"}, {1, 4, 0, "Voltage ratio"}}},
      {"a later shorter name resets only its own input", "Voltage ratio:4:0\nVoltage:1:0",
       voltageAndRatio, {{0, 1, 0, "Voltage"}, {1, 4, 0, "Voltage ratio"}}},
      {"the same name on two channels", "Voltage==>U:2:3",
       {{0, "Voltage"}, {3, "Voltage"}}, {{0, 2, 3, "U"}, {3, 2, 3, "U"}}},
      {"input 8 is reached, a name of input 9 is not", "Light:2:3\nVoltage:6:7",
       {{8, "Light"}}, {{8, 2, 3, "Light"}}},
      // Overlapping prefixes: a search that restarts after the failed position misses these.
      {"overlapping prefix aab in aaab", "aaab:2:3", {{0, "aab"}}, {{0, 2, 3, "aab"}}},
      {"overlapping prefix abac in ababac", "ababac:2:3", {{0, "abac"}}, {{0, 2, 3, "abac"}}},
      {"name at the very end of the field", "xxxVoltage:2:3", voltageOnly,
       {{0, 2, 3, "Voltage"}}},
      {"name a byte short at the end", "xxxVoltag:2:3", voltageOnly, {}},
  };
  for (const ApplyCase& c : cases) checkApplied(c);
}

// CR, LF and CR LF each end a line, while LF CR is two ends with an empty line between. The s
// suffix makes std::string literals, so their zero bytes reach applyCalibrationText. Nothing after
// a zero byte is read, which is why both two-byte texts end after one letter, before any colon.
// Literals are split after "\0" where a digit follows, so the digit is not read as part of an
// octal escape.
TEST(ApplyCalibrationText, LineEndsAndEncodings) {
  const std::vector<std::pair<int, std::string>> four = {
      {0, "Voltage"}, {1, "Current"}, {2, "Temp"}, {3, "Light"}};
  const std::vector<Expected> allFour = {{0, 2, 0.5, "Voltage"},
                                         {1, 3, 0.5, "Current"},
                                         {2, 4, 0.5, "Temp"},
                                         {3, 5, 0.5, "Light"}};
  const ApplyCase cases[] = {
      {"CR LF, CR, LF mixed, last line without end",
       "Voltage:2:0.5\r\nCurrent:3:0.5\rTemp:4:0.5\nLight:5:0.5", four, allFour},
      {"LF CR is two line ends", "Voltage:2:0.5\n\rCurrent:3:0.5\n\rTemp:4:0.5\n\r\n\rLight:5:0.5",
       four, allFour},
      {"runs of line ends and a final one", "\r\n\n\rVoltage:2:0.5\r\r\nCurrent:3:0.5\n\n"
       "Temp:4:0.5\r\rLight:5:0.5\r\n", four, allFour},
      // A CR that did not end the line would leave four colons on it and the offset unread.
      {"CR alone ends a line", "Voltage:2:1\rVoltage:3:4", voltageOnly, {{0, 3, 4, "Voltage"}}},
      {"zero byte ends the text", "Voltage:2:3\0Voltage:5:6"s, voltageOnly,
       {{0, 2, 3, "Voltage"}}},
      {"zero byte inside a number field", "Voltage:2:0.5\0 7"s, voltageOnly,
       {{0, 2, 0.5, "Voltage"}}},
      {"zero byte inside the name", "Volt\0age:2:3"s, voltageOnly, {}},
      {"two bytes per character", "V\0o\0l\0t\0a\0g\0e\0:\0" "2\0:\0" "3\0\r\0\n\0"s,
       voltageOnly, {}},
      {"two bytes per character with its mark",
       "\xFF\xFEV\0o\0l\0t\0a\0g\0e\0:\0" "2\0:\0" "3\0"s, voltageOnly, {}},
      {"UTF-8 byte-order mark before the first line", "\xEF\xBB\xBFVoltage==>U:2:3",
       voltageOnly, {{0, 2, 3, "U"}}},
      {"empty text", "", voltageOnly, {}},
  };
  for (const ApplyCase& c : cases) checkApplied(c);
}

// A field that reads as infinite, such as 1e999 or -1e309, is not taken, and the earlier value
// stays. The other fields and the label of the same line are still taken. 1e308 is finite and so
// is taken.
TEST(ApplyCalibrationText, NonFiniteNumbersAreNotTaken) {
  const ApplyCase cases[] = {
      {"overflowing gain and offset", "Voltage:1e999:-1e999", voltageOnly, {}},
      {"overflow keeps the earlier values", "Voltage:2:3\nVoltage:1e400:-1e309", voltageOnly,
       {{0, 2, 3, "Voltage"}}},
      {"overflowing gain, the offset and label still taken", "Voltage==>U:1e999:4", voltageOnly,
       {{0, 1, 4, "U"}}},
      {"large finite values are taken", "Voltage:1e308:-1e308", voltageOnly,
       {{0, 1e308, -1e308, "Voltage"}}},
  };
  for (const ApplyCase& c : cases) checkApplied(c);
}

// The substring search against the library's, on short random texts over two letters, where
// overlapping partial matches are frequent.
TEST(ApplyCalibrationText, MatchingAgreesWithPlainSearch) {
  // With a fixed seed, every run checks the same 3000 cases.
  std::mt19937 random(12345);
  auto word = [&](std::size_t maxLength) {
    // Words have 1 to maxLength letters, each 'a' or 'b'. Names are never empty here, so the
    // empty-name rule plays no part.
    std::string w(1 + random() % maxLength, 'a');
    for (char& c : w) c = random() % 2 == 0 ? 'a' : 'b';
    return w;
  };
  for (int round = 0; round < 3000; ++round) {
    DriverState s = startupState({});
    const std::string field = word(12);
    // Names may repeat or lie inside one another; each input is still judged alone.
    for (int i = 0; i < inputCount; ++i) s.measurementNames[i] = word(5);
    // The field holds only a and b, so all of it is the name field, and any occurrence of a name
    // must set that input's gain to 2.
    applyCalibrationText(field + ":2:3", s);
    for (int i = 0; i < inputCount; ++i) {
      // std::string::find is the reference search.
      const bool occurs = field.find(s.measurementNames[i]) != std::string::npos;
      ASSERT_EQ(s.gain[i], occurs ? 2.0 : 1.0)
          << "name " << s.measurementNames[i] << " in " << field;
    }
  }
}

// ---------------------------------------------------------------------------------------------
// Large and pathological texts: what they give. What they cost (linear in the text's length) is
// shown by the calibration benchmark, which applies the same kinds of text at several sizes.

TEST(ApplyCalibrationText, MillionLinesOfFiftyMegabytes) {
  DriverState s = startupState({{0, "Voltage"}, {1, "Current"}, {2, "Voltage ratio"},
                                {3, "Temperature"}, {4, "Light"}, {5, "Sound level"},
                                {6, "Pressure"}, {7, "Force"}, {8, "Position"}});
  // Near misses of the names, so that lines cost some partial matching.
  const std::string_view filler = "Voltag Curren Ligh ";
  std::string text;
  // Reserving the full size first keeps the million appends from reallocating.
  text.reserve(52'000'000);
  for (int n = 0; n < 1'000'000; ++n) {
    // Four kinds of line take turns. One sets input 0. One names nothing. One names two inputs,
    // ends with a lone CR and is followed by a colon-free filler line. The last kind has no colon.
    switch (n % 4) {
      case 0:
        // The label changes with n. The expected label therefore shows that the last line of this
        // kind, at n = 999996, is the one that counts.
        text.append(filler).append("Voltage==>U").append(std::to_string(n % 97));
        text.append(":2.5:0.125\r\n");
        break;
      case 1:
        text.append(filler).append("nothing to see here:1:2\n");
        break;
      case 2:
        // The name field "Light meter and Force plate " holds Light and Force. Inputs 4 and 7 take
        // gain 3e0 = 3, offset " 4 " read as 4, and label " both" with its leading space.
        text.append("Light meter and Force plate ==> both:3e0: 4 \r").append(filler).append("\n");
        break;
      default:
        text.append(filler).append("no colon at all in this line\r\n");
        break;
    }
  }
  // This is the only line naming Pressure, input 6, and it must be applied although it has no line
  // end.
  text += "Pressure==>last:7:8";
  ASSERT_GT(text.size(), 50'000'000u);

  applyCalibrationText(text, s);
  EXPECT_EQ(s.gain[0], 2.5);
  EXPECT_EQ(s.offset[0], 0.125);
  EXPECT_EQ(s.inputLabels[0], "U" + std::to_string(999'996 % 97));
  for (int input : {4, 7}) {
    EXPECT_EQ(s.gain[input], 3.0);
    EXPECT_EQ(s.offset[input], 4.0);
    EXPECT_EQ(s.inputLabels[input], " both");
  }
  EXPECT_EQ(s.gain[6], 7.0);
  EXPECT_EQ(s.offset[6], 8.0);
  EXPECT_EQ(s.inputLabels[6], "last");
  // The filler only nearly names Voltage, Current and Light, and no line holds Voltage ratio,
  // Temperature, Sound level or Position.
  for (int input : {1, 2, 3, 5, 8}) {
    EXPECT_EQ(s.gain[input], 1.0);
    EXPECT_EQ(s.offset[input], 0.0);
    EXPECT_EQ(s.inputLabels[input], s.measurementNames[input]);
  }
}

TEST(ApplyCalibrationText, PathologicalNamesAndLine) {
  // Names of about a thousand bytes that almost match at every position of a fifty-megabyte run;
  // only the first one occurs, at the very end.
  DriverState s = startupState({{0, std::string(999, 'a') + "b"}});
  // Input i gets 1000 - i 'a' bytes followed by the letter i places after 'b', for example 999 a's
  // then 'c' for input 1. That letter never occurs in the text, so these names match long runs
  // everywhere but never in full.
  for (int i = 1; i < inputCount; ++i) {
    s.measurementNames[i] = std::string(1000 - static_cast<std::size_t>(i), 'a') +
                            static_cast<char>('b' + i);
    // startupState copied the labels from the earlier names, so the labels are brought in line
    // with the new names here.
    s.inputLabels[i] = s.measurementNames[i];
  }
  // The first colon comes after the label, so the name field is the whole run plus "b==>found".
  std::string text(50'000'000, 'a');
  text += "b==>found:2:3";

  applyCalibrationText(text, s);
  EXPECT_EQ(s.gain[0], 2.0);
  EXPECT_EQ(s.offset[0], 3.0);
  EXPECT_EQ(s.inputLabels[0], "found");
  for (int i = 1; i < inputCount; ++i) EXPECT_EQ(s.gain[i], 1.0) << "input " << i;
}

// ---------------------------------------------------------------------------------------------
// loadCalibrationFile through the file system, from a scratch current directory.

class CalibrationFileOnDisk : public ::testing::Test {
 protected:
  // The tests act on the global driver state. It is saved first and then replaced by a start-up
  // state that names Voltage on input 0 and Current on input 4.
  void SetUp() override {
    savedDriver_ = driver;
    driver = startupState({{0, "Voltage"}, {4, "Current"}});
  }

  // Restoring the saved state keeps one test's changes from reaching later tests.
  void TearDown() override { driver = savedDriver_; }

  static void writeFile(const std::string& contents) {
    modacq_test::ScratchDirectory::writeCalibrationFile(contents);
  }

  // Checks only the inputs, against the gain 1, offset 0 and name labels that SetUp left.
  static void expectDefaults() {
    for (int i = 0; i < inputCount; ++i) {
      EXPECT_EQ(driver.gain[i], 1.0) << "input " << i;
      EXPECT_EQ(driver.offset[i], 0.0) << "input " << i;
      EXPECT_EQ(driver.inputLabels[i], driver.measurementNames[i]) << "input " << i;
    }
  }

  // As a member it exists before SetUp runs and is destroyed only after TearDown.
  modacq_test::ScratchDirectory directory_;
  DriverState savedDriver_;
};

TEST_F(CalibrationFileOnDisk, AppliesTheFileInTheCurrentDirectory) {
  writeFile("Voltage==>U:2:0.5\r\nCurrent:3:-1\n");
  loadCalibrationFile();
  EXPECT_EQ(driver.gain[0], 2.0);
  EXPECT_EQ(driver.offset[0], 0.5);
  EXPECT_EQ(driver.inputLabels[0], "U");
  EXPECT_EQ(driver.gain[4], 3.0);
  EXPECT_EQ(driver.offset[4], -1.0);
  EXPECT_EQ(driver.inputLabels[4], "Current");
}

TEST_F(CalibrationFileOnDisk, NoFileKeepsTheDefaults) {
  loadCalibrationFile();
  expectDefaults();
}

TEST_F(CalibrationFileOnDisk, EmptyFileKeepsTheDefaults) {
  writeFile("");
  loadCalibrationFile();
  expectDefaults();
}

TEST_F(CalibrationFileOnDisk, DirectoryOfThatNameKeepsTheDefaults) {
  // readWholeFile must report failure on a directory, and the load must leave the defaults.
  ASSERT_EQ(mkdir("sens_dat.dat", 0700), 0);
  std::string contents = "untouched";
  EXPECT_FALSE(readWholeFile("sens_dat.dat", contents));
  loadCalibrationFile();
  expectDefaults();
}

// Opening a FIFO for reading waits for a writer; the load must not.
TEST_F(CalibrationFileOnDisk, FifoOfThatNameKeepsTheDefaults) {
  // Nothing here opens the FIFO for writing, so an open that waited for a writer would never
  // return.
  ASSERT_EQ(mkfifo("sens_dat.dat", 0600), 0);
  loadCalibrationFile();
  expectDefaults();
}

TEST_F(CalibrationFileOnDisk, UnreadableFileKeepsTheDefaults) {
  if (geteuid() == 0) {
    GTEST_SKIP() << "running as root, which can read a file whatever its permissions";
  }
  writeFile("Voltage:2:3\n");
  // Mode 0 removes every permission, so a non-root reader cannot open the file.
  ASSERT_EQ(chmod("sens_dat.dat", 0), 0);
  loadCalibrationFile();
  expectDefaults();
}

// The content comes back byte for byte, line ends and zero bytes included, however large.
TEST_F(CalibrationFileOnDisk, ReadsTheWholeFileByteForByte) {
  std::string written;
  // Each piece holds a CR LF, a zero byte, a byte above 127 and a lone CR. The s suffix keeps the
  // zero byte in the literal.
  for (int n = 0; n < 300'000; ++n) written += "a\r\nb\0\xFF\r"s + std::to_string(n);
  writeFile(written);
  std::string contents;
  ASSERT_TRUE(readWholeFile("sens_dat.dat", contents));
  EXPECT_EQ(contents.size(), written.size());
  // Using == inside EXPECT_TRUE keeps a failure from printing two multi-megabyte strings. The size
  // check above still reports a difference in length.
  EXPECT_TRUE(contents == written);
  // A missing file also reads as failure.
  EXPECT_FALSE(readWholeFile("no_such_file.dat", contents));
}

}  // namespace
}  // namespace modacq
