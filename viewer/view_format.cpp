#include "viewer/view_format.h"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <cstdint>
#include <cstdlib>

#include "viewer/plot_scale.h"

namespace modacq_view {

namespace {

// Bytes 0x80 to 0x9F of Windows-1252; 0 where the code page has no character (the byte then
// stands for the control character of the same number).
constexpr char16_t high1252[32] = {
    0x20AC, 0, 0x201A, 0x0192, 0x201E, 0x2026, 0x2020, 0x2021, 0x02C6, 0x2030, 0x0160,
    0x2039, 0x0152, 0, 0x017D, 0, 0, 0x2018, 0x2019, 0x201C, 0x201D, 0x2022,
    0x2013, 0x2014, 0x02DC, 0x2122, 0x0161, 0x203A, 0x0153, 0, 0x017E, 0x0178};

std::wstring widened(std::string_view ascii) { return std::wstring(ascii.begin(), ascii.end()); }

std::wstring withSeparator(std::wstring text, modacq_client::Language language) {
  for (wchar_t& c : text) {
    if (c == L'.') c = decimalSeparator(language);
  }
  return text;
}

// The power of ten of the value's first significant digit once rounded to 17 digits.
int leadingExponent(double value) {
  char buffer[64];
  const auto r = std::to_chars(buffer, buffer + sizeof buffer, value, std::chars_format::scientific, 16);
  const std::string_view text(buffer, static_cast<std::size_t>(r.ptr - buffer));
  return std::atoi(std::string(text.substr(text.find('e') + 1)).c_str());
}

}  // namespace

std::wstring numberText(double value) {
  if (std::isnan(value)) return L"NaN";
  if (std::isinf(value)) return value > 0 ? L"+Inf" : L"-Inf";
  const double magnitude = std::fabs(value);
  const bool plain = magnitude == 0.0 || (magnitude >= 1e-4 && magnitude < 1e15);
  char buffer[400];
  const auto result =
      plain ? std::to_chars(buffer, buffer + sizeof buffer, value, std::chars_format::fixed)
            : std::to_chars(buffer, buffer + sizeof buffer, value);
  return widened(std::string_view(buffer, static_cast<std::size_t>(result.ptr - buffer)));
}

wchar_t decimalSeparator(modacq_client::Language language) {
  return language == modacq_client::Language::French ? L',' : L'.';
}

std::wstring exactText(double value, modacq_client::Language language) {
  return withSeparator(numberText(value), language);
}

int decimalsForGain(double gain) {
  const double worth = std::fabs(gain);
  if (!(worth > 0) || !std::isfinite(worth)) return -1;
  // A gain that is a power of ten up to its last bit (0.001 computed as 0.000999...) takes the
  // decimals of that power.
  const double tolerance = 1 + 1e-9;
  int decimals = 0;
  while (decimals < 400 && std::pow(10.0, -decimals) > worth * tolerance) ++decimals;
  return decimals;
}

std::wstring readingText(double value, double gain, modacq_client::Language language) {
  int decimals = decimalsForGain(gain);
  if (decimals < 0 || !std::isfinite(value) || std::fabs(value) >= 1e15) {
    return exactText(value, language);
  }
  constexpr int doubleDigits = 17;
  const int most = value == 0 ? doubleDigits : std::max(0, doubleDigits - 1 - leadingExponent(value));
  decimals = std::min(decimals, most);
  char buffer[400];
  const auto r = std::to_chars(buffer, buffer + sizeof buffer, value, std::chars_format::fixed,
                               decimals);
  std::string text(buffer, static_cast<std::size_t>(r.ptr - buffer));
  // -0.0004 shown with three decimals, or a negative zero, is a zero.
  if (text.front() == '-' && text.find_first_not_of("-0.") == std::string::npos) text.erase(0, 1);
  return withSeparator(widened(text), language);
}

std::wstring tickLabel(double value, double step, modacq_client::Language language) {
  return withSeparator(widened(tickText(value, step)), language);
}

bool typedNumber(std::wstring_view typed, double& value) {
  auto blank = [](wchar_t c) { return c == L' ' || c == L'\t' || c == 0xA0; };
  while (!typed.empty() && blank(typed.front())) typed.remove_prefix(1);
  while (!typed.empty() && blank(typed.back())) typed.remove_suffix(1);
  if (typed.empty() || typed.size() > 100) return false;
  std::string ascii;
  for (wchar_t c : typed) {
    if (c == L',') c = L'.';
    if (c > 0x7F) return false;
    ascii += static_cast<char>(c);
  }
  if (ascii.front() == '+') ascii.erase(0, 1);  // from_chars takes no plus sign
  double parsed = 0;
  const auto r = std::from_chars(ascii.data(), ascii.data() + ascii.size(), parsed);
  if (r.ec != std::errc() || r.ptr != ascii.data() + ascii.size() || !std::isfinite(parsed)) {
    return false;
  }
  value = parsed;
  return true;
}

bool windows1252FromUtf16(std::wstring_view text, std::string& bytes) {
  std::string out;
  for (const wchar_t c : text) {
    const auto code = static_cast<std::uint32_t>(c);
    if (code < 0x80 || (code >= 0xA0 && code <= 0xFF)) {
      out += static_cast<char>(code);
      continue;
    }
    bool found = false;
    for (int i = 0; i < 32; ++i) {
      if (high1252[i] != 0 && high1252[i] == code) {
        out += static_cast<char>(0x80 + i);
        found = true;
        break;
      }
    }
    if (!found) return false;
  }
  bytes = out;
  return true;
}

std::wstring utf16FromWindows1252Bytes(std::string_view bytes) {
  std::wstring out;
  for (const char b : bytes) {
    const auto byte = static_cast<unsigned char>(b);
    if (byte >= 0x80 && byte <= 0x9F && high1252[byte - 0x80] != 0) {
      out += static_cast<wchar_t>(high1252[byte - 0x80]);
    } else {
      out += static_cast<wchar_t>(byte);
    }
  }
  return out;
}

std::wstring utf16FromUtf8(std::string_view text) {
  std::wstring out;
  std::size_t i = 0;
  while (i < text.size()) {
    const auto lead = static_cast<unsigned char>(text[i]);
    const int length = lead < 0x80 ? 1 : (lead & 0xE0) == 0xC0 ? 2 : (lead & 0xF0) == 0xE0 ? 3
                                     : (lead & 0xF8) == 0xF0 ? 4 : 0;
    char32_t code = length == 1 ? lead : length == 2 ? lead & 0x1F : length == 3 ? lead & 0x0F
                                                                                 : lead & 0x07;
    bool whole = length > 0 && i + static_cast<std::size_t>(length) <= text.size();
    for (int k = 1; whole && k < length; ++k) {
      const auto next = static_cast<unsigned char>(text[i + static_cast<std::size_t>(k)]);
      whole = (next & 0xC0) == 0x80;
      code = (code << 6) | (next & 0x3F);
    }
    if (!whole) {
      out += L'?';
      ++i;
      continue;
    }
    if (code >= 0x10000) {
      code -= 0x10000;
      out += static_cast<wchar_t>(0xD800 + (code >> 10));
      out += static_cast<wchar_t>(0xDC00 + (code & 0x3FF));
    } else {
      out += static_cast<wchar_t>(code);
    }
    i += static_cast<std::size_t>(length);
  }
  return out;
}

}  // namespace modacq_view
