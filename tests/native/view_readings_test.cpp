// Readings as a teacher reads them and takes them away: the decimals one raw count is worth, in
// the language's decimal separator; the table copied for a spreadsheet; the plotted history as
// the probe's CSV.
#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <string>
#include <vector>

#include "tools/assistant/outcome_texts.h"
#include "tools/view/readings_export.h"
#include "tools/view/view_format.h"

namespace {

using namespace modacq_view;

constexpr auto en = Language::English;
constexpr auto fr = Language::French;
const double inf = std::numeric_limits<double>::infinity();

// The decimals needed so that one raw count changes the shown value: 0.0002 needs 4. A gain just
// under 0.001 still gets 3, and the sign is ignored. A zero, infinite or NaN gain gives -1, with
// no decimals to take from it.
TEST(ReadingText, DecimalsOfOneRawCount) {
  struct Case {
    double gain;
    int decimals;
  };
  const Case cases[] = {{1, 0},       {0.0002, 4}, {0.001, 3}, {std::nextafter(0.001, 0.0), 3},
                        {0.00125, 3}, {0.05, 2},   {0.5, 1},   {2.5, 0},
                        {-0.01, 2},   {1e-30, 30}, {0, -1},    {inf, -1},
                        {std::nan(""), -1}};
  for (const Case& c : cases) EXPECT_EQ(decimalsForGain(c.gain), c.decimals) << c.gain;
}

TEST(ReadingText, TableOfGainsValuesAndLanguages) {
  struct Case {
    double value, gain;
    Language language;
    std::wstring_view text;
  };
  const Case cases[] = {
      {7.050000000000001, 0.001, en, L"7.050"},
      {7.050000000000001, 0.001, fr, L"7,050"},
      {1.0000000000000002, 0.0002, en, L"1.0000"},
      {-0.31333000000000005, 0.0002, fr, L"-0,3133"},
      {2047, 1, en, L"2047"},
      {12.6, 2.5, fr, L"13"},
      {3.14159, 0.05, en, L"3.14"},
      {1.23456, -0.005, en, L"1.235"},
      {0.000123, 1e-10, en, L"0.0001230000"},
      // No "-0": a negative zero, and a negative value that rounds to zero.
      {-0.0, 0.01, en, L"0.00"},
      {-0.0004, 0.001, fr, L"0,000"},
      {-0.0, 1, en, L"0"},
      // The gain tells nothing: the exact value.
      {7.050000000000001, 0, fr, L"7,050000000000001"},
      {7.050000000000001, std::nan(""), en, L"7.050000000000001"},
      // Beyond what fixed digits show, and what is no number.
      {1e20, 1, en, L"1e+20"},
      {std::nan(""), 0.001, fr, L"NaN"},
      {inf, 0.001, en, L"+Inf"},
      {-inf, 1, fr, L"-Inf"},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(readingText(c.value, c.gain, c.language), c.text)
        << c.value << " gain " << c.gain << (c.language == fr ? " fr" : " en");
  }
}

// For every gain and offset, seven raw counts in a row give texts each different from the one
// before, so the decimals from the gain are always enough to see one count.
TEST(ReadingText, OneRawCountAlwaysShows) {
  for (const double gain : {1.0, 0.0002, 0.001, 0.00125, 0.05, -0.0037, 2.5, 0.3}) {
    for (const double offset : {0.0, -0.31333, 7.05, 1000.123}) {
      std::wstring previous;
      for (int raw = -3; raw <= 3; ++raw) {
        const std::wstring text = readingText(raw * gain + offset, gain, en);
        EXPECT_NE(text, previous) << "gain " << gain << " offset " << offset << " raw " << raw;
        previous = text;
      }
    }
  }
}

// Gain 1e-300 would ask for about 300 decimals. The text stops at 17 significant digits, counted
// from the first nonzero digit, and still reads back as the same double. Zero, having no such
// digit, shows 17 decimals.
TEST(ReadingText, NeverMoreThanTheDigitsOfADouble) {
  // A gain far below what a double holds at the value: 17 significant digits, reading back the
  // same double.
  for (const double value : {1234.5678, 0.1 + 0.2, -987654321.123, 0.000123456789, 3.0}) {
    const std::wstring text = readingText(value, 1e-300, en);
    std::size_t digits = 0;
    bool significant = false;
    for (const wchar_t c : text) {
      if (c >= L'1' && c <= L'9') significant = true;
      if (significant && c >= L'0' && c <= L'9') ++digits;
    }
    EXPECT_EQ(digits, 17u) << value;
    double back = 0;
    ASSERT_TRUE(typedNumber(text, back)) << value;
    EXPECT_EQ(back, value);
  }
  EXPECT_EQ(readingText(0, 1e-300, en), L"0.00000000000000000");
}

// Exact texts show every digit the double needs, in the language's separator. Tick labels show
// their value with the decimals of the tick step.
TEST(ReadingText, ExactTextsAndTickLabelsInTheLanguage) {
  EXPECT_EQ(exactText(-0.31333000000000005, fr), L"-0,31333000000000005");
  EXPECT_EQ(exactText(-0.31333000000000005, en), L"-0.31333000000000005");
  EXPECT_EQ(tickLabel(0.25, 0.25, fr), L"0,25");
  EXPECT_EQ(tickLabel(1.5, 0.5, en), L"1.5");
  EXPECT_EQ(tickLabel(-20, 10, fr), L"-20");
}

// When the driver gives the value asked, the message rounds it to the decimals of the gain
// written: 1,0000 for gain 0.0002, never all 17 digits.
TEST(ReadingText, TheAssistantSaysTheDriversAnswerWithTheGainWritten) {
  modacq_assistant::SessionOutcome o;
  o.event = modacq_assistant::SessionEvent::DriverGivesAsked;
  o.input = 0;
  o.label = o.expectedLabel = "C0:U";
  o.calibrated = o.expectedCalibrated = 1.0000000000000002;
  o.expectedGain = 0.0002;
  const std::wstring asked = assistantMessage(o, fr).line;
  EXPECT_NE(asked.find(L"1,0000"), std::wstring::npos) << std::string(asked.begin(), asked.end());
  EXPECT_EQ(asked.find(L"1,0000000000000002"), std::wstring::npos);
  // Another value than the one asked: both exact, so that they never read the same.
  o.event = modacq_assistant::SessionEvent::DriverGivesOther;
  // One last-bit step from the driver's value: rounded to four decimals both would read 1,0000.
  o.expectedCalibrated = 1.0000000000000004;
  const std::wstring other = assistantMessage(o, fr).line;
  EXPECT_NE(other.find(L"1,0000000000000002"), std::wstring::npos);
  EXPECT_NE(other.find(L"1,0000000000000004"), std::wstring::npos);
  // No gain known: exact.
  o.event = modacq_assistant::SessionEvent::DriverGivesAsked;
  // With gain 0 no decimals come from it, so the value shows exact.
  o.expectedGain = 0;
  EXPECT_NE(assistantMessage(o, en).line.find(L"1.0000000000000002"), std::wstring::npos);
}

// The fitted gain and offset as a person reads them, in the language: the 7,00 and 4
// typed for raw 70500 and 40500 give the gain 0.0001 and an offset of -0.04999999999999982.
TEST(ReadingText, FittedGainAndOffsetWithTheDigitsAPersonReads) {
  struct Case {
    double gain, offset;
    Language language;
    const wchar_t* gainShown;
    const wchar_t* offsetShown;
  };
  // The cases show gains at six significant digits in plain decimals. Offsets are at six
  // significant digits, with no more decimals than one raw count of the gain needs, trailing zeros
  // dropped. For example, 2/3 with gain 1/3 has one decimal, so it shows "0.7"; -1e-13 with gain
  // about 2 has none, so it shows "0", with no minus sign.
  const Case cases[] = {
      {0.0001, -0.04999999999999982, fr, L"0,0001", L"-0,05"},
      {0.0002, -1, en, L"0.0002", L"-1"},
      {1.0 / 3.0, 2.0 / 3.0, en, L"0.333333", L"0.7"},
      {2.000000000000001, -0.0000000000001, fr, L"2", L"0"},
      {-0.00012345678, 12345.678912345, en, L"-0.000123457", L"12345.7"},
      {250, 0.25, en, L"250", L"0"},
      // A gain below 1e-4 in plain digits, not "-3,61098e-05".
      {-3.610980919282049e-05, 5.6553127109476105, fr, L"-0,0000361098", L"5,65531"},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(modacq_view::gainText(c.gain, c.language), c.gainShown) << c.gain;
    EXPECT_EQ(modacq_view::offsetText(c.offset, c.gain, c.language), c.offsetShown) << c.offset;
  }
  // A raw mean shows one decimal (70123.45 rounds up to 70123,5) and a whole mean none.
  EXPECT_EQ(modacq_view::rawMeanText(70123.45000000001, fr), L"70123,5");
  EXPECT_EQ(modacq_view::rawMeanText(10000, en), L"10000");
}

// --- The table copied ---------------------------------------------------------------------------

std::vector<std::wstring> linesOf(const std::wstring& text) {
  // Splits on CR LF and keeps no terminators.
  std::vector<std::wstring> lines;
  std::size_t start = 0;
  for (std::size_t end; (end = text.find(L"\r\n", start)) != std::wstring::npos; start = end + 2) {
    lines.push_back(text.substr(start, end - start));
  }
  // The split must have reached the end: text after the last CR LF would mean an unterminated row.
  EXPECT_EQ(start, text.size()) << "the last row ends with CR LF";
  return lines;
}

// Rows not set here stay default and still give a line each, so the copy always has a header and
// nine rows.
TEST(TableCopy, HeaderAndNineRowsAsTheTableShowsThem) {
  TableRow rows[inputCount];
  // The label is Windows-1252 bytes and must come out as é in the copy.
  rows[0] = {"pH", "pH \xE9talonn\xE9", true, 2048, 7.050000000000001, 0.001, 0.05};
  rows[1] = {"Voltage", "U\tin", true, -1567, -0.31333000000000005, 0.0002, 0};
  rows[4] = {"Temp\r\nC", "", false, 0, 0, 1, 0};  // no reading yet
  const auto english = linesOf(tableCopyText(rows, en));
  ASSERT_EQ(english.size(), 1u + inputCount);
  EXPECT_EQ(english[0],
            L"Input\tMeasurement\tLabel\tRaw reading\tCalibrated (driver)\tRaw \u00D7 gain + offset");
  // Beside the driver's value, the same raw reading through the file's gain and offset.
  EXPECT_EQ(english[1], L"0\tpH\tpH \u00E9talonn\u00E9\t2048\t7.050\t2.098");
  // A tab in the label would split the cell, so it becomes a space. The last column is -1567 ×
  // 0.0002 + 0 = -0.3134 beside the driver's -0.3133.
  EXPECT_EQ(english[2], L"1\tVoltage\tU in\t-1567\t-0.3133\t-0.3134");
  // CR and LF in the name become two spaces. An input without a reading leaves its raw and both
  // value cells empty, and its empty label gives an empty cell too.
  EXPECT_EQ(english[5], L"4\tTemp  C\t\t\t\t");
  EXPECT_EQ(english[9], L"8\t\t\t\t\t");

  const auto french = linesOf(tableCopyText(rows, fr));
  ASSERT_EQ(french.size(), 1u + inputCount);
  EXPECT_EQ(french[0], L"Entr\u00E9e\tMesure\t\u00C9tiquette\tLecture brute\t"
                       L"\u00C9talonn\u00E9e (pilote)\tBrut \u00D7 gain + d\u00E9calage");
  EXPECT_EQ(french[1], L"0\tpH\tpH \u00E9talonn\u00E9\t2048\t7,050\t2,098");
  EXPECT_EQ(french[2], L"1\tVoltage\tU in\t-1567\t-0,3133\t-0,3134");
}

// --- The plotted history as CSV -----------------------------------------------------------------

struct CsvFixture : ::testing::Test {
  // Rounds and samples go side by side. The CSV columns are inputs 0, 2 and 5: one name holds a
  // semicolon, one a comma and quotes, and the last is empty. No samples are added for input 5, so
  // its column stays empty.
  History history;
  std::deque<RoundStamp> stamps;
  std::vector<CsvInput> inputs{{0, "pH; 25\xB0" "C"}, {2, "U, \"in\""}, {5, ""}};

  // The stamp's local time has the round number as its seconds. addRoundStamp gets the history's
  // window so that old stamps drop out together with old samples.
  void round(int number, double seconds, double ph, double volts, double ms) {
    addRoundStamp(stamps, {seconds, number, {2024, 3, 5, 14, 7, number, 250}, ms},
                  history.windowSeconds);
    addSample(history, 0, seconds, ph);
    addSample(history, 2, seconds, volts);
  }

  void SetUp() override {
    round(1, 1.0, 7.050000000000001, 1.0000000000000002, 122.5);
    // The NaN volts leave no sample, so that cell is empty.
    round(2, 2.0, 7.0, std::nan(""), 121.0);  // a value the history does not keep: empty cell
    round(3, 3.0, 6.95, -0.31333000000000005, 0.1 + 0.2);
  }
};

// The output starts with a UTF-8 byte order mark, and the Windows-1252 degree sign becomes UTF-8.
// Only the name with a comma and quotes is quoted, with its quotes doubled. Values keep every
// digit, and 7.0 and 121.0 show without decimals.
TEST_F(CsvFixture, EnglishAsTheProbeWritesIt) {
  EXPECT_EQ(readingsCsv(history, stamps, inputs, en),
            "\xEF\xBB\xBFtimestamp,round,input 0 pH; 25\xC2\xB0" "C,\"input 2 U, \"\"in\"\"\","
            "input 5,duration (ms)\r\n"
            "2024-03-05T14:07:01.250,1,7.050000000000001,1.0000000000000002,,122.5\r\n"
            "2024-03-05T14:07:02.250,2,7,,,121\r\n"
            "2024-03-05T14:07:03.250,3,6.95,-0.31333000000000005,,0.30000000000000004\r\n");
}

// With ";" as separator, the name holding a semicolon must now be quoted too, while values take
// decimal commas and the timestamps stay unchanged.
TEST_F(CsvFixture, FrenchWithSemicolonsAndDecimalCommas) {
  EXPECT_EQ(readingsCsv(history, stamps, inputs, fr),
            "\xEF\xBB\xBFtimestamp;round;\"input 0 pH; 25\xC2\xB0" "C\";\"input 2 U, \"\"in\"\"\";"
            "input 5;duration (ms)\r\n"
            "2024-03-05T14:07:01.250;1;7,050000000000001;1,0000000000000002;;122,5\r\n"
            "2024-03-05T14:07:02.250;2;7;;;121\r\n"
            "2024-03-05T14:07:03.250;3;6,95;-0,31333000000000005;;0,30000000000000004\r\n");
}

TEST_F(CsvFixture, RoundsAreForgottenWithTheirReadings) {
  // At 302.5 s, rounds at 1.0 and 2.0 are more than 300 s old while round 3 at 3.0 is 299.5 s old
  // and stays.
  round(4, 302.5, 6.9, 0.5, 120);  // rounds 1 and 2 are now older than the five minutes
  // Stamps and samples are trimmed together: the same count and the same first time.
  ASSERT_EQ(stamps.size(), history.inputs[0].size());
  EXPECT_EQ(stamps.front().round, 3);
  EXPECT_EQ(stamps.front().seconds, history.inputs[0].front().seconds);
  // The header is cut off; the two rows left are rounds 3 and 4.
  const std::string csv = readingsCsv(history, stamps, {{0, ""}}, en);
  EXPECT_EQ(csv.substr(csv.find("\r\n") + 2),
            "2024-03-05T14:07:03.250,3,6.95,0.30000000000000004\r\n"
            "2024-03-05T14:07:04.250,4,6.9,120\r\n");
}

TEST(ReadingsFile, NameOfTheDayAndMinute) {
  // The name holds the date and the hour and minute; seconds and milliseconds are dropped.
  EXPECT_EQ(readingsFileName({2024, 3, 5, 14, 7, 9, 250}), L"readings-2024-03-05-1407.csv");
}

}  // namespace
