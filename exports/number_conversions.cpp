// Conversions of the double-typed and text-typed entries. They work on the bits of the double
// and on integers only, so the caller's rounding mode and x87 precision setting do not matter.
#include "exports/number_conversions.h"

#include <bit>
#include <charconv>
#include <cstring>
#include <limits>
#include <string_view>
#include <system_error>

#include "acquisition/parse_decimal.h"

namespace modacq {
namespace {

constexpr std::uint64_t signBit = std::uint64_t{1} << 63;
constexpr std::uint64_t fractionMask = (std::uint64_t{1} << 52) - 1;
constexpr int exponentAllOnes = 0x7FF;

}  // namespace

int32_t doubleToIntegerAnyRange(double x) {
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

NumberText numberToText(double x) {
  NumberText text{};
  const std::uint64_t bits = std::bit_cast<std::uint64_t>(x);
  const bool negative = (bits & signBit) != 0;
  const int biasedExponent = static_cast<int>((bits >> 52) & exponentAllOnes);

  if (biasedExponent == exponentAllOnes) {
    const std::string_view word = (bits & fractionMask) != 0 ? "Nan" : negative ? "-Inf" : "+Inf";
    std::memset(text.chars, ' ', numberTextLength);
    std::memcpy(text.chars + numberTextLength - word.size(), word.data(), word.size());
    text.chars[numberTextLength] = '\0';
    return text;
  }

  char digits[15];
  int exponent = 0;
  if ((bits & ~signBit) == 0) {
    std::memset(digits, '0', sizeof digits);
  } else {
    // A double's exact decimal expansion has at most 767 significant digits, so with 766 after
    // the point to_chars writes it whole, with nothing rounded: "d.ddd...e+xx". Its first 16
    // digits are then the truncated ones, and the 16th alone decides the 15th: the part beyond
    // the 15th is at least a half exactly when that digit is 5 or more, and halfway goes up.
    constexpr int exactPrecision = 766;
    char expansion[exactPrecision + 16];
    const double magnitude = std::bit_cast<double>(bits & ~signBit);
    const std::to_chars_result written = std::to_chars(
        expansion, expansion + sizeof expansion, magnitude, std::chars_format::scientific,
        exactPrecision);
    digits[0] = expansion[0];
    std::memcpy(digits + 1, expansion + 2, 14);
    const char sixteenth = expansion[16];

    const char* exponentText = expansion + 2 + exactPrecision + 1;  // past "e"
    const bool exponentNegative = *exponentText == '-';
    std::from_chars(exponentText + 1, written.ptr, exponent);
    if (exponentNegative) exponent = -exponent;

    if (sixteenth >= '5') {
      int place = 14;
      while (place >= 0 && digits[place] == '9') digits[place--] = '0';
      if (place >= 0) {
        ++digits[place];
      } else {
        digits[0] = '1';  // 9.99...9 carried to 10
        ++exponent;
      }
    }
  }

  char* out = text.chars;
  *out++ = negative ? '-' : ' ';
  *out++ = digits[0];
  *out++ = '.';
  std::memcpy(out, digits + 1, 14);
  out += 14;
  *out++ = 'E';
  *out++ = exponent < 0 ? '-' : '+';
  int exponentMagnitude = exponent < 0 ? -exponent : exponent;
  for (int place = 3; place >= 0; --place) {
    out[place] = static_cast<char>('0' + exponentMagnitude % 10);
    exponentMagnitude /= 10;
  }
  text.chars[numberTextLength] = '\0';
  return text;
}

}  // namespace modacq
