/*
 * Tests the client calibration report against the driver's own calibration code. calibrationLines
 * must cut a text at the same line ends and zero byte as the driver does. analyseCalibration must
 * give per-line effects that reproduce applyCalibrationText bit for bit when replayed in order on
 * the defaults. For each input it must also name the line that set each value, or 0 for a default.
 * explainCalibration's report is checked phrase by phrase through lineSection and inputSummary,
 * and the French report is compared with the English one line by line through the numbers and
 * quoted texts each line carries.
 */
#include "tools/client/calibration_report/calibration_report.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <cstring>
#include <random>
#include <string>
#include <string_view>
#include <vector>

#include "driver/acquisition/calibration_file.h"
#include "driver/connection/driver_state.h"

namespace {

using namespace std::string_literals;
using modacq_client::Language;
using modacq_client::analyseCalibration;
using modacq_client::calibrationLines;

using Names = std::string[9];

// Shortens the calls below; the report is in English unless a language is given.
std::string explained(std::string_view text, const Names& names,
                               Language language = Language::English) {
  return modacq_client::explainCalibration(text, names, language);
}

// The part of a report about one line: from its heading to the blank line after it.
std::string lineSection(const std::string& report, int number) {
  const std::string heading = "\nLine " + std::to_string(number) + ": ";
  const std::size_t start = report.find(heading);
  if (start == std::string::npos) return {};
  const std::size_t end = report.find("\n\n", start + 1);
  // The section starts after that newline and runs through the first newline of the blank-line
  // pair. With the heading at 100 and the pair at 150, substr(101, 50) takes bytes 101 to 150. The
  // kept newline lets phrases ending in a newline match on the section's last line. With no blank
  // line after the heading, the section runs to the end.
  return report.substr(start + 1, end == std::string::npos ? std::string::npos : end - start);
}

// The summary line of one input.
std::string inputSummary(const std::string& report, int input) {
  // Summaries are searched only after the Result heading, so no text earlier in the report can be
  // taken for one.
  const std::size_t result = report.find("\nResult");
  if (result == std::string::npos) return {};
  const std::string heading = "\n  input " + std::to_string(input) + " (";
  const std::size_t start = report.find(heading, result);
  if (start == std::string::npos) return {};
  // For the report's last line, find returns npos, the length wraps to a huge value, and substr
  // clips it to the rest of the report.
  return report.substr(start + 1, report.find('\n', start + 1) - start - 1);
}

// Compares bit patterns. Unlike ==, this tells -0 from 0, so a value read as -0 must agree in sign
// too.
bool sameDouble(double a, double b) { return std::memcmp(&a, &b, sizeof a) == 0; }

// The defaults both sides start from: gain 1, offset 0 and the name as label, on all nine inputs.
void setDefaults(modacq::DriverState& state, const Names& names) {
  for (int i = 0; i < 9; ++i) {
    state.measurementNames[i] = names[i];
    state.inputLabels[i] = names[i];
    state.gain[i] = 1.0;
    state.offset[i] = 0.0;
  }
}

// The per-line effects, replayed in file order on the defaults, must give what the module gives
// for the whole text; so must the final values of the analysis, and the line named as the
// source of each value must have set exactly that value.
void expectAgreesWithModule(std::string_view text, const Names& names) {
  SCOPED_TRACE(testing::PrintToString(std::string(text)));
  modacq::DriverState module;
  setDefaults(module, names);
  modacq::applyCalibrationText(text, module);

  const modacq_client::CalibrationAnalysis analysis = analyseCalibration(text, names);
  // Each line is applied alone below, so a line end or a zero byte left inside one would be
  // cut again there and hide a wrong cutting: none may remain, and the lines follow each other.
  const char* previousEnd = text.data();
  for (const auto& line : analysis.lines) {
    // The s suffix makes the search set a three-byte std::string. A plain literal would end at the
    // zero byte and leave it out of the set.
    EXPECT_EQ(line.text.find_first_of("\r\n\0"s), std::string_view::npos) << line.number;
    EXPECT_GE(line.text.data(), previousEnd) << line.number;
    previousEnd = line.text.data() + line.text.size();
  }
  // An effect holds only the values its line set, so an empty optional leaves the earlier value in
  // place, as the module does.
  modacq::DriverState replay;
  setDefaults(replay, names);
  for (const auto& line : analysis.lines) {
    for (const auto& effect : line.effects) {
      if (effect.gain) replay.gain[effect.input] = *effect.gain;
      if (effect.offset) replay.offset[effect.input] = *effect.offset;
      if (effect.label) replay.inputLabels[effect.input] = *effect.label;
    }
  }
  for (int i = 0; i < 9; ++i) {
    SCOPED_TRACE("input " + std::to_string(i));
    EXPECT_TRUE(sameDouble(replay.gain[i], module.gain[i])) << replay.gain[i];
    EXPECT_TRUE(sameDouble(replay.offset[i], module.offset[i])) << replay.offset[i];
    EXPECT_EQ(replay.inputLabels[i], module.inputLabels[i]);
    // Besides the replay, the analysis's own final values must equal the module's.
    const auto& outcome = analysis.inputs[i];
    EXPECT_TRUE(sameDouble(outcome.gain, module.gain[i]));
    EXPECT_TRUE(sameDouble(outcome.offset, module.offset[i]));
    EXPECT_EQ(outcome.label, module.inputLabels[i]);
    // Line numbers count from 1, and 0 means the value is the default. at throws on a number past
    // the last line, and that fails the test.
    const auto setBy = [&](std::size_t number) -> const modacq_client::LineEffect* {
      if (number == 0) return nullptr;
      for (const auto& effect : analysis.lines.at(number - 1).effects) {
        if (effect.input == i) return &effect;
      }
      return nullptr;
    };
    // The named line must hold an effect on this input that set this very value. If no line does,
    // the number must be 0 and the value the default, so a wrong source line fails either way.
    if (const auto* e = setBy(outcome.gainLine)) {
      EXPECT_TRUE(e->gain && sameDouble(*e->gain, module.gain[i]));
    } else {
      EXPECT_EQ(outcome.gainLine, 0u);
      EXPECT_TRUE(sameDouble(module.gain[i], 1.0));
    }
    if (const auto* e = setBy(outcome.offsetLine)) {
      EXPECT_TRUE(e->offset && sameDouble(*e->offset, module.offset[i]));
    } else {
      EXPECT_EQ(outcome.offsetLine, 0u);
      EXPECT_TRUE(sameDouble(module.offset[i], 0.0));
    }
    if (const auto* e = setBy(outcome.labelLine)) {
      EXPECT_TRUE(e->label && *e->label == module.inputLabels[i]);
    } else {
      EXPECT_EQ(outcome.labelLine, 0u);
      EXPECT_EQ(module.inputLabels[i], names[i]);
    }
  }
}

// ---------------------------------------------------------------------------------------------
// Cutting into lines

TEST(CalibrationLines, CutsAtEveryKindOfLineEnd) {
  struct Case {
    std::string text;
    std::vector<std::string_view> lines;
  };
  // Only CR LF counts as one end, while LF CR is two and puts an empty line between a and b. A
  // final end adds no empty line, but a second end does, as in "a\n\n". A zero byte ends the text,
  // so neither c nor d is a line.
  const Case cases[] = {
      {"", {}},
      {"a", {"a"}},
      {"a\r\nb\nc\rd", {"a", "b", "c", "d"}},
      {"a\n\rb", {"a", "", "b"}},
      {"a\r\n", {"a"}},
      {"a\n\n", {"a", ""}},
      {"\r\r\n", {"", ""}},
      {"a\r", {"a"}},
      {"a\nb\0c\nd"s, {"a", "b"}},
      {"\0a"s, {}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::PrintToString(c.text));
    EXPECT_EQ(calibrationLines(c.text), c.lines);
  }
}

// ---------------------------------------------------------------------------------------------
// Agreement with the module

TEST(CalibrationAnalysis, AgreesWithTheModuleOnEdgeCaseFiles) {
  // Array elements without an initializer are empty strings, so the last two inputs are unnamed
  // like input 5.
  const Names names = {"Voltage", "Voltage ratio", "Current", "Temp\xE9rature", "pH", "", "A"};
  // In "\0002" the octal escape stops after three digits, leaving a zero byte and then 2. The
  // files gather several line forms: line ends, zero bytes, two-byte text, marks, failed fields,
  // labels, case and accent mismatches, a -0 offset, and numbers too large or too small.
  const std::string files[] = {
      "",
      "Voltage:1:2\rVoltage:3:4",                 // CR alone ends a line
      "Voltage:1:2\r\nCurrent:5:6\nVoltage:7",     // mixed ends, last line without end
      "Voltage:1:2\n\rVoltage:3:4\n\r",            // LF CR is two ends
      "Voltage:2:0\0\nVoltage:9:9"s,               // a zero byte ends the text
      "V\0o\0l\0t\0a\0g\0e\0:\0002\0:\0001\0"s,    // two bytes per character
      "\xEF\xBB\xBFVoltage:2:3\n",                 // UTF-8 mark before the name
      "Voltage:2:1\nVoltage:3:x\n",                // later lines win, value by value
      "Voltage==>First:1:0\nVoltage:5:0\nX==>Current:3:-0\n",
      "Voltage ratio:4:0\nVoltage:1:0\n",          // one line for two inputs, then one
      "Voltage:2:0.5:9\nVoltage:1,5:0,2\nVoltage: :3\nVoltage:  2 :\t0.5 \n",
      "voltage:2:0\nTemperature:2:0\npH :2:0\n:2:0\n; Voltage:7:8\n",
      "A==>B==>C:1:0\nVoltage==>:1:0\nVoltage ==> U:1e999:1e-999\n",
  };
  for (const std::string& text : files) expectAgreesWithModule(text, names);
}

TEST(CalibrationAnalysis, AgreesWithTheModuleOnRandomFiles) {
  // C lies inside Current and ratio inside Voltage ratio, so one line often reaches several
  // inputs, while the empty names must never match.
  const Names names = {"Voltage", "Voltage ratio", "pH", "", "Current", "C", "", "ratio", ""};
  // The colon is listed twice, so it is drawn about twice as often as any other single piece, and
  // lines with all three fields become common.
  const std::string_view pieces[] = {"Voltage", " ratio", "pH", "Current", "C", ":", ":",
                                     "==>", "2", "-1.5", ".5", "e3", ",", " ", "\t", "x",
                                     "\r", "\n", "\r\n", "\n\r"};
  // With a fixed seed, every run builds the same 400 texts.
  std::mt19937 random(20240611);
  std::uniform_int_distribution<std::size_t> pick(0, std::size(pieces) - 1);
  std::uniform_int_distribution<int> length(0, 40);
  for (int round = 0; round < 400; ++round) {
    std::string text;
    for (int n = length(random); n > 0; --n) text += pieces[pick(random)];
    // Every tenth text gets a zero byte in its middle, and both sides must stop there.
    if (round % 10 == 0) text.insert(text.size() / 2, 1, '\0');
    expectAgreesWithModule(text, names);
  }
}

// ---------------------------------------------------------------------------------------------
// The report

TEST(CalibrationReport, ExplainsMatchesAndNearMisses) {
  // Input 3's name uses a single byte above 127 for its accented letter. The fourth text line
  // writes that name without the accent and the twelfth writes it in two UTF-8 bytes. Input 4's
  // name ends with a blank that the fifth line leaves out.
  const Names names = {"Voltage", "Voltage ratio", "Current", "Temp\xE9rature", "pH ", "", "", "", ""};
  const std::string text =
      "Voltage:2:0.5\r\n"              // 1
      "Voltage==>U (V)::\n"            // 2
      "voltage:3:0\n"                  // 3
      "Temperature==>T:1:273.15\n"     // 4
      "pH:1:1\n"                       // 5
      "Current:1,5: \n"                // 6
      "Current:2:0.5:9\n"              // 7
      "Current 2 0.5\n"                // 8
      "Voltage ratio:4:1\n"            // 9
      "Current:3\n"                    // 10
      "\n"                             // 11
      "Temp\xC3\xA9rature:1:0\n";      // 12
  const std::string report = explained(text, names);

  struct Expectation {
    int line;
    std::vector<std::string> phrases;
  };
  // The ninth line's name field holds Voltage too, so it matches inputs 0 and 1. In the sixth line
  // the comma is character 2 of the field, counted from 1.
  const Expectation expectations[] = {
      {1, {"name field \"Voltage\", gain field \"2\", offset field \"0.5\"",
           "matches input 0 \"Voltage\"\n", "gain field \"2\": read 2",
           "offset field \"0.5\": read 0.5", "sets input 0 \"Voltage\": gain 2 offset 0.5"}},
      {2, {"label \"U (V)\"", "gain field \"\": empty, not set", "sets input 0 \"Voltage\": label \"U (V)\""}},
      {3, {"matches no input", "near miss: input 0 \"Voltage\": the name differs only in case\n"}},
      {4, {"matches no input",
           "near miss: input 3 \"Temp\xE9rature\": the name differs only in accents"}},
      {5, {"near miss: input 4 \"pH \": the name differs only by the blanks around it"}},
      {6, {"gain field \"1,5\": rejected at character 2 (\",\")", "use a point, \"1.5\"",
           "offset field \" \": blank, not set", "effect: none"}},
      {7, {"offset field \"0.5:9\" contains a colon, so this line never sets the offset",
           "sets input 2 \"Current\": gain 2\n"}},
      {8, {"no colon", "no effect", "it names \"Current\""}},
      {9, {"matches input 0 \"Voltage\", input 1 \"Voltage ratio\"",
           "sets input 0 \"Voltage\": gain 4 offset 1", "sets input 1 \"Voltage ratio\": gain 4 offset 1"}},
      {10, {"one colon", "never sets a gain", "no gain field", "sets input 2 \"Current\": offset 3"}},
      {11, {"empty line, no effect"}},
      {12, {"near miss: input 3 \"Temp\xE9rature\": the name is written in UTF-8"}},
  };
  for (const Expectation& e : expectations) {
    const std::string section = lineSection(report, e.line);
    SCOPED_TRACE(section);
    ASSERT_FALSE(section.empty()) << "line " << e.line;
    for (const std::string& phrase : e.phrases) {
      EXPECT_NE(section.find(phrase), std::string::npos) << phrase;
    }
  }
  // A near miss is reported only for the input it nearly names, never for one that matches.
  EXPECT_EQ(lineSection(report, 1).find("near miss"), std::string::npos);
  EXPECT_EQ(lineSection(report, 9).find("near miss"), std::string::npos);
  EXPECT_EQ(lineSection(report, 3).find("input 1"), std::string::npos);

  // Each value names the last line that set it. Input 0's gain comes from the ninth line, which
  // overrides the first, and its label comes from the second. Input 2 takes its gain from the
  // seventh line and its offset from the tenth.
  const std::pair<int, std::string> summaries[] = {
      {0, "\"Voltage\": gain 4 (line 9), offset 1 (line 9), label \"U (V)\" (line 2)"},
      {1, "\"Voltage ratio\": gain 4 (line 9), offset 1 (line 9), label \"Voltage ratio\" (default)"},
      {2, "\"Current\": gain 2 (line 7), offset 3 (line 10), label \"Current\" (default)"},
      {3, "gain 1 (default), offset 0 (default), label \"Temp\xE9rature\" (default)"},
      {5, "no measurement name"},
  };
  for (const auto& [input, phrase] : summaries) {
    const std::string summary = inputSummary(report, input);
    EXPECT_NE(summary.find(phrase), std::string::npos) << summary;
  }
  // The summary of input 4 also names it by channel and measurement.
  EXPECT_NE(inputSummary(report, 4).find("channel 1, measurement 1"), std::string::npos);
}

TEST(CalibrationReport, ExplainsEachNumberField) {
  const Names names = {"Voltage"};
  struct Case {
    std::string field;
    std::vector<std::string> phrases;
  };
  // Character positions count from 1 and include blanks, so in " 0,25" the comma is character 3.
  // "-0" must be shown with its sign.
  const Case cases[] = {
      {"2", {"read 2\n"}},
      {"\t -1.25e-3 ", {"read -0.00125\n"}},
      {"-0", {"read -0\n"}},
      {"1,5", {"rejected at character 2 (\",\")", "decimal comma", "\"1.5\""}},
      {" 0,25", {"rejected at character 3 (\",\")", "\"0.25\""}},
      {"1 000", {"rejected at character 2 (\" \")", "no blank may stand inside a number"}},
      {"2.5V", {"rejected at character 4 (\"V\")", "nothing may follow the number"}},
      {"abc", {"rejected at character 1 (\"a\")"}},
      {"-", {"ends too early"}},
      {"1e", {"ends too early"}},
      {"1e999", {"too large", "not set"}},
      {"", {"empty, not set"}},
      {" \t", {"blank, not set"}},
  };
  for (const Case& c : cases) {
    const std::string report = explained("Voltage:" + c.field + ":0\n", names);
    const std::string section = lineSection(report, 1);
    const std::size_t start = section.find("  gain field ");
    ASSERT_NE(start, std::string::npos) << section;
    // The gain line is cut with its newline, so "read 2\n" cannot match a longer number such as
    // "read 25".
    const std::string gainLine = section.substr(start, section.find('\n', start) + 1 - start);
    SCOPED_TRACE(gainLine);
    for (const std::string& phrase : c.phrases) {
      EXPECT_NE(gainLine.find(phrase), std::string::npos) << phrase;
    }
    // A field reported as read must also appear as a gain in the line's effect, and a rejected
    // field must not.
    const bool read = gainLine.find(": read ") != std::string::npos;
    EXPECT_EQ(read, lineSection(report, 1).find(": gain ") != std::string::npos)
        << "the field reading and the module's effect disagree";
  }
}

TEST(CalibrationReport, WarnsOfTheTextEncoding) {
  const Names names = {"Voltage"};
  // This is two-byte text, low byte first, with its mark. The mark takes bytes 1 and 2 and V byte
  // 3, so the zero byte is byte 4, and it ends the text before any colon.
  const std::string utf16 = "\xFF\xFEV\0o\0l\0t\0a\0g\0e\0:\0002\0"s;
  const std::string report = explained(utf16, names);
  EXPECT_NE(report.find("A zero byte at byte 4 ends the text"), std::string::npos) << report;
  EXPECT_NE(report.find("two bytes per character"), std::string::npos) << report;
  EXPECT_NE(inputSummary(report, 0).find("gain 1 (default)"), std::string::npos);

  // The mark is reported, yet the line still sets the gain because the name is found after it.
  const std::string marked = explained("\xEF\xBB\xBFVoltage:2:0", names);
  EXPECT_NE(marked.find("UTF-8 mark"), std::string::npos);
  EXPECT_NE(inputSummary(marked, 0).find("gain 2 (line 1)"), std::string::npos);

  const std::string plain = explained("Voltage:2:0", names);
  EXPECT_EQ(plain.find("zero byte"), std::string::npos);
  EXPECT_EQ(plain.find("UTF-8"), std::string::npos);
}

TEST(CalibrationReport, ShowsControlBytesAndHandlesNoSensors) {
  // An empty initializer list leaves all nine names empty.
  const Names none = {};
  const std::string report = explained("Voltage:\t2:0\n", none);
  // A control byte is shown as two hex digits in angle brackets, here for the tab.
  EXPECT_NE(report.find("gain field \"<09>2\""), std::string::npos) << report;
  EXPECT_NE(report.find("none has a measurement name"), std::string::npos);
  for (int i = 0; i < 9; ++i) {
    EXPECT_NE(inputSummary(report, i).find("no measurement name"), std::string::npos) << i;
  }
}

// The data a report line quotes, in the order it quotes it: the texts between quotes and the
// numbers outside them. Both languages quote the same data on the same lines.
std::vector<std::string> quotedData(const std::string& line) {
  // Numbers are digit runs that may hold points, exponents and signs.
  const auto isDigit = [](char c) { return c >= '0' && c <= '9'; };
  const auto inNumber = [&](char c) {
    return isDigit(c) || c == '.' || c == 'e' || c == '+' || c == '-';
  };
  std::vector<std::string> data;
  for (std::size_t i = 0; i < line.size();) {
    std::size_t end = i + 1;
    // A quoted text keeps its quotes, and an unclosed quote runs to the end of the line.
    if (line[i] == '"') {
      end = line.find('"', i + 1);
      end = end == std::string::npos ? line.size() : end + 1;
    } else if (isDigit(line[i]) ||
               (line[i] == '-' && i + 1 < line.size() && isDigit(line[i + 1]))) {
      while (end < line.size() && inNumber(line[end])) ++end;
    } else {
      // Words and other bytes are skipped, so the two languages' wording never enters the
      // comparison.
      ++i;
      continue;
    }
    data.push_back(line.substr(i, end - i));
    i = end;
  }
  return data;
}

std::vector<std::string> reportLines(const std::string& report) {
  std::vector<std::string> lines;
  std::size_t start = 0;
  // Splits at each newline. A trailing newline yields no empty last line, but an empty line
  // between two newlines is kept.
  for (std::size_t end; (end = report.find('\n', start)) != std::string::npos; start = end + 1) {
    lines.push_back(report.substr(start, end - start));
  }
  if (start < report.size()) lines.push_back(report.substr(start));
  return lines;
}

TEST(CalibrationReport, SaysTheSameInFrenchAsInEnglish) {
  const Names names = {"Voltage", "Voltage ratio", "Current", "Temp\xE9rature", "pH ", "", "A"};
  const std::string files[] = {
      "",
      "Voltage==>U (V):2:0.5\r\nvoltage:3:0\nTemperature==>T:1:273.15\npH:1:1\n",
      "Current:1,5: \nCurrent:2:0.5:9\nCurrent 2 0.5\nVoltage ratio:4:1\nCurrent:3\n\n",
      "Temp\xC3\xA9rature:1:0\nVoltage:1 000:2.5V\nVoltage:-:1e\nVoltage:1e999:abc\n",
      "\xFF\xFEV\0o\0l\0t\0a\0g\0e\0"s,
      "\xEF\xBB\xBFVoltage:2:3\nA==>B==>C:1:0\nVoltage==>:1:0\n",
  };
  for (const std::string& text : files) {
    SCOPED_TRACE(testing::PrintToString(text));
    const std::vector<std::string> english = reportLines(explained(text, names));
    const std::vector<std::string> french =
        reportLines(explained(text, names, Language::French));
    // Both reports must have the same number of lines, with the same quoted data on each and blank
    // lines in the same places.
    ASSERT_EQ(english.size(), french.size());
    for (std::size_t n = 0; n < english.size(); ++n) {
      EXPECT_EQ(quotedData(english[n]), quotedData(french[n]))
          << english[n] << "\n" << french[n];
      EXPECT_EQ(english[n].empty(), french[n].empty()) << english[n] << "\n" << french[n];
    }
  }
  // The summary of a file with no sensors quotes none either.
  const Names none = {};
  EXPECT_EQ(reportLines(explained("Voltage:2:0\n", none)).size(),
            reportLines(explained("Voltage:2:0\n", none, Language::French)).size());
}

TEST(CalibrationReport, FrenchIsWindows1252AndCountsLinesTheFrenchWay) {
  const Names names = {"Voltage", "Temp\xE9rature"};
  const std::string report =
      explained("Temperature:1:1\nVoltage:1,5:0\n", names, Language::French);
  // Literals are split after a hex escape, as in "entr\xE9" "e", so that the following e or c is
  // not read as another hex digit of the escape.
  for (const std::string phrase : {
           "Fichier d'\xE9talonnage : 2 lignes\n",
           "correspond presque \xE0 entr\xE9" "e 1 \"Temp\xE9rature\" : le nom ne diff\xE8re que "
           "par les accents\n",
           "champ du gain \"1,5\" : refus\xE9 au caract\xE8re 2 (\",\"), non fix\xE9 ; virgule "
           "d\xE9" "cimale : mettez un point, \"1.5\"\n",
       }) {
    EXPECT_NE(report.find(phrase), std::string::npos) << phrase << "\n" << report;
  }
  // "0 ligne", "1 ligne", but "0 lines" in English.
  const struct {
    std::string text;
    Language language;
    const char* head;
  } counts[] = {
      {"", Language::French, "Fichier d'\xE9talonnage : 0 ligne\n"},
      {"Voltage:2:0", Language::French, "Fichier d'\xE9talonnage : 1 ligne\n"},
      {"", Language::English, "Calibration file: 0 lines\n"},
      {"Voltage:2:0", Language::English, "Calibration file: 1 line\n"},
  };
  for (const auto& c : counts) {
    // rfind from position 0 only checks that the report starts with the heading. French uses the
    // singular for 0 and 1 lines, English only for 1.
    EXPECT_EQ(explained(c.text, names, c.language).rfind(c.head, 0), 0u) << c.head;
  }
}

}  // namespace
