// Conversions of the double-typed and text-typed entries.
#pragma once

#include <bit>
#include <cstdint>

namespace modacq {

constexpr int numberTextLength = 23;

struct NumberText {
  char chars[numberTextLength + 1];  // NUL-terminated
};

// Nearest integer, ties to even, as a signed 64-bit integer; the low 32 bits of it. A NaN, an
// infinity or a value whose nearest integer lies outside the signed 64-bit range gives
// INT32_MIN, an index that no operation accepts.
int32_t doubleToIntegerAnyRange(double x);

// The same, from the double's bits, with the common case inline and on 32-bit words: from 0.5 to below 2^31 in
// magnitude, the integer is the significand's bits above the point, and its rounding a
// comparison of the bits below it with a half.
inline int32_t doubleBitsToInteger(uint64_t bits) {
  const uint32_t high = static_cast<uint32_t>(bits >> 32);
  const uint32_t low = static_cast<uint32_t>(bits);
  const uint32_t biasedExponent = (high >> 20) & 0x7FF;
  if (biasedExponent - 1022u > 30u) return doubleToIntegerAnyRange(std::bit_cast<double>(bits));
  const uint32_t top = (high & 0xFFFFF) | 0x100000;  // the significand's 21 high bits
  uint32_t magnitude;
  bool aboveHalf, half;
  if (biasedExponent <= 1043) {
    // The point lies 0 to 21 bits from the end of `top`; all of `low` is below it.
    const uint32_t shift = 1043 - biasedExponent;
    magnitude = top >> shift;
    if (shift == 0) {
      aboveHalf = low > 0x80000000u;
      half = low == 0x80000000u;
    } else {
      const uint32_t rest = top & ((1u << shift) - 1);
      const uint32_t halfOfTop = 1u << (shift - 1);
      aboveHalf = rest > halfOfTop || (rest == halfOfTop && low != 0);
      half = rest == halfOfTop && low == 0;
    }
  } else {
    // The point lies 1 to 10 bits into `low`.
    const uint32_t shift = biasedExponent - 1043;
    magnitude = (top << shift) | (low >> (32 - shift));
    const uint32_t rest = low & ((1u << (32 - shift)) - 1);
    const uint32_t halfOfLow = 1u << (31 - shift);
    aboveHalf = rest > halfOfLow;
    half = rest == halfOfLow;
  }
  if (aboveHalf || (half && (magnitude & 1) != 0)) ++magnitude;
  return static_cast<int32_t>((high >> 31) != 0 ? 0u - magnitude : magnitude);
}
inline int32_t doubleToInteger(double x) { return doubleBitsToInteger(std::bit_cast<uint64_t>(x)); }

// The value that parseDecimal gives for the text up to its NUL, whether or not the reading
// failed; a null address reads as the empty text.
double textToNumber(const char* text);

// Always 23 characters: sign, 15 significant digits, "E", signed four-digit exponent.
NumberText numberToText(double x);

}  // namespace modacq
