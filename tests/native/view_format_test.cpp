// Numbers at the window's controls: exact number texts, numbers typed with a point or a comma;
// and the window's command line.
#include <gtest/gtest.h>

#include <cmath>
#include <limits>

#include "tools/view/view_format.h"
#include "tools/view/view_options.h"

namespace {

using namespace modacq_view;

// Each value printed by numberText and typed back must give the same double, including 0.1 + 0.2,
// which is not 0.3. Whole numbers print without exponent or decimals, and the non-numbers are
// spelled "NaN" and "-Inf".
TEST(ViewFormat, NumberTextsReadBackExactly) {
  for (const double value : {0.1 + 0.2, -33.0, 1e-5, 123456.789, 2.5e15, -0.0}) {
    const std::wstring text = numberText(value);
    double back = 0;
    ASSERT_TRUE(typedNumber(text, back)) << value;
    EXPECT_EQ(back, value);
  }
  EXPECT_EQ(numberText(100000), L"100000");
  EXPECT_EQ(numberText(std::nan("")), L"NaN");
  EXPECT_EQ(numberText(-std::numeric_limits<double>::infinity()), L"-Inf");
}

// The accepted cases show a point or a comma as decimal separator, blanks around the number (a tab
// included) and a leading plus sign. The refused cases are text that is empty or blank, a space
// used to group digits, a unit after the number, two separators, a value that overflows a double,
// "nan", a letter and a doubled sign.
TEST(ViewFormat, TypedNumbersTakeAPointOrACommaAndNothingElse) {
  struct Case {
    std::wstring_view typed;
    bool read;
    double value;
  };
  const Case cases[] = {{L"4.5", true, 4.5},   {L"4,5", true, 4.5},     {L"  -2e-3\t", true, -2e-3},
                        {L"+7", true, 7},      {L"0", true, 0},         {L"", false, 0},
                        {L"   ", false, 0},    {L"1 000", false, 0},    {L"2.5V", false, 0},
                        {L"1,2.3", false, 0},  {L"1e999", false, 0},    {L"nan", false, 0},
                        {L"\u00E9", false, 0}, {L"--1", false, 0}};
  for (const Case& c : cases) {
    // The value is compared only when the text is read; what a refused text leaves in it is not
    // checked.
    double value = -1;
    EXPECT_EQ(typedNumber(c.typed, value), c.read) << std::string(c.typed.begin(), c.typed.end());
    if (c.read) {
      EXPECT_EQ(value, c.value);
    }
  }
}

// "FR" in capitals picks French. --benchmark takes a number of rounds and then a file name. Until
// given, the readings file is empty and high contrast is off.
TEST(ViewOptions, LanguageAndBenchmarkFromTheCommandLine) {
  ViewOptions options;
  EXPECT_EQ(parseViewOptions({L"--lang", L"FR", L"--benchmark", L"20", L"out.txt"}, options).kind,
            ViewOptionsProblem::None);
  EXPECT_TRUE(options.languageGiven);
  EXPECT_EQ(options.language, modacq_client::Language::French);
  EXPECT_EQ(options.benchmarkRounds, 20);
  EXPECT_EQ(options.benchmarkFile, L"out.txt");
  EXPECT_EQ(options.saveReadingsFile, L"");
  EXPECT_FALSE(options.highContrast);
  // The same options object parsed again: the readings file and high contrast given now are set on
  // it.
  EXPECT_EQ(parseViewOptions({L"--save-readings", L"C:\\t\\r.csv", L"--high-contrast"}, options).kind,
            ViewOptionsProblem::None);
  EXPECT_EQ(options.saveReadingsFile, L"C:\\t\\r.csv");
  EXPECT_TRUE(options.highContrast);
  using P = ViewOptionsProblem;
  // Each list goes wrong in one way and must name its own problem. --benchmark with rounds but no
  // file is Benchmark, not BenchmarkRounds, and "/lang" is an unknown argument, not a language
  // option.
  const struct {
    std::vector<std::wstring> arguments;
    P::Kind kind;
  } wrong[] = {{{L"--save-readings"}, P::SaveReadings}, {{L"--save-readings", L""}, P::SaveReadings},
               {{L"--lang"}, P::LanguageName}, {{L"--lang", L"de"}, P::LanguageName},
               {{L"--benchmark", L"0", L"f"}, P::BenchmarkRounds},
               {{L"--benchmark", L"3x", L"f"}, P::BenchmarkRounds}, {{L"--benchmark", L"3"}, P::Benchmark},
               {{L"/lang"}, P::Unknown}};
  for (const auto& c : wrong) {
    ViewOptions o;
    const P problem = parseViewOptions(c.arguments, o);
    // The argument is converted to UTF-8 only so a failure message can print it.
    EXPECT_EQ(problem.kind, c.kind) << modacq_client::utf8FromUtf16(c.arguments[0]);
    // Worded in both languages, never empty.
    for (const auto language : {modacq_client::Language::English, modacq_client::Language::French}) {
      EXPECT_NE(viewOptionsProblemText(problem, language), L"");
    }
  }
}

// File names go through as typed, letters outside every ANSI code page included, and a problem
// quotes the argument as typed (not each byte widened on its own).
TEST(ViewOptions, NamesAndProblemsKeepTheTextAsTyped) {
  // Polish letters, Chinese characters and an emoji beyond the 16-bit range (a surrogate pair in
  // UTF-16) must all come through unchanged.
  const std::wstring names[] = {L"C:\\Mesures\\\u0141\u00F3d\u017A.csv", L"\u6E2C\u5B9A.csv",
                                L"\u00E9l\u00E8ves \U0001F600.csv"};
  for (const std::wstring& name : names) {
    ViewOptions options;
    ASSERT_EQ(parseViewOptions({L"--save-readings", name, L"--benchmark", L"2", name}, options).kind,
              ViewOptionsProblem::None);
    EXPECT_EQ(options.saveReadingsFile, name);
    EXPECT_EQ(options.benchmarkFile, name);
  }
  ViewOptions options;
  const auto english = modacq_client::Language::English, french = modacq_client::Language::French;
  // The argument is quoted whole, in double quotes in English and in guillemets with spaces in
  // French.
  EXPECT_EQ(viewOptionsProblemText(parseViewOptions({L"--\u00E9t\u0105"}, options), english),
            L"unknown argument \"--\u00E9t\u0105\"");
  EXPECT_EQ(viewOptionsProblemText(parseViewOptions({L"--\u00E9t\u0105"}, options), french),
            L"argument inconnu : \u00AB --\u00E9t\u0105 \u00BB");
  EXPECT_EQ(viewOptionsProblemText(parseViewOptions({L"--benchmark", L"\u00E9", L"f"}, options), english),
            L"--benchmark takes a number of rounds of at least 1, not \"\u00E9\"");
}

}  // namespace
