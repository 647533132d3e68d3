// Reading of decimal numbers: the grammar and its failure positions, the value of a rejected
// text, and correct rounding to the nearest double, huge texts included.
#include "driver/acquisition/calibration/parse_decimal.h"
#include "tests/native/rounding_modes.h"

#include <gtest/gtest.h>

#include <bit>
#include <cfenv>
#include <charconv>
#include <cmath>
#include <cstdint>
#include <functional>
#include <limits>
#include <random>
#include <string>
#include <vector>

namespace {

using modacq::parseDecimal;

constexpr double infinity = std::numeric_limits<double>::infinity();
constexpr double largest = std::numeric_limits<double>::max();
constexpr double smallest = std::numeric_limits<double>::denorm_min();

// Doubles are compared by their bits, so that the sign of a zero counts.
std::uint64_t bitsOf(double x) { return std::bit_cast<std::uint64_t>(x); }

struct Case {
  std::string text;
  double value;
  std::size_t failurePosition;
};

void expectReadings(const std::vector<Case>& cases) {
  for (const Case& c : cases) {
    SCOPED_TRACE("text [" + c.text.substr(0, 60) + "] of length " + std::to_string(c.text.size()));
    const modacq::DecimalReading reading = parseDecimal(c.text);
    EXPECT_EQ(reading.failurePosition, c.failurePosition);
    EXPECT_EQ(bitsOf(reading.value), bitsOf(c.value)) << "read " << reading.value;
  }
}

std::string repeated(char c, std::size_t count) { return std::string(count, c); }


TEST(ParseDecimal, DocumentedExamples) {
  expectReadings({
      {"2.5", 2.5, 0},
      {"-1.25e-3", -0.00125, 0},
      {"1.5E+2", 150.0, 0},
      {"+4", 4.0, 0},
      {"5.", 5.0, 0},
      {".5", 0.5, 0},
      {".", 0.0, 0},
      {"E5", 0.0, 0},
      {"  12", 12.0, 0},
      {"", 0.0, 1},
      {"abc", 0.0, 1},
      {"-", 0.0, 2},
      {"1,5", 1.0, 2},
      {"12 ", 12.0, 3},
      {"-3x", 3.0, 3},
      {"1e", 1.0, 3},
      {"2.5V", 25.0, 4},
      {"1.2.3", 12.0, 4},
      {"1.5e3x", 15.0, 6},
  });
}

TEST(ParseDecimal, GrammarEdges) {
  expectReadings({
      // Only code 32 is skipped, and only in front.
      {"   ", 0.0, 4},
      {"  -", 0.0, 4},
      {"\t1", 0.0, 1},
      {"1\t", 1.0, 2},
      {" 1 ", 1.0, 3},
      {"- 1", 0.0, 2},
      {"+-1", 0.0, 2},
      // Digits may be missing around the point; the sign still applies to the zero.
      {"-.", -0.0, 0},
      {"-E5", -0.0, 0},
      {"+.e-7", 0.0, 0},
      {"007", 7.0, 0},
      {"1.", 1.0, 0},
      {"e", 0.0, 2},
      {"..", 0.0, 2},
      // The exponent: letter, optional sign, at least one digit, then the end.
      {"1e+", 1.0, 4},
      {"1e-", 1.0, 4},
      {"1.5e", 15.0, 5},
      {"1e+x", 1.0, 4},
      {"1ex", 1.0, 3},
      {"1e--1", 1.0, 4},
      {"1e5.0", 1.0, 4},
      {"1e5 ", 1.0, 4},
      {"2e0", 2.0, 0},
      {"2e-0", 2.0, 0},
      {"25e-1", 2.5, 0},
      {"1E00000000000000000000000000003", 1000.0, 0},
      // No other notations: no comma, hexadecimal, infinity or not-a-number words.
      {"1 000", 1.0, 2},
      {"0x10", 0.0, 2},
      {"inf", 0.0, 1},
      {"-nan", 0.0, 2},
      {"\xB5", 0.0, 1},
      {std::string("1\0" "2", 3), 1.0, 2},
      // A rejected text is worth its mantissa digits run together, without sign or exponent.
      {"-0.0012x", 12.0, 8},
      {"-12.5e7!", 125.0, 8},
      {"12345678901234567890x", 12345678901234567890.0, 21},
  });
}

TEST(ParseDecimal, RoundsToTheNearestDouble) {
  expectReadings({
      {"0.1", 0.1, 0},
      {"0.3", 0.3, 0},
      {"7e-22", 7e-22, 0},
      {"123456789e-10", 123456789e-10, 0},
      {"8.41e21", 8.41e21, 0},
      {"1e23", 1e23, 0},
      {"9007199254740993", 9007199254740992.0, 0},  // halfway, to the even neighbour
      {"9007199254740995", 9007199254740996.0, 0},
      {"9007199254740993.000000000000000000000000001", 9007199254740994.0, 0},
      {"2.2250738585072011e-308", std::bit_cast<double>(std::uint64_t{0x000FFFFFFFFFFFFF}), 0},
      {"2.2250738585072014e-308", std::numeric_limits<double>::min(), 0},
      {"4.9e-324", smallest, 0},
      {"2.4703282292062328e-324", smallest, 0},  // just above half the smallest double
      {"2.4703282292062327e-324", 0.0, 0},       // just below it
      {"-2.4703282292062327e-324", -0.0, 0},
      {"1.7976931348623157e308", largest, 0},
      {"1.7976931348623158e308", largest, 0},
      // Halfway between the largest double and 2^1024 rounds to the even side, out of range.
      {"179769313486231580793728971405303415079934132710037826936173778980444968292764750946649"
       "017977587207096330286416692887910946555547851940402630657488671505820681908902000708383"
       "676273854845817711531764475730270069855571366959622842914819860834936475292719074168444"
       "365510704342711559699508093042880177904174497791.9",
       largest, 0},
      {"179769313486231580793728971405303415079934132710037826936173778980444968292764750946649"
       "017977587207096330286416692887910946555547851940402630657488671505820681908902000708383"
       "676273854845817711531764475730270069855571366959622842914819860834936475292719074168444"
       "365510704342711559699508093042880177904174497792",
       infinity, 0},
      {"1.8e308", infinity, 0},
      {"-1.8e308", -infinity, 0},
      {"2e-324", 0.0, 0},
      {"-3e-324", -smallest, 0},
      {"1e309", infinity, 0},
      {"-1e309", -infinity, 0},
      {"1e-400", 0.0, 0},
      {"-1e-400", -0.0, 0},
      {"-0", -0.0, 0},
      {"-0.000e+12", -0.0, 0},
      {"0e999", 0.0, 0},
  });
}

TEST(ParseDecimal, HugeTexts) {
  const std::string manyNines = repeated('9', 10'000);
  const std::string zeros = repeated('0', 65'536);
  expectReadings({
      // 64 KiB of digits and exponents of 10,000 digits.
      {"1" + zeros + "e-65536", 1.0, 0},
      {"0." + zeros + "1e65537", 1.0, 0},
      {"0." + repeated('0', 399) + "1e400", 1.0, 0},
      {"-0." + zeros + "25e65536", -0.25, 0},
      {"1e" + repeated('0', 9'999) + "1", 10.0, 0},
      {"1e" + manyNines, infinity, 0},
      {"-1e" + manyNines, -infinity, 0},
      {"1e-" + manyNines, 0.0, 0},
      {"-1e-" + manyNines, -0.0, 0},
      {"0e" + manyNines, 0.0, 0},
      {"0." + zeros + "e" + manyNines, 0.0, 0},
      {"1" + repeated('0', 400), infinity, 0},
      {"." + repeated('0', 400) + "1", 0.0, 0},
      // Digits far beyond the 17th still decide a halfway case.
      {"9007199254740993" + zeros + "e-65536", 9007199254740992.0, 0},
      {"9007199254740993." + zeros + "1", 9007199254740994.0, 0},
      {"9007199254740993" + zeros + "1e-65537", 9007199254740994.0, 0},
      // The value of a rejected text can be a long run of digits too.
      {"1" + repeated('0', 400) + "x", infinity, 402},
      {repeated('0', 65'536) + "12x", 12.0, 65'539},
      {"1" + zeros + "e", infinity, 65'539},
      {"-" + repeated('0', 300) + "." + repeated('0', 300) + "5 ", 5.0, 604},
  });
}

TEST(ParseDecimal, LinearInTheLengthOfTheText) {
  // Several MiB: a reading that rescans the text per digit would not end within the test timeout.
  const std::size_t length = std::size_t{8} << 20;
  std::string text = "0." + repeated('0', length) + "3e" + std::to_string(length);
  EXPECT_EQ(bitsOf(parseDecimal(text).value), bitsOf(0.3));
  text = repeated(' ', length) + repeated('7', length) + "e-" + std::to_string(length - 1);
  EXPECT_EQ(bitsOf(parseDecimal(text).value), bitsOf(70.0 / 9.0));
}

// The exact decimal expansion of a long double, with no rounding: "d.ddd...e-xxx".
std::string exactExpansion(long double x) {
  char buffer[1200];
  const auto written =
      std::to_chars(buffer, buffer + sizeof buffer, x, std::chars_format::scientific, 1000);
  return std::string(buffer, written.ptr);
}

// A random positive finite double below the largest, subnormals included.
double randomDouble(std::mt19937_64& random) {
  for (;;) {
    const std::uint64_t bits = random() >> 1;
    const int exponentField = static_cast<int>(bits >> 52);
    if (random() % 4 == 0) return std::bit_cast<double>(bits & 0x000FFFFFFFFFFFFF);
    if (exponentField < 0x7FF && bits != bitsOf(largest)) return std::bit_cast<double>(bits);
  }
}

TEST(ParseDecimal, HalfwayPointsAndTheirNeighbours) {
  std::mt19937_64 random(20240611);
  for (int round = 0; round < 1500; ++round) {
    const double lower = randomDouble(random);
    const double upper = std::nextafter(lower, infinity);
    // Both neighbours need at most 54 bits, so their mean is exact in a long double.
    const long double halfway = (static_cast<long double>(lower) + upper) / 2;
    const std::string text = exactExpansion(halfway);
    SCOPED_TRACE(text);
    const std::size_t e = text.find('e');
    // 1000 digits leave a tail of zeros: the last digit of the mantissa is zero.
    ASSERT_EQ(text[e - 1], '0');

    std::string above = text;
    above[e - 1] = '1';
    std::string below = text;
    std::size_t place = e - 1;
    while (below[place] == '0' || below[place] == '.') {
      if (below[place] == '0') below[place] = '9';
      --place;
    }
    --below[place];

    const double even = (bitsOf(lower) & 1) == 0 ? lower : upper;
    EXPECT_EQ(bitsOf(parseDecimal(text).value), bitsOf(even));
    EXPECT_EQ(bitsOf(parseDecimal("-" + text).value), bitsOf(-even));
    EXPECT_EQ(bitsOf(parseDecimal(above).value), bitsOf(upper));
    EXPECT_EQ(bitsOf(parseDecimal(below).value), bitsOf(lower));
  }
}

TEST(ParseDecimal, ShortestTextsReadBack) {
  std::mt19937_64 random(7);
  for (int round = 0; round < 20000; ++round) {
    const double x = randomDouble(random);
    char buffer[64];
    const auto written = std::to_chars(buffer, buffer + sizeof buffer, x);
    const std::string text(buffer, written.ptr);
    const modacq::DecimalReading reading = parseDecimal(text);
    ASSERT_EQ(reading.failurePosition, 0u) << text;
    ASSERT_EQ(bitsOf(reading.value), bitsOf(x)) << text;
  }
}

TEST(ParseDecimal, IgnoresTheCallersRoundingMode) {
  std::mt19937_64 random(99);
  std::vector<std::pair<std::string, double>> shortest;
  for (int round = 0; round < 2000; ++round) {
    // Few digits and small exponents: the cases that a conversion computes in floating point.
    const double x = std::ldexp(static_cast<double>(random() % 100'000'000),
                                -static_cast<int>(random() % 40));
    char buffer[64];
    const auto written = std::to_chars(buffer, buffer + sizeof buffer, x);
    shortest.emplace_back(std::string(buffer, written.ptr), x);
  }
  underEachRoundingMode([&] {
    expectReadings({
        {"0.3", 0.3, 0},
        {"3e-1", 0.3, 0},
        {"0.1", 0.1, 0},
        {"7e-22", 7e-22, 0},
        {"123456789e-10", 123456789e-10, 0},
        {"-2.2e-5", -2.2e-5, 0},
        {"1e23", 1e23, 0},
        {"4.9e-324", smallest, 0},
        {"1e-400", 0.0, 0},
    });
    for (const auto& [text, x] : shortest) {
      ASSERT_EQ(bitsOf(parseDecimal(text).value), bitsOf(x)) << text;
    }
  });
}

#if defined(__x86_64__) || defined(__i386__)
// The x87 state a caller leaves: control word and status flags, set and read whole.
struct X87State {
  std::uint16_t control;
  std::uint16_t flags;  // exception flags, stack fault, summary and busy bits
};
constexpr std::uint16_t x87FlagBits = 0x80FF;

void setX87(X87State state) {
  std::uint16_t environment[14];
  __asm__ volatile("fnstenv %0" : "=m"(environment));
  environment[0] = state.control;
  environment[2] = static_cast<std::uint16_t>((environment[2] & ~x87FlagBits) | state.flags);
  __asm__ volatile("fldenv %0" : : "m"(environment) : "memory");
}

X87State readX87() {
  std::uint16_t control, status;
  __asm__ volatile("fnstcw %0\n\tfnstsw %1" : "=m"(control), "=m"(status));
  return {control, static_cast<std::uint16_t>(status & x87FlagBits)};
}

// Decimals of up to 15 digits with up to 22 of them after the point, as calibration files write
// them, which the reader takes with one x87 division under its own control word: each equals
// the exact reading whatever precision, rounding and masks the caller has, and the caller's
// control word and flags come back as they were (an unmasked inexact exception would trap on
// the caller's next instruction otherwise).
TEST(ParseDecimal, ShortDecimalsUnderAnyX87State) {
  std::mt19937_64 random(2026);
  std::vector<std::pair<std::string, double>> decimals;
  for (int round = 0; round < 5000; ++round) {
    const int digits = 1 + static_cast<int>(random() % 15);
    std::string text = std::to_string(random() % 1'000'000'000'000'000ull);
    if (text.size() > static_cast<std::size_t>(digits)) text.resize(static_cast<std::size_t>(digits));
    const std::size_t after = 1 + random() % 22;
    if (text.size() <= after) text.insert(0, after - text.size() + 1, '0');
    text.insert(text.size() - after, ".");
    double exact = 0.0;
    std::from_chars(text.data(), text.data() + text.size(), exact);  // round to nearest here
    decimals.emplace_back(text, exact);
  }
  decimals.emplace_back("0.1", 0.1);
  decimals.emplace_back("273.15", 273.15);
  decimals.emplace_back("-0.05", -0.05);
  decimals.emplace_back("999999999999999e-22", 999999999999999e-22);
  decimals.emplace_back("0.0000000000000000000001", 1e-22);

  const X87State callers[] = {
      {0x037F, 0},       // 64-bit precision, everything masked
      {0x027F, 0},       // 53-bit, the Windows default
      {0x007F, 0},       // 24-bit
      {0x0F7F, 0},       // toward zero
      {0x077F, 0x0020},  // downward, inexact already raised
      {0x0B7F, 0x0001},  // upward, invalid raised
      {0x1332, 0},       // Delphi's: invalid, zero-divide and overflow unmasked
      {0x035F, 0},       // inexact unmasked
  };
  const X87State before = readX87();
  for (const X87State caller : callers) {
    SCOPED_TRACE("control word " + std::to_string(caller.control));
    for (const auto& [text, exact] : decimals) {
      setX87(caller);
      const X87State set = readX87();  // as the processor keeps it: bit 6 may read back as 1
      const double value = parseDecimal(text).value;
      const X87State after = readX87();
      setX87(before);
      ASSERT_EQ(bitsOf(value), bitsOf(exact)) << text;
      ASSERT_EQ(after.control, set.control) << text;
      ASSERT_EQ(after.flags, set.flags) << text;
      ASSERT_EQ(set.flags, caller.flags);
    }
  }
}
#endif

}  // namespace
