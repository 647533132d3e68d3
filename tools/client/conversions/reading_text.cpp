/*
 * Formats doubles for display and parses typed numbers. readingText rounds a reading to the
 * decimals decimalsForGain gives, capped at 17 significant digits through leadingExponent. It
 * formats the result with std::to_chars, drops a sign left on a zero and puts in the language's
 * separator. Values it cannot round fall back to exactText. typedNumber goes the other way and
 * reads text typed with a point or a comma.
 */
#include "tools/client/conversions/reading_text.h"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <cstdlib>
#include <string>

#include "tools/client/conversions/number_text.h"

namespace modacq_client {

namespace {

// The power of ten of the value's first significant digit once rounded to 17 digits.
int leadingExponent(double value) {
  // Precision 16 in scientific form prints 17 significant digits, so the exponent read is the one
  // after rounding: 123.4 gives "1.2340000000000000e+02", so 2.
  char buffer[64];
  const auto r = std::to_chars(buffer, buffer + sizeof buffer, value, std::chars_format::scientific, 16);
  const std::string_view text(buffer, static_cast<std::size_t>(r.ptr - buffer));
  return std::atoi(std::string(text.substr(text.find('e') + 1)).c_str());
}

}  // namespace

std::wstring widened(std::string_view ascii) { return std::wstring(ascii.begin(), ascii.end()); }

std::wstring withDecimalSeparator(std::wstring text, Language language) {
  for (wchar_t& c : text) {
    if (c == L'.') c = decimalSeparator(language);
  }
  return text;
}

std::wstring numberText(double value) { return widened(exactNumberText(value)); }

wchar_t decimalSeparator(Language language) {
  return language == Language::French ? L',' : L'.';
}

std::wstring exactText(double value, Language language) {
  return withDecimalSeparator(numberText(value), language);
}

int decimalsForGain(double gain) {
  const double worth = std::fabs(gain);
  if (!(worth > 0) || !std::isfinite(worth)) return -1;
  // A gain that is a power of ten up to its last bit (0.001 computed as 0.000999...) takes the
  // decimals of that power.
  const double tolerance = 1 + 1e-9;
  // The first power of ten not above |gain| wins: for 0.0002, the powers 1, 0.1, 0.01 and 0.001
  // are all larger, 0.0001 is not, so 4.
  int decimals = 0;
  while (decimals < 400 && std::pow(10.0, -decimals) > worth * tolerance) ++decimals;
  return decimals;
}

std::wstring readingText(double value, double gain, Language language) {
  int decimals = decimalsForGain(gain);
  if (decimals < 0 || !std::isfinite(value) || std::fabs(value) >= 1e15) {
    return exactText(value, language);
  }
  constexpr int doubleDigits = 17;
  // A nonzero value keeps at most the decimals that stay within 17 significant digits: 123.456789
  // has exponent 2, so at most 14. With a gain of 0.0001 the 4 decimals stand, and it shows
  // "123.4568".
  const int most = value == 0 ? doubleDigits : std::max(0, doubleDigits - 1 - leadingExponent(value));
  decimals = std::min(decimals, most);
  char buffer[400];
  const auto r = std::to_chars(buffer, buffer + sizeof buffer, value, std::chars_format::fixed,
                               decimals);
  std::string text(buffer, static_cast<std::size_t>(r.ptr - buffer));
  // -0.0004 shown with three decimals, or a negative zero, is a zero.
  if (text.front() == '-' && text.find_first_not_of("-0.") == std::string::npos) text.erase(0, 1);
  return withDecimalSeparator(widened(text), language);
}

bool typedNumber(std::wstring_view typed, double& value) {
  auto blank = [](wchar_t c) { return c == L' ' || c == L'\t' || c == 0xA0; };
  while (!typed.empty() && blank(typed.front())) typed.remove_prefix(1);
  while (!typed.empty() && blank(typed.back())) typed.remove_suffix(1);
  if (typed.empty() || typed.size() > 100) return false;
  std::string ascii;
  for (wchar_t c : typed) {
    // The comma becomes a point before the ASCII test, so " -2,5 " reads as -2.5; any character
    // beyond ASCII refuses the whole text.
    if (c == L',') c = L'.';
    if (c > 0x7F) return false;
    ascii += static_cast<char>(c);
  }
  if (ascii.front() == '+') ascii.erase(0, 1);  // from_chars takes no plus sign
  double parsed = 0;
  const auto r = std::from_chars(ascii.data(), ascii.data() + ascii.size(), parsed);
  // The whole text must be one finite number: "2.5V" stops early, and "inf" parses but is refused.
  // On any refusal `value` keeps what it held.
  if (r.ec != std::errc() || r.ptr != ascii.data() + ascii.size() || !std::isfinite(parsed)) {
    return false;
  }
  value = parsed;
  return true;
}

}  // namespace modacq_client
