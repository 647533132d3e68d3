// Conversions of the double-typed and text-typed entries.
#pragma once

#include <cstdint>
#include <optional>

namespace modacq {

constexpr int numberTextLength = 23;

struct NumberText {
  char chars[numberTextLength + 1];  // NUL-terminated
};

// Nearest integer, ties to even, as a signed 64-bit integer; the low 32 bits of it. A NaN, an
// infinity or a value whose nearest integer lies outside the signed 64-bit range gives
// INT32_MIN, an index that no operation accepts.
// Exact, from the double's bits, so that the host's rounding mode plays no part. Entries take
// the common case with one FISTP under the floating-point guard and leave the rest to this.
int32_t doubleToInteger(double x);

// The value that parseDecimal gives for the text up to its NUL, whether or not the reading
// failed; a null address reads as the empty text.
double textToNumber(const char* text);

// Always 23 characters: sign, 15 significant digits, "E", signed four-digit exponent.
NumberText numberToText(double x);

// The two ways numberToText can work, callable on their own so that they can be compared: the
// text from the double's whole exact decimal expansion, always right but slow; and the fast
// path, which gives nothing when it cannot settle the fifteenth digit (numberToText then takes
// the exact one).
NumberText numberToTextExact(double x);
std::optional<NumberText> numberToTextFast(double x);

}  // namespace modacq
