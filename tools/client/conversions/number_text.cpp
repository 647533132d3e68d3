/*
 * Writes a double so that it reads back unchanged: NaN and the infinities as words, zero and
 * magnitudes from 1e-4 to below 1e15 in plain decimals, and other values in exponent form, e.g.
 * 0.25 gives "0.25" and 1e20 gives "1e+20".
 */
#include "tools/client/conversions/number_text.h"

#include <charconv>
#include <cmath>

namespace modacq_client {

std::string exactNumberText(double value) {
  if (std::isnan(value)) return "NaN";
  if (std::isinf(value)) return value > 0 ? "+Inf" : "-Inf";
  const double magnitude = std::fabs(value);
  const bool plain = magnitude == 0.0 || (magnitude >= 1e-4 && magnitude < 1e15);
  char buffer[400];  // room for the longest plain form, 5e-324 written out
  const auto result =
      plain ? std::to_chars(buffer, buffer + sizeof buffer, value, std::chars_format::fixed)
            : std::to_chars(buffer, buffer + sizeof buffer, value);
  return std::string(buffer, result.ptr);
}

}  // namespace modacq_client
