// Helpers shared by the fuzz targets: a failing check that stops the run with a message, and
// an independent reading of decimal texts and of the 23-character number text.
#pragma once

#include <cerrno>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>
#include <string_view>

namespace fuzz {

[[noreturn]] inline void fail(const char* what, const std::string& detail) {
  std::fprintf(stderr, "\n*** property broken: %s\n%s\n", what, detail.c_str());
  std::fflush(stderr);
  __builtin_trap();
}

#define FUZZ_CHECK(condition, detail)                 \
  do {                                                \
    if (!(condition)) ::fuzz::fail(#condition, (detail)); \
  } while (0)

// The text with every byte outside printable ASCII shown as \xNN.
inline std::string shown(std::string_view text) {
  std::string out = "\"";
  for (const unsigned char c : text) {
    if (c >= 32 && c < 127 && c != '\\' && c != '"') {
      out += static_cast<char>(c);
    } else {
      char hex[8];
      std::snprintf(hex, sizeof hex, "\\x%02x", c);
      out += hex;
    }
  }
  return out + "\"";
}

inline std::string bitsText(double x) {
  std::uint64_t bits;
  std::memcpy(&bits, &x, sizeof bits);
  char out[64];
  std::snprintf(out, sizeof out, "%.17g (0x%016llx)", x, static_cast<unsigned long long>(bits));
  return out;
}

inline bool sameBits(double a, double b) { return std::memcmp(&a, &b, sizeof a) == 0; }

// What a decimal text should read as, worked out on its own by a plain scan of the grammar:
// spaces, sign, digits, optional point and digits, optional exponent with at least one digit.
struct ExpectedDecimal {
  bool accepted = false;
  std::size_t failurePosition = 0;  // 1-based, when not accepted
  std::string mantissaDigits;       // every mantissa digit read, integer and fraction together
  bool valueKnown = false;          // false when the value lies beyond the range of a double
  double value = 0.0;               // on success, the nearest double
};

inline bool isDigit(char c) { return c >= '0' && c <= '9'; }

// The nearest double to digits x 10^exponent10, with glibc's strtod, which rounds correctly.
// Sets overflow when the magnitude is beyond the largest double.
inline double nearestDouble(std::string_view digits, long long exponent10, bool& overflow) {
  overflow = false;
  std::size_t first = digits.find_first_not_of('0');
  if (first == std::string_view::npos) return 0.0;
  std::size_t last = digits.find_last_not_of('0');
  exponent10 += static_cast<long long>(digits.size() - 1 - last);
  std::string text(digits.substr(first, last - first + 1));
  if (exponent10 > 1000000) exponent10 = 1000000;
  if (exponent10 < -1000000) exponent10 = -1000000;
  text += 'e';
  text += std::to_string(exponent10);
  errno = 0;
  const double value = std::strtod(text.c_str(), nullptr);
  if (errno == ERANGE && value > 1.0) overflow = true;
  return value;
}

inline ExpectedDecimal expectDecimal(std::string_view text) {
  ExpectedDecimal out;
  const std::size_t n = text.size();
  std::size_t i = 0;
  auto failAt = [&](std::size_t position) {
    out.accepted = false;
    out.failurePosition = position;
    bool overflow = false;
    out.value = nearestDouble(out.mantissaDigits, 0, overflow);
    out.valueKnown = !overflow;
    return out;
  };
  if (n == 0) return failAt(1);
  while (i < n && text[i] == ' ') ++i;
  if (i == n) return failAt(n + 1);
  bool negative = false;
  if (text[i] == '+' || text[i] == '-') {
    negative = text[i] == '-';
    ++i;
    if (i == n) return failAt(n + 1);
  }
  long long fractionDigits = 0;
  while (i < n && isDigit(text[i])) out.mantissaDigits += text[i++];
  if (i < n && text[i] == '.') {
    ++i;
    while (i < n && isDigit(text[i])) {
      out.mantissaDigits += text[i++];
      ++fractionDigits;
    }
  }
  long long exponent = 0;
  if (i < n && (text[i] == 'e' || text[i] == 'E')) {
    ++i;
    if (i == n) return failAt(n + 1);
    bool exponentNegative = false;
    if (text[i] == '+' || text[i] == '-') {
      exponentNegative = text[i] == '-';
      ++i;
      if (i == n) return failAt(n + 1);
    }
    if (!isDigit(text[i])) return failAt(i + 1);
    while (i < n && isDigit(text[i])) {
      if (exponent < 100000000) exponent = exponent * 10 + (text[i] - '0');
      ++i;
    }
    if (exponentNegative) exponent = -exponent;
  }
  if (i != n) return failAt(i + 1);
  out.accepted = true;
  bool overflow = false;
  const double magnitude = nearestDouble(out.mantissaDigits, exponent - fractionDigits, overflow);
  out.valueKnown = !overflow;
  out.value = negative ? -magnitude : magnitude;
  return out;
}

// The 23-character number text of a finite double, from its exact decimal expansion: 15
// significant digits, the fifteenth taken to the nearest, halfway away from zero.
inline std::string expectedNumberText(double x) {
  if (x != x) return std::string(20, ' ') + "Nan";
  if (x == __builtin_inf()) return std::string(19, ' ') + "+Inf";
  if (x == -__builtin_inf()) return std::string(19, ' ') + "-Inf";
  std::string out(1, std::signbit(x) ? '-' : ' ');
  if (x == 0.0) return out + "0.00000000000000E+0000";
  // Every finite double has at most 767 significant decimal digits, so this is exact.
  char expansion[900];
  std::snprintf(expansion, sizeof expansion, "%.780e", std::fabs(x));
  std::string digits;
  const char* p = expansion;
  for (; *p != 'e'; ++p) {
    if (isDigit(*p)) digits += *p;
  }
  int exponent = std::atoi(p + 1);
  std::string kept = digits.substr(0, 15);
  if (digits[15] >= '5') {
    int k = 14;
    while (k >= 0 && kept[k] == '9') kept[k--] = '0';
    if (k >= 0) {
      ++kept[k];
    } else {
      kept = "100000000000000";
      ++exponent;
    }
  }
  char tail[16];
  std::snprintf(tail, sizeof tail, "E%c%04d", exponent < 0 ? '-' : '+', std::abs(exponent));
  return out + kept.substr(0, 1) + "." + kept.substr(1) + tail;
}

// True when the text has the layout of a number text (sign, digit, point, 14 digits, "E",
// exponent sign, four digits), or is one of the three texts of the non-finite values.
inline bool looksLikeNumberText(std::string_view t) {
  if (t == std::string(20, ' ') + "Nan" || t == std::string(19, ' ') + "+Inf" ||
      t == std::string(19, ' ') + "-Inf") {
    return true;
  }
  if (t.size() != 23) return false;
  if (t[0] != ' ' && t[0] != '-') return false;
  if (!isDigit(t[1]) || t[2] != '.' || t[17] != 'E') return false;
  if (t[18] != '+' && t[18] != '-') return false;
  for (int k = 3; k < 17; ++k) {
    if (!isDigit(t[k])) return false;
  }
  for (int k = 19; k < 23; ++k) {
    if (!isDigit(t[k])) return false;
  }
  if (t[1] == '0') {  // only a zero, and that with every digit and the exponent zero
    return t.substr(1) == "0.00000000000000E+0000";
  }
  return true;
}

}  // namespace fuzz
