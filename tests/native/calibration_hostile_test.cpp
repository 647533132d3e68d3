// Calibration texts a teacher's PC can produce by accident: empty or zero-filled files, files
// saved as UTF-16 in either byte order or with a UTF-8 mark on any line, every mix of line
// ends, lines of tens of megabytes, and measurement names that lie inside one another or
// inside the marker.
#include <gtest/gtest.h>

#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "driver/acquisition/calibration_file.h"
#include "driver/connection/driver_state.h"

namespace modacq {
namespace {

using namespace std::string_literals;

using Names = std::vector<std::pair<int, std::string>>;

// The state start-up hands over: the given names, gain 1, offset 0, labels equal to the names.
DriverState withNames(const Names& names) {
  DriverState s;
  for (const auto& [input, name] : names) s.measurementNames[input] = name;
  for (int i = 0; i < inputCount; ++i) {
    s.gain[i] = 1.0;
    s.offset[i] = 0.0;
    s.inputLabels[i] = s.measurementNames[i];
  }
  return s;
}

struct Effect {
  int input;
  double gain;
  double offset;
  std::string label;
};

// Applies the text and checks every input: those in `effects` as given, the others untouched.
void expectEffects(const std::string& title, std::string_view text, const Names& names,
                   const std::vector<Effect>& effects) {
  SCOPED_TRACE(title);
  DriverState s = withNames(names);
  applyCalibrationText(text, s);
  for (int i = 0; i < inputCount; ++i) {
    Effect want{i, 1.0, 0.0, s.measurementNames[i]};
    for (const Effect& e : effects) {
      if (e.input == i) want = e;
    }
    EXPECT_EQ(s.gain[i], want.gain) << "input " << i;
    EXPECT_EQ(s.offset[i], want.offset) << "input " << i;
    EXPECT_EQ(s.inputLabels[i], want.label) << "input " << i;
  }
}

const Names voltage = {{0, "Voltage"}};

TEST(CalibrationHostile, EmptyAndZeroFilledTexts) {
  struct Case {
    const char* title;
    std::string text;
  } cases[] = {
      {"a single zero byte", "\0"s},
      {"a zero byte before a good line", "\0Voltage:2:3"s},
      {"zero bytes only", std::string(4096, '\0')},
      {"line ends only", "\r\n\n\r\r\n\n\n\r"},
      {"blanks and line ends only", " \t\r\n \n\x1A"},
  };
  for (const Case& c : cases) expectEffects(c.title, c.text, voltage, {});
  expectEffects("a zero byte right after a line end", "Voltage:2:3\r\n\0Voltage:5:6"s, voltage,
                {{0, 2, 3, "Voltage"}});
}

// A file saved with two bytes per character ends at its first zero byte, whichever the order.
TEST(CalibrationHostile, SixteenBitTexts) {
  auto wide = [](std::string_view text, bool bigEndian) {
    std::string out = bigEndian ? "\xFE\xFF"s : "\xFF\xFE"s;
    for (char c : text) {
      if (bigEndian) out += '\0';
      out += c;
      if (!bigEndian) out += '\0';
    }
    return out;
  };
  for (bool bigEndian : {false, true}) {
    const std::string order = bigEndian ? "big-endian" : "little-endian";
    expectEffects(order, wide("Voltage==>U:2:3\r\nV:4:5\r\n", bigEndian), voltage, {});
    // Even a one-letter name, which the bytes before the first zero could hold, is not matched:
    // no colon comes before that zero.
    expectEffects(order + ", one-letter name", wide("V:2:3", bigEndian), {{0, "V"}}, {});
  }
}

// The mark bytes are ordinary bytes: in a name field they only precede the name, in a number
// field they make it unreadable, in a label they stay.
TEST(CalibrationHostile, Utf8MarksOnAnyLine) {
  const std::string mark = "\xEF\xBB\xBF";
  const Names two = {{0, "Voltage"}, {4, "Current"}};
  expectEffects("a mark on every line", mark + "Voltage:2:3\r\n" + mark + "Current:4:5\n", two,
                {{0, 2, 3, "Voltage"}, {4, 4, 5, "Current"}});
  expectEffects("a mark before the gain", "Voltage:" + mark + "2:3", voltage,
                {{0, 1, 3, "Voltage"}});
  expectEffects("a mark before the offset", "Voltage:2:" + mark + "3", voltage,
                {{0, 2, 0, "Voltage"}});
  expectEffects("a mark in the label", "Voltage==>" + mark + "U:2:3", voltage,
                {{0, 2, 3, mark + "U"}});
  expectEffects("a mark inside the name", "Volt" + mark + "age:2:3", voltage, {});
}

// Four lines joined by every sequence of three line ends, with every kind of final end: each
// line takes effect. And a line end inside a line cuts it there, whatever its kind.
TEST(CalibrationHostile, EveryMixOfLineEnds) {
  const Names four = {{0, "Voltage"}, {1, "Current"}, {2, "Temp"}, {3, "Light"}};
  const std::vector<Effect> allFour = {
      {0, 2, 0.5, "A"}, {1, 3, 0.25, "B"}, {2, 4, 0.125, "C"}, {3, 5, 2, "D"}};
  const char* lines[4] = {"Voltage==>A:2:0.5", "Current==>B:3:0.25", "Temp==>C:4:0.125",
                          "Light==>D:5:2"};
  const std::vector<std::string> ends = {"\r\n", "\n", "\r", "\n\r", "\r\r\n", "\n\n"};
  std::vector<std::string> finalEnds = ends;
  finalEnds.push_back("");
  for (const std::string& first : ends) {
    for (const std::string& second : ends) {
      for (const std::string& third : ends) {
        for (const std::string& last : finalEnds) {
          const std::string text = std::string(lines[0]) + first + lines[1] + second + lines[2] +
                                   third + lines[3] + last;
          DriverState s = withNames(four);
          applyCalibrationText(text, s);
          for (const Effect& e : allFour) {
            ASSERT_EQ(s.gain[e.input], e.gain) << testing::PrintToString(text);
            ASSERT_EQ(s.offset[e.input], e.offset) << testing::PrintToString(text);
            ASSERT_EQ(s.inputLabels[e.input], e.label) << testing::PrintToString(text);
          }
        }
      }
    }
  }
  for (const std::string& end : ends) {
    const std::string shown = testing::PrintToString(end);
    // Cut after the gain: the first part is a one-colon line, so 2 is its offset.
    expectEffects(shown + " after the gain", "Voltage:2" + end + ":3", voltage,
                  {{0, 1, 2, "Voltage"}});
    // Cut inside the name: neither part holds it.
    expectEffects(shown + " inside the name", "Volt" + end + "age:2:3", voltage, {});
    // Cut after the marker: the first part has no colon, hence no name field, and the second
    // does not hold the name.
    expectEffects(shown + " after the marker", "Voltage==>" + end + "U:2:3", voltage, {});
    // Cut after the offset: the rest is a line of its own.
    expectEffects(shown + " after the offset", "Voltage:2:3" + end + "9", voltage,
                  {{0, 2, 3, "Voltage"}});
  }
}

TEST(CalibrationHostile, FiftyMegabyteFields) {
  const std::size_t size = 50'000'000;
  {
    const std::string label(size, 'L');
    expectEffects("a fifty-megabyte label", "Voltage==>" + label + ":2:3", voltage,
                  {{0, 2, 3, label}});
  }
  expectEffects("a fifty-megabyte blank run around the gain",
                "Voltage:" + std::string(size, ' ') + "2" + std::string(size / 2, '\t') + ":3",
                voltage, {{0, 2, 3, "Voltage"}});
  expectEffects("fifty megabytes of zeros before the offset",
                "Voltage:2:" + std::string(size, '0') + "3", voltage, {{0, 2, 3, "Voltage"}});
  expectEffects("fifty megabytes of digits, then a letter, in the gain",
                "Voltage:" + std::string(size, '1') + "x:3", voltage, {{0, 1, 3, "Voltage"}});
  expectEffects("fifty megabytes of colons", "Voltage:2:3" + std::string(size, ':'), voltage,
                {{0, 2, 0, "Voltage"}});
  {
    // Only the first marker counts: the label is everything after it, markers included.
    const std::size_t markers = size / 3;
    std::string field;
    field.reserve(3 * markers + 7);
    for (std::size_t n = 0; n < markers; ++n) field += "==>";
    field += "Voltage";
    expectEffects("the name after fifty megabytes of markers", field + ":2:3", voltage,
                  {{0, 2, 3, field.substr(3)}});
  }
}

// Names lying inside other names, inside the marker or straddling it.
TEST(CalibrationHostile, NamesInsideOtherNames) {
  const Names nested = {{0, "a"}, {1, "aa"}, {2, "aaa"}, {3, "aaaa"}, {4, "b"}, {5, "ab"},
                        {6, "ba"}, {7, "aab"}, {8, "baa"}};
  expectEffects("one line serves every name it holds", "aab:2:3", nested,
                {{0, 2, 3, "a"}, {1, 2, 3, "aa"}, {4, 2, 3, "b"}, {5, 2, 3, "ab"},
                 {7, 2, 3, "aab"}});
  expectEffects("a later shorter field resets only the names it holds", "aaaa:5:6\na:2:3",
                nested, {{0, 2, 3, "a"}, {1, 5, 6, "aa"}, {2, 5, 6, "aaa"}, {3, 5, 6, "aaaa"}});

  const Names aroundMarker = {{0, "Voltage"}, {1, "e==>U"}, {2, "==>"}, {3, "U"},
                              {4, "=>"},      {5, "e=="},   {6, "Voltage==>U"}, {7, "U:"}};
  expectEffects("names that straddle the marker", "Voltage==>U:2:3", aroundMarker,
                {{0, 2, 3, "U"}, {1, 2, 3, "U"}, {2, 2, 3, "U"}, {3, 2, 3, "U"},
                 {4, 2, 3, "U"}, {5, 2, 3, "U"}, {6, 2, 3, "U"}});
  expectEffects("a name that is the marker", "x==>y:2:3", aroundMarker,
                {{2, 2, 3, "y"}, {4, 2, 3, "y"}});

  // Names no text can hold: a zero byte ends the text and a line end ends the line.
  const Names unreachable = {{0, "Volt\0age"s}, {1, "Volt\rage"}, {2, "Volt\nage"},
                             {3, "Temp\xE9rature"}};
  expectEffects("names with a zero byte or a line end",
                "Volt\rage:2:3\nVolt\nage:2:3\nVolt\0age:2:3"s, unreachable, {});
  expectEffects("bytes above 127 match exactly", "Temp\xE9rature==>T (\xB0" "C):2:3",
                unreachable, {{3, 2, 3, "T (\xB0" "C)"}});
}

}  // namespace
}  // namespace modacq
