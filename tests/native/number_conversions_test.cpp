// The conversions of the double-typed and text-typed entries: doubles to indices, texts to
// doubles and doubles to the 23-character number text.
#include "driver/exports/number_conversions.h"
#include "driver/exports/entry_layer.h"
#include "tests/native/rounding_modes.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <bit>
#include <cfenv>
#include <charconv>
#include <cmath>
#include <cstdint>
#include <cstring>
#include <functional>
#include <limits>
#include <optional>
#include <random>
#include <string>
#include <system_error>
#include <vector>

namespace {

using modacq::doubleToInteger;
using modacq::numberToText;
using modacq::numberToTextExact;
using modacq::numberToTextFast;
using modacq::textToNumber;

constexpr double infinity = std::numeric_limits<double>::infinity();
constexpr double quietNan = std::numeric_limits<double>::quiet_NaN();
constexpr std::int32_t unusable = std::numeric_limits<std::int32_t>::min();

std::uint64_t bitsOf(double x) { return std::bit_cast<std::uint64_t>(x); }

std::string shown(const modacq::NumberText& text) {
  EXPECT_EQ(text.chars[modacq::numberTextLength], '\0');
  return std::string(text.chars, strnlen(text.chars, sizeof text.chars));
}

std::string textOf(double x) { return shown(numberToText(x)); }

TEST(DoubleToInteger, NearestTiesToEvenThenLow32Bits) {
  const double twoTo63 = 9223372036854775808.0;
  const struct {
    double x;
    std::int32_t expected;
  } cases[] = {
      {2.5, 2}, {3.5, 4}, {-0.5, 0}, {-1.5, -2}, {0.5, 0}, {1.5, 2}, {-2.5, -2}, {4.5, 4},
      {0.49999999999999994, 0}, {0.5000000000000001, 1}, {-0.5000000000000001, -1},
      {2.4999999999999996, 2}, {0.0, 0}, {-0.0, 0}, {4.9e-324, 0}, {-2.2e-308, 0},
      {8.4, 8}, {-8.6, -9}, {2147483647.0, 2147483647}, {2147483647.5, unusable},
      {-2147483648.0, unusable}, {-2147483648.5, unusable}, {-2147483649.0, 2147483647},
      // Only the low 32 bits of the 64-bit integer count.
      {4294967300.0, 4}, {2147483648.0, unusable}, {4294967295.5, 0}, {-4294967297.0, -1},
      {4503599627370495.5, 0}, {4503599627370494.5, -2}, {9007199254740994.0, 2},
      // The bounds of the signed 64-bit range.
      {std::nextafter(twoTo63, 0.0), -1024}, {-twoTo63, 0}, {twoTo63, unusable},
      {std::nextafter(-twoTo63, -infinity), unusable}, {1e300, unusable}, {-1e300, unusable},
      {std::numeric_limits<double>::max(), unusable},
      {infinity, unusable}, {-infinity, unusable}, {quietNan, unusable}, {-quietNan, unusable},
      {std::numeric_limits<double>::signaling_NaN(), unusable},
  };
  underEachRoundingMode([&] {
    for (const auto& c : cases) {
      EXPECT_EQ(doubleToInteger(c.x), c.expected) << "for " << c.x;
    }
  });
}

// The entries' conversion under the guard (one FISTP, the exact one beyond 32 bits) against the
// exact one, for magnitudes from 0.5 to just above 2^31: random bits of every exponent there,
// and the halfway points and their neighbours at every scale.
TEST(DoubleToInteger, TheGuardedConversionAgreesWithTheExactOne) {
  std::mt19937_64 random(20261216);
  std::vector<double> values;
  for (int i = 0; i < 200000; ++i) {
    const std::uint64_t exponent = 1021 + random() % 34;  // just below 0.5 to just above 2^31
    const std::uint64_t bits = (random() & 0x800FFFFFFFFFFFFFull) | (exponent << 52);
    values.push_back(std::bit_cast<double>(bits));
  }
  for (int scale = 0; scale <= 31; ++scale) {
    for (std::int64_t n : {0ll, 1ll, 2ll, 3ll, (1ll << scale) - 1, 1ll << scale}) {
      const double halfway = static_cast<double>(n) + 0.5;
      for (double x : {halfway, std::nextafter(halfway, 0.0), std::nextafter(halfway, infinity)}) {
        values.push_back(x);
        values.push_back(-x);
      }
    }
  }
  for (double x : values) {
    const modacq::FpuState host = modacq::enterFpuGuard();
    const int32_t guarded = modacq::entry_detail::guardedToInteger(x);
    modacq::leaveFpuGuard(host);
    ASSERT_EQ(guarded, doubleToInteger(x)) << "for " << x;
  }
}

TEST(TextToNumber, ValueOfTheReadingEvenWhenRejected) {
  const struct {
    const char* text;
    double expected;
  } cases[] = {
      {nullptr, 0.0}, {"", 0.0}, {"4", 4.0}, {"2.5", 2.5}, {"-0", -0.0}, {"  -1e-3", -0.001},
      {"1,5", 1.0}, {"-3x", 3.0}, {"4.5 ", 45.0}, {"abc", 0.0}, {"\t7", 0.0},
      {"1e400", infinity}, {"-1e400", -infinity}, {"1e-400", 0.0},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(bitsOf(textToNumber(c.text)), bitsOf(c.expected))
        << "for [" << (c.text == nullptr ? "null" : c.text) << "]";
  }
}

struct TextCase {
  double x;
  const char* expected;
};

void expectTexts(const std::vector<TextCase>& cases) {
  for (const TextCase& c : cases) {
    EXPECT_EQ(textOf(c.x), c.expected) << "for " << c.x;
  }
}

const std::vector<TextCase>& documentedExamples() {
  static const std::vector<TextCase> examples = {
      {1.5, " 1.50000000000000E+0000"},
      {-0.25, "-2.50000000000000E-0001"},
      {0.0, " 0.00000000000000E+0000"},
      {-0.0, "-0.00000000000000E+0000"},
      {12.0, " 1.20000000000000E+0001"},
      {0.1, " 1.00000000000000E-0001"},
      {777.0, " 7.77000000000000E+0002"},
      {-777.0, "-7.77000000000000E+0002"},
      {-33.0, "-3.30000000000000E+0001"},
      {2.0 / 3.0, " 6.66666666666667E-0001"},
      {12.345678901234567, " 1.23456789012346E+0001"},
      {9.999999999999998, " 1.00000000000000E+0001"},
      {std::numeric_limits<double>::max(), " 1.79769313486232E+0308"},
      {std::numeric_limits<double>::denorm_min(), " 4.94065645841247E-0324"},
  };
  return examples;
}

TEST(NumberToText, DocumentedExamples) {
  underEachRoundingMode([] { expectTexts(documentedExamples()); });
}

TEST(NumberToText, BothPathsGiveTheDocumentedExamples) {
  underEachRoundingMode([] {
    for (const TextCase& c : documentedExamples()) {
      EXPECT_EQ(shown(numberToTextExact(c.x)), c.expected) << "for " << c.x;
      const std::optional<modacq::NumberText> fast = numberToTextFast(c.x);
      ASSERT_TRUE(fast.has_value()) << "the fast path leaves " << c.x << " to the exact path";
      EXPECT_EQ(shown(*fast), c.expected) << "for " << c.x;
    }
  });
}

TEST(NumberToText, RoundingOfTheFifteenthDigit) {
  expectTexts({
      // Exactly halfway goes away from zero, on either sign.
      {1000000000000005.0, " 1.00000000000001E+0015"},
      {-1000000000000005.0, "-1.00000000000001E+0015"},
      {123456789012344.5, " 1.23456789012345E+0014"},
      {0.0001220703125, " 1.22070312500000E-0004"},  // 2^-13, exact in fewer digits
      {1.52587890625e-05, " 1.52587890625000E-0005"},
      {999999999999999.5, " 1.00000000000000E+0015"},
      {-999999999999999.5, "-1.00000000000000E+0015"},
      // Just off halfway.
      {1000000000000004.875, " 1.00000000000000E+0015"},
      {1000000000000005.125, " 1.00000000000001E+0015"},
      {123456789012344.48, " 1.23456789012344E+0014"},
      // The 16th digit is taken truncated: 2.421072493769444999856 must not become ...945.
      {2.421072493769445, " 2.42107249376944E+0000"},
      {0.3, " 3.00000000000000E-0001"},
      {99999999999999.99, " 1.00000000000000E+0014"},
  });
}

TEST(NumberToText, LimitsNotANumberAndInfinities) {
  expectTexts({
      {std::numeric_limits<double>::min(), " 2.22507385850720E-0308"},
      {std::bit_cast<double>(std::uint64_t{0x000FFFFFFFFFFFFF}), " 2.22507385850720E-0308"},
      {-std::numeric_limits<double>::denorm_min(), "-4.94065645841247E-0324"},
      {3 * std::numeric_limits<double>::denorm_min(), " 1.48219693752374E-0323"},
      {-std::numeric_limits<double>::max(), "-1.79769313486232E+0308"},
      {1e100, " 1.00000000000000E+0100"},
      {1e-5, " 1.00000000000000E-0005"},
      {1e-100, " 1.00000000000000E-0100"},
      {9.0071992547409920e15, " 9.00719925474099E+0015"},
      {quietNan, "                    Nan"},
      {-quietNan, "                    Nan"},
      {std::numeric_limits<double>::signaling_NaN(), "                    Nan"},
      {std::bit_cast<double>(std::uint64_t{0x7FF0000000000001}), "                    Nan"},
      {infinity, "                   +Inf"},
      {-infinity, "                   -Inf"},
  });
}

// Independent reference: the exact decimal digits of a double, by big-integer arithmetic in
// base 10^9, as a digit string and the power of ten of its first digit.
struct ExactDecimal {
  std::string digits;
  int leading;
};

ExactDecimal exactDecimal(double x) {
  const std::uint64_t bits = bitsOf(x) & ~(std::uint64_t{1} << 63);
  const int exponentField = static_cast<int>(bits >> 52);
  if (bits == 0) return {"0", 0};
  std::uint64_t significand = bits & ((std::uint64_t{1} << 52) - 1);
  int exponent2 = exponentField == 0 ? -1074 : exponentField - 1075;
  if (exponentField != 0) significand |= std::uint64_t{1} << 52;

  constexpr std::uint64_t base = 1'000'000'000;
  std::vector<std::uint64_t> limbs;  // least significant first
  for (std::uint64_t rest = significand; rest != 0; rest /= base) limbs.push_back(rest % base);
  const auto multiply = [&](std::uint64_t factor) {
    std::uint64_t carry = 0;
    for (std::uint64_t& limb : limbs) {
      const std::uint64_t product = limb * factor + carry;
      limb = product % base;
      carry = product / base;
    }
    for (; carry != 0; carry /= base) limbs.push_back(carry % base);
  };
  // For a negative e, significand * 2^e = significand * 5^-e / 10^-e.
  int power10 = 0;
  if (exponent2 >= 0) {
    for (; exponent2 >= 30; exponent2 -= 30) multiply(std::uint64_t{1} << 30);
    multiply(std::uint64_t{1} << exponent2);
  } else {
    power10 = exponent2;
    int fives = -exponent2;
    for (; fives >= 13; fives -= 13) multiply(1'220'703'125);  // 5^13
    std::uint64_t rest = 1;
    for (; fives > 0; --fives) rest *= 5;
    multiply(rest);
  }
  std::string digits = std::to_string(limbs.back());
  for (std::size_t i = limbs.size() - 1; i-- > 0;) {
    const std::string limb = std::to_string(limbs[i]);
    digits += std::string(9 - limb.size(), '0') + limb;
  }
  return {digits, power10 + static_cast<int>(digits.size()) - 1};
}

std::string layout(bool negative, const std::string& fifteenDigits, int exponent) {
  std::string e = std::to_string(exponent < 0 ? -exponent : exponent);
  return std::string(negative ? "-" : " ") + fifteenDigits[0] + "." + fifteenDigits.substr(1) +
         "E" + (exponent < 0 ? "-" : "+") + std::string(4 - e.size(), '0') + e;
}

// Ties away from zero, from the exact digits.
std::string referenceText(double x) {
  ExactDecimal exact = exactDecimal(x);
  exact.digits.resize(std::max<std::size_t>(exact.digits.size(), 16), '0');
  std::string kept = exact.digits.substr(0, 15);
  int exponent = exact.leading;
  if (exact.digits[15] >= '5') {
    int place = 14;
    while (place >= 0 && kept[place] == '9') kept[place--] = '0';
    if (place < 0) {
      kept[0] = '1';
      ++exponent;
    } else {
      ++kept[place];
    }
  }
  return layout(std::signbit(x), kept, exponent);
}

// Ties to even, from the standard library's correctly rounded 15 digits.
std::string tiesToEvenText(double x) {
  char buffer[64];
  const auto written = std::to_chars(buffer, buffer + sizeof buffer, std::fabs(x),
                                     std::chars_format::scientific, 14);
  const std::string s(buffer, written.ptr);
  return layout(std::signbit(x), s.substr(0, 1) + s.substr(2, 14), std::stoi(s.substr(17)));
}

bool isHalfway(double x) {
  const ExactDecimal exact = exactDecimal(x);
  const std::size_t end = exact.digits.find_last_not_of('0') + 1;
  return end == 16 && exact.digits[15] == '5';
}

TEST(NumberToText, AgreesWithTheExactReferenceOnRandomDoubles) {
  std::mt19937_64 random(314159);
  for (int round = 0; round < 30000; ++round) {
    std::uint64_t bits = random();
    if (((bits >> 52) & 0x7FF) == 0x7FF) continue;
    if (round % 5 == 0) bits &= 0x800FFFFFFFFFFFFF;  // subnormals
    const double x = std::bit_cast<double>(bits);
    const std::string expected = referenceText(x);
    ASSERT_EQ(textOf(x), expected) << std::hexfloat << x;
    // Off the exact halfway cases the two roundings agree, which checks the reference too.
    if (!isHalfway(x)) {
      ASSERT_EQ(expected, tiesToEvenText(x)) << std::hexfloat << x;
    }
  }
}

TEST(NumberToText, HalfwayCasesGoAwayFromZero) {
  // m * 2^-f with m * 5^f of exactly 16 digits, ending in 5: its exact expansion stops at the
  // 16th digit, a 5.
  std::mt19937_64 random(2718);
  for (int round = 0; round < 3000; ++round) {
    const int f = static_cast<int>(random() % 23);
    std::uint64_t power = 1;
    for (int i = 0; i < f; ++i) power *= 5;
    const std::uint64_t low = (1'000'000'000'000'000 + power - 1) / power;
    const std::uint64_t high = std::min<std::uint64_t>(9'999'999'999'999'999 / power,
                                                       (std::uint64_t{1} << 53) - 1);
    std::uint64_t m = low + random() % (high - low + 1);
    if (f == 0) m = m / 10 * 10 + 5;
    if (m % 2 == 0) m = m + 1 <= high ? m + 1 : m - 1;
    if (m < low || m > high || m * power % 10 != 5) continue;
    double x = std::ldexp(static_cast<double>(m), -f);
    if (random() % 2 == 0) x = -x;
    ASSERT_TRUE(isHalfway(x)) << std::hexfloat << x;

    const std::string expected = referenceText(x);
    ASSERT_EQ(textOf(x), expected) << std::hexfloat << x;
    // Up to 10^55 the fast path's power of ten is exact, so it settles these ties itself.
    const std::optional<modacq::NumberText> fast = numberToTextFast(x);
    ASSERT_TRUE(fast.has_value()) << std::hexfloat << x;
    ASSERT_EQ(shown(*fast), expected) << std::hexfloat << x;
    // Ties to even would go down from an even 15th digit, so there the texts must differ.
    const bool oddFifteenth = (exactDecimal(x).digits[14] - '0') % 2 == 1;
    EXPECT_EQ(expected == tiesToEvenText(x), oddFifteenth) << std::hexfloat << x;
  }
}

// The fast path against the exact expansion, value by value, on the kinds of values where a
// fault in it would show: every binary exponent, the neighbourhood of the halfway points of the
// 15-digit grid, subnormals, powers of two and of ten, integers and short decimals. The number of
// values the fast path left to the exact one is recorded as a property of each test.
class FastPathAgainstExactPath : public ::testing::Test {
 protected:
  ::testing::AssertionResult agrees(double x) {
    ++compared_;
    const modacq::NumberText exact = numberToTextExact(x);
    const modacq::NumberText text = numberToText(x);
    if (!sameText(text, exact)) return failure(x, "numberToText", text, exact);
    const std::optional<modacq::NumberText> fast = numberToTextFast(x);
    if (!fast) {
      ++leftToExactPath_;
      return ::testing::AssertionSuccess();
    }
    if (!sameText(*fast, exact)) return failure(x, "the fast path", *fast, exact);
    return ::testing::AssertionSuccess();
  }

  // The value and its neighbours one unit in the last place away, the finite ones.
  ::testing::AssertionResult agreesAround(double x) {
    for (const double y : {std::nextafter(x, -infinity), x, std::nextafter(x, infinity)}) {
      if (!std::isfinite(y)) continue;
      const ::testing::AssertionResult result = agrees(y);
      if (!result) return result;
    }
    return ::testing::AssertionSuccess();
  }

  void TearDown() override {
    RecordProperty("compared", std::to_string(compared_));
    RecordProperty("leftToExactPath", std::to_string(leftToExactPath_));
  }

  double randomSign(double x) { return random_() % 2 == 0 ? x : -x; }

  std::uint64_t randomFraction() { return random_() & ((std::uint64_t{1} << 52) - 1); }

  std::mt19937_64 random_{20241216};

 private:
  // All 24 bytes, the terminator included.
  static bool sameText(const modacq::NumberText& a, const modacq::NumberText& b) {
    return std::memcmp(a.chars, b.chars, sizeof a.chars) == 0;
  }

  static ::testing::AssertionResult failure(double x, const char* path,
                                            const modacq::NumberText& got,
                                            const modacq::NumberText& exact) {
    return ::testing::AssertionFailure() << path << " gives [" << shown(got) << "] for "
                                         << std::hexfloat << x << ", the exact expansion ["
                                         << shown(exact) << "]";
  }

  long compared_ = 0;
  long leftToExactPath_ = 0;
};

// The nearest double to a decimal text; nothing when it lies outside the doubles.
std::optional<double> nearestDouble(const std::string& text) {
  double x = 0;
  const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), x);
  if (error != std::errc{} || end != text.data() + text.size()) return std::nullopt;
  return x;
}

TEST_F(FastPathAgainstExactPath, RandomBitsOfEveryExponent) {
  for (std::uint64_t biasedExponent = 0; biasedExponent < 0x7FF; ++biasedExponent) {
    for (int round = 0; round < 400; ++round) {
      const double x = std::bit_cast<double>((biasedExponent << 52) | randomFraction());
      ASSERT_TRUE(agrees(randomSign(x)));
    }
  }
}

TEST_F(FastPathAgainstExactPath, NearHalfwayPointsOfTheDigitGrid) {
  // The doubles nearest to d.dddddddddddddd5 x 10^k, 15 random digits then a 5, and their
  // neighbours, for every power of ten the doubles reach.
  for (int power = -324; power <= 308; ++power) {
    for (int round = 0; round < 250; ++round) {
      std::string text = std::to_string(1 + random_() % 9) + ".";
      for (int place = 1; place < 15; ++place) text += static_cast<char>('0' + random_() % 10);
      text += "5e" + std::to_string(power);
      const std::optional<double> x = nearestDouble(text);
      if (!x || *x == 0.0) continue;
      ASSERT_TRUE(agreesAround(randomSign(*x))) << text;
    }
  }
}

TEST_F(FastPathAgainstExactPath, Subnormals) {
  for (std::uint64_t fraction = 1; fraction <= 100'000; ++fraction) {
    ASSERT_TRUE(agrees(std::bit_cast<double>(fraction)));
  }
  for (std::uint64_t below = 0; below < 1000; ++below) {  // the largest ones
    ASSERT_TRUE(agrees(std::bit_cast<double>((std::uint64_t{1} << 52) - 1 - below)));
  }
  for (int round = 0; round < 200'000; ++round) {
    ASSERT_TRUE(agrees(randomSign(std::bit_cast<double>(randomFraction()))));
  }
  // Every width of the fraction, each of which scales by its own power of ten.
  for (int width = 1; width <= 52; ++width) {
    const std::uint64_t top = std::uint64_t{1} << (width - 1);
    for (int round = 0; round < 2000; ++round) {
      ASSERT_TRUE(agrees(std::bit_cast<double>(top | (randomFraction() & (top - 1)))));
    }
  }
}

TEST_F(FastPathAgainstExactPath, PowersOfTwoAndOfTen) {
  std::vector<double> powers;
  for (int exponent = -1074; exponent <= 1023; ++exponent) {
    powers.push_back(std::ldexp(1.0, exponent));
  }
  for (int exponent = -323; exponent <= 308; ++exponent) {
    powers.push_back(*nearestDouble("1e" + std::to_string(exponent)));
  }
  underEachRoundingMode([&] {
    for (const double x : powers) {
      ASSERT_TRUE(agreesAround(x));
      ASSERT_TRUE(agreesAround(-x));
    }
  });
}

TEST_F(FastPathAgainstExactPath, IntegersAndShortDecimals) {
  for (int n = 0; n <= 200'000; ++n) ASSERT_TRUE(agrees(n));
  // Around the powers of ten where y changes from 16 to 17 integer digits, and around 2^53.
  for (const double centre : {1e15, 1e16, 1e17, 9007199254740992.0}) {
    for (int step = -2000; step <= 2000; ++step) {
      ASSERT_TRUE(agrees(centre + step));
    }
  }
  for (int round = 0; round < 200'000; ++round) {
    const auto integer = static_cast<double>(random_() >> (11 + random_() % 53));
    ASSERT_TRUE(agrees(randomSign(integer)));
  }
  // Numbers as a person types them: up to nine digits with the point anywhere.
  for (int round = 0; round < 200'000; ++round) {
    std::string digits = std::to_string(random_() % 1'000'000'000);
    const std::size_t point = random_() % (digits.size() + 1);
    digits.insert(point, ".");
    if (digits == ".") continue;
    ASSERT_TRUE(agrees(randomSign(*nearestDouble(digits)))) << digits;
  }
}

}  // namespace
