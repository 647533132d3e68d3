// Conversions of the double-typed and text-typed entries. They work on the bits of the double
// and on integers only, so the caller's rounding mode and x87 precision setting do not matter.
#include "driver/exports/number_conversions.h"

#include <array>
#include <bit>
#include <charconv>
#include <cstring>
#include <limits>
#include <optional>
#include <string_view>
#include <system_error>

#include "driver/acquisition/calibration/parse_decimal.h"

namespace modacq {
namespace {

constexpr std::uint64_t signBit = std::uint64_t{1} << 63;
constexpr std::uint64_t fractionMask = (std::uint64_t{1} << 52) - 1;
constexpr int exponentAllOnes = 0x7FF;
constexpr std::uint64_t hiddenBit = std::uint64_t{1} << 52;

constexpr std::uint64_t tenTo8 = 100'000'000;
constexpr std::uint64_t tenTo14 = 100'000'000'000'000;
constexpr std::uint64_t tenTo15 = 10 * tenTo14;
constexpr std::uint64_t tenTo16 = 10 * tenTo15;
constexpr std::uint64_t tenTo17 = 10 * tenTo16;

// A finite magnitude rounded to 15 significant digits: digits x 10^(exponent - 14), the digits
// from 10^14 to 10^15 - 1; zero is 0 with exponent 0.
struct RoundedDecimal {
  std::uint64_t digits;
  int exponent;
};

// The 15 digits one up; 999999999999999 carries to 1.00000000000000 one power of ten higher.
RoundedDecimal roundedUp(RoundedDecimal truncated) {
  if (++truncated.digits == tenTo15) return {tenTo14, truncated.exponent + 1};
  return truncated;
}

// ---- The exact path ----

// The rounding read off the whole exact decimal expansion of a positive finite magnitude.
RoundedDecimal exactRounding(std::uint64_t magnitudeBits) {
  // A double's exact decimal expansion has at most 767 significant digits, so with 766 after
  // the point to_chars writes it whole, with nothing rounded: "d.ddd...e+xx". Its first 16
  // digits are then the truncated ones, and the 16th alone decides the 15th: the part beyond
  // the 15th is at least a half exactly when that digit is 5 or more, and halfway goes up.
  constexpr int exactPrecision = 766;
  char expansion[exactPrecision + 16];
  const std::to_chars_result written = std::to_chars(
      expansion, expansion + sizeof expansion, std::bit_cast<double>(magnitudeBits),
      std::chars_format::scientific, exactPrecision);

  char fifteen[15];
  fifteen[0] = expansion[0];
  std::memcpy(fifteen + 1, expansion + 2, 14);
  RoundedDecimal truncated{0, 0};
  std::from_chars(fifteen, fifteen + sizeof fifteen, truncated.digits);

  const char* exponentText = expansion + 2 + exactPrecision + 1;  // past "e"
  std::from_chars(exponentText + 1, written.ptr, truncated.exponent);
  if (*exponentText == '-') truncated.exponent = -truncated.exponent;

  const char sixteenth = expansion[16];
  return sixteenth >= '5' ? roundedUp(truncated) : truncated;
}

// ---- The fast path ----
//
// The magnitude is m x 2^e with m from 2^63 to 2^64 - 1. With k chosen so that y = m x 2^e x 10^k
// lies from 10^15 to 10^17, the 15 digits are y's integer part less its last one or two digits,
// rounded by what those digits and y's fraction make. y is worked out from below with 10^k to
// 128 bits, accurate enough that it only fails to settle the rounding when it falls a hair below
// a halfway point; then the exact path decides.

// floor(log10(2^b)) for |b| up to 1650: 78913 / 2^18 lies just below log10(2), close enough
// that the floor is the same; log10(2^b) is never an integer for b other than 0. Were it ever one
// off, y would leave its range and the exact path would decide.
constexpr int floorLog10OfPowerOfTwo(int b) {
  return b >= 0 ? (b * 78913) >> 18 : -(((-b) * 78913) >> 18) - 1;
}

constexpr int smallestFloorLog2 = -1074;  // the smallest subnormal
constexpr int largestFloorLog2 = 1023;    // the largest double
constexpr int smallestPower = 15 - floorLog10OfPowerOfTwo(largestFloorLog2);
constexpr int largestPower = 15 - floorLog10OfPowerOfTwo(smallestFloorLog2);

// 10^k from below to 128 bits: 10^k = (significand + d) x 2^binaryExponent with 0 <= d < 2 and
// the significand from 2^127 to 2^128 - 1, least significant limb first. d is 0 where 5^k fits
// in 128 bits (k from 0 to 55).
struct PowerOfTen {
  std::uint32_t significand[4];
  int binaryExponent;
};

// The table is built at compile time in 288 bits, normalised and truncated after each step, so
// each step loses less than 2^-286 of the value and 10^k less than 2^-277 over all steps, far
// inside the 128 bits kept. Powers up to 10^124 stay exact in it.
constexpr int workingLimbs = 9;

struct WorkingPower {
  std::uint32_t limbs[workingLimbs + 1];  // one limb of headroom above the 288 bits
  int binaryExponent;
};

constexpr void shiftRight(WorkingPower& power, int count) {
  if (count == 0) return;
  for (int i = 0; i < workingLimbs; ++i) {
    power.limbs[i] = (power.limbs[i] >> count) | (power.limbs[i + 1] << (32 - count));
  }
  power.limbs[workingLimbs] >>= count;
  power.binaryExponent += count;
}

// Brings the top bit back to bit 287; the bits shifted out are dropped.
constexpr void normalise(WorkingPower& power) {
  shiftRight(power, std::bit_width(power.limbs[workingLimbs]));
}

constexpr void multiplyByTen(WorkingPower& power) {
  std::uint64_t carry = 0;
  for (int i = 0; i < workingLimbs; ++i) {
    const std::uint64_t product = std::uint64_t{power.limbs[i]} * 10 + carry;
    power.limbs[i] = static_cast<std::uint32_t>(product);
    carry = product >> 32;
  }
  power.limbs[workingLimbs] = static_cast<std::uint32_t>(carry);
  normalise(power);
}

// Value / 10 = (limbs x 16 / 10) x 2^(binaryExponent - 4), the quotient truncated.
constexpr void divideByTen(WorkingPower& power) {
  power.limbs[workingLimbs] = power.limbs[workingLimbs - 1] >> 28;
  for (int i = workingLimbs - 1; i > 0; --i) {
    power.limbs[i] = (power.limbs[i] << 4) | (power.limbs[i - 1] >> 28);
  }
  power.limbs[0] <<= 4;
  power.binaryExponent -= 4;
  std::uint64_t remainder = 0;
  for (int i = workingLimbs; i >= 0; --i) {
    const std::uint64_t part = (remainder << 32) | power.limbs[i];
    power.limbs[i] = static_cast<std::uint32_t>(part / 10);
    remainder = part % 10;
  }
  normalise(power);
}

constexpr PowerOfTen keptBits(const WorkingPower& power) {
  constexpr int dropped = workingLimbs - 4;
  return {{power.limbs[dropped], power.limbs[dropped + 1], power.limbs[dropped + 2],
           power.limbs[dropped + 3]},
          power.binaryExponent + 32 * dropped};
}

using PowersOfTen = std::array<PowerOfTen, largestPower - smallestPower + 1>;

constexpr PowersOfTen makePowersOfTen() {
  PowersOfTen table{};
  const WorkingPower one{{0, 0, 0, 0, 0, 0, 0, 0, std::uint32_t{1} << 31, 0},
                         -(32 * workingLimbs - 1)};
  WorkingPower power = one;
  for (int k = 0; k <= largestPower; ++k) {
    table[k - smallestPower] = keptBits(power);
    multiplyByTen(power);
  }
  power = one;
  for (int k = -1; k >= smallestPower; --k) {
    divideByTen(power);
    table[k - smallestPower] = keptBits(power);
  }
  return table;
}

constexpr PowersOfTen powersOfTen = makePowersOfTen();

static_assert(powersOfTen[1 - smallestPower].significand[3] == 0xA0000000 &&
              powersOfTen[1 - smallestPower].binaryExponent == 3 - 127);
static_assert(powersOfTen[-1 - smallestPower].significand[0] == 0xCCCCCCCC &&
              powersOfTen[-1 - smallestPower].significand[3] == 0xCCCCCCCC &&
              powersOfTen[-1 - smallestPower].binaryExponent == -4 - 127);

// 10^j and 10^-j, built apart by multiplying and by dividing, must multiply to 1 less at most
// 2^-125 (each falls short by less than 2^-126); a table that lost precision would not.
constexpr bool powersOfTenAreReciprocal() {
  for (int j = 1; j <= -smallestPower; ++j) {
    const PowerOfTen& up = powersOfTen[j - smallestPower];
    const PowerOfTen& down = powersOfTen[-j - smallestPower];
    std::uint32_t product[9] = {};
    for (int a = 0; a < 4; ++a) {
      std::uint64_t carry = 0;
      for (int b = 0; b < 4; ++b) {
        const std::uint64_t sum =
            std::uint64_t{up.significand[a]} * down.significand[b] + product[a + b] + carry;
        product[a + b] = static_cast<std::uint32_t>(sum);
        carry = sum >> 32;
      }
      product[a + 4] = static_cast<std::uint32_t>(carry);
    }
    // one = 2^-(sum of the exponents), 255 or 256; shortfall = one - product, at most one x 2^-125.
    const int oneBit = -(up.binaryExponent + down.binaryExponent);
    if (oneBit != 255 && oneBit != 256) return false;
    std::uint32_t shortfall[9] = {};
    shortfall[oneBit / 32] = std::uint32_t{1} << (oneBit % 32);
    std::uint64_t borrow = 0;
    for (int i = 0; i < 9; ++i) {
      const std::uint64_t difference = std::uint64_t{shortfall[i]} - product[i] - borrow;
      shortfall[i] = static_cast<std::uint32_t>(difference);
      borrow = difference >> 63;
    }
    if (borrow != 0) return false;  // the product exceeds one
    const int limitBit = oneBit - 125;
    for (int i = 8; i > limitBit / 32; --i) {
      if (shortfall[i] != 0) return false;
    }
    if (shortfall[limitBit / 32] >= (std::uint32_t{1} << (limitBit % 32))) return false;
  }
  return true;
}
static_assert(powersOfTenAreReciprocal());

// Where y's point lies in the 192-bit product of m and the significand of 10^k, counted from
// bit 128: y = product x 2^(e + binaryExponent of 10^k), with e = floorLog2 - 63.
constexpr int pointAboveBit128(int floorLog2) {
  const int k = 15 - floorLog10OfPowerOfTwo(floorLog2);
  return -(floorLog2 - 63 + powersOfTen[k - smallestPower].binaryExponent) - 128;
}

// The product has 191 or 192 bits and y's integer part at most 57, so the point lies within the
// top 128 bits and 64 bits of fraction lie below it there, for every magnitude a double has.
constexpr bool pointWithinTheTopBitsForEveryMagnitude() {
  for (int floorLog2 = smallestFloorLog2; floorLog2 <= largestFloorLog2; ++floorLog2) {
    const int shift = pointAboveBit128(floorLog2);
    if (shift < 1 || shift > 63) return false;
  }
  return true;
}
static_assert(pointWithinTheTopBitsForEveryMagnitude());

// y from below, as its integer part and the first 64 bits of its fraction. The true y lies
// less than 2 x 2^-64 above: the power's shortfall of under 2 units times m x 2^e x 2^binary
// exponent, which is below 2^57 / 2^127, plus the fraction bits not kept.
struct ScaledValue {
  std::uint64_t integer;
  std::uint64_t fraction;
};

ScaledValue scaledFromBelow(std::uint64_t m, const PowerOfTen& power, int pointShift) {
  const std::uint32_t mLimbs[2] = {static_cast<std::uint32_t>(m),
                                   static_cast<std::uint32_t>(m >> 32)};
  std::uint32_t product[6] = {};
  for (int i = 0; i < 2; ++i) {
    std::uint64_t carry = 0;
    for (int j = 0; j < 4; ++j) {
      const std::uint64_t sum =
          std::uint64_t{mLimbs[i]} * power.significand[j] + product[i + j] + carry;
      product[i + j] = static_cast<std::uint32_t>(sum);
      carry = sum >> 32;
    }
    product[i + 4] = static_cast<std::uint32_t>(carry);
  }
  const std::uint64_t high = (std::uint64_t{product[5]} << 32) | product[4];
  const std::uint64_t low = (std::uint64_t{product[3]} << 32) | product[2];
  return {high >> pointShift, (low >> pointShift) | (high << (64 - pointShift))};
}

// The 15-digit rounding, or nothing when y lies too close below a halfway point to tell.
std::optional<RoundedDecimal> fastRounding(std::uint64_t magnitudeBits) {
  const int biasedExponent = static_cast<int>(magnitudeBits >> 52);
  std::uint64_t significand = magnitudeBits & fractionMask;
  int floorLog2 = -1074;  // of the unit in the last place, for now
  if (biasedExponent != 0) {
    significand |= hiddenBit;
    floorLog2 = biasedExponent - 1075;
  }
  const int leadingZeros = std::countl_zero(significand);
  const std::uint64_t m = significand << leadingZeros;
  floorLog2 += 63 - leadingZeros;  // the magnitude is m x 2^(floorLog2 - 63)

  // The magnitude's decimal exponent is this estimate or one more, so y lies from 10^15 to 10^17.
  const int k = 15 - floorLog10OfPowerOfTwo(floorLog2);
  const ScaledValue y =
      scaledFromBelow(m, powersOfTen[k - smallestPower], pointAboveBit128(floorLog2));
  constexpr std::uint64_t fractionAllOnes = ~std::uint64_t{0};

  if (y.integer < tenTo15) {
    // y of 10^15 or a hair above, taken from below: 1.00000000000000 either way.
    if (y.integer == tenTo15 - 1 && y.fraction == fractionAllOnes) {
      return RoundedDecimal{tenTo14, 15 - k};
    }
    return std::nullopt;
  }
  if (y.integer >= tenTo17) return std::nullopt;  // out of the estimate's reach

  const bool seventeenDigits = y.integer >= tenTo16;
  const std::uint64_t dropped = seventeenDigits ? 100 : 10;
  const RoundedDecimal truncated{y.integer / dropped, (seventeenDigits ? 16 : 15) - k};
  const std::uint64_t rest = y.integer - truncated.digits * dropped;
  // With a fraction short of all ones the true y has the same integer part, and then its last
  // digits alone decide. At all ones it may be the next integer: only a halfway point there
  // changes the rounding.
  if (y.fraction == fractionAllOnes && rest == dropped / 2 - 1) return std::nullopt;
  return rest >= dropped / 2 ? roundedUp(truncated) : truncated;
}

// ---- The text ----

void writeDigits(std::uint32_t value, char* out, int count) {
  for (int place = count - 1; place >= 0; --place) {
    out[place] = static_cast<char>('0' + value % 10);
    value /= 10;
  }
}

NumberText layoutText(bool negative, RoundedDecimal rounded) {
  char digits[15];
  const std::uint64_t leading = rounded.digits / tenTo8;
  writeDigits(static_cast<std::uint32_t>(leading), digits, 7);
  writeDigits(static_cast<std::uint32_t>(rounded.digits - leading * tenTo8), digits + 7, 8);

  NumberText text{};
  char* out = text.chars;
  *out++ = negative ? '-' : ' ';
  *out++ = digits[0];
  *out++ = '.';
  std::memcpy(out, digits + 1, 14);
  out += 14;
  *out++ = 'E';
  *out++ = rounded.exponent < 0 ? '-' : '+';
  const int exponentMagnitude = rounded.exponent < 0 ? -rounded.exponent : rounded.exponent;
  writeDigits(static_cast<std::uint32_t>(exponentMagnitude), out, 4);
  text.chars[numberTextLength] = '\0';
  return text;
}

// The text of a value that needs no rounding: not a number, an infinity or a zero.
std::optional<NumberText> textWithoutRounding(std::uint64_t bits) {
  const bool negative = (bits & signBit) != 0;
  if (((bits >> 52) & exponentAllOnes) == exponentAllOnes) {
    const std::string_view word = (bits & fractionMask) != 0 ? "Nan" : negative ? "-Inf" : "+Inf";
    NumberText text{};
    std::memset(text.chars, ' ', numberTextLength);
    std::memcpy(text.chars + numberTextLength - word.size(), word.data(), word.size());
    text.chars[numberTextLength] = '\0';
    return text;
  }
  if ((bits & ~signBit) == 0) return layoutText(negative, {0, 0});
  return std::nullopt;
}

}  // namespace

int32_t doubleToInteger(double x) {
  constexpr int32_t unusable = std::numeric_limits<int32_t>::min();
  const std::uint64_t bits = std::bit_cast<std::uint64_t>(x);
  const bool negative = (bits & signBit) != 0;
  const int biasedExponent = static_cast<int>((bits >> 52) & exponentAllOnes);
  if (biasedExponent == exponentAllOnes) return unusable;  // NaN or infinity
  if (biasedExponent == 0) return 0;                       // zero or below 2^-1022

  // |x| = significand * 2^shift exactly.
  const std::uint64_t significand = (bits & fractionMask) | (std::uint64_t{1} << 52);
  const int shift = biasedExponent - 1075;
  std::uint64_t magnitude = 0;
  if (shift >= 11) {
    // 2^63 and beyond: only -2^63 itself is a signed 64-bit integer.
    if (!(negative && shift == 11 && significand == (std::uint64_t{1} << 52))) return unusable;
    magnitude = signBit;
  } else if (shift >= 0) {
    magnitude = significand << shift;
  } else if (shift >= -53) {
    const int dropped = -shift;
    const std::uint64_t remainder = significand & ((std::uint64_t{1} << dropped) - 1);
    const std::uint64_t half = std::uint64_t{1} << (dropped - 1);
    magnitude = significand >> dropped;
    if (remainder > half || (remainder == half && (magnitude & 1) != 0)) ++magnitude;
  }  // else |x| < 1/2, which rounds to 0

  // Two's complement of the 64-bit integer, then its low 32 bits read as signed.
  const std::uint64_t integer = negative ? 0 - magnitude : magnitude;
  return static_cast<int32_t>(static_cast<std::uint32_t>(integer));
}

double textToNumber(const char* text) {
  return parseDecimal(text == nullptr ? std::string_view{} : std::string_view{text}).value;
}

std::optional<NumberText> numberToTextFast(double x) {
  const std::uint64_t bits = std::bit_cast<std::uint64_t>(x);
  if (const std::optional<NumberText> text = textWithoutRounding(bits)) return text;
  const std::optional<RoundedDecimal> rounded = fastRounding(bits & ~signBit);
  if (!rounded) return std::nullopt;
  return layoutText((bits & signBit) != 0, *rounded);
}

NumberText numberToTextExact(double x) {
  const std::uint64_t bits = std::bit_cast<std::uint64_t>(x);
  if (const std::optional<NumberText> text = textWithoutRounding(bits)) return *text;
  return layoutText((bits & signBit) != 0, exactRounding(bits & ~signBit));
}

NumberText numberToText(double x) {
  const std::uint64_t bits = std::bit_cast<std::uint64_t>(x);
  if (const std::optional<NumberText> text = textWithoutRounding(bits)) return *text;
  const std::uint64_t magnitudeBits = bits & ~signBit;
  const std::optional<RoundedDecimal> rounded = fastRounding(magnitudeBits);
  return layoutText((bits & signBit) != 0, rounded ? *rounded : exactRounding(magnitudeBits));
}

}  // namespace modacq
