// Reading of a decimal number. The grammar is scanned here; the digits it finds are handed to
// std::from_chars in a compact form of at most a few hundred characters, which rounds them
// correctly to the nearest double.
#include "driver/acquisition/calibration/parse_decimal.h"

#include <cfenv>
#include <charconv>
#include <cstdint>
#include <limits>
#include <system_error>

#include "driver/floating_point/x87_restore.h"

namespace modacq {
namespace {

bool isDigit(char c) { return c >= '0' && c <= '9'; }

// No halfway point between two doubles has more than 768 significant digits, so past this many
// the remaining digits only matter as "some nonzero digit follows", which one extra 1 keeps.
constexpr std::size_t keptDigits = 800;

// A written exponent saturates here while it is read. It stays far beyond any text length, so
// the value still overflows or vanishes exactly as the written one does.
constexpr std::int64_t exponentLimit = 1'000'000'000'000'000;

// std::from_chars computes with the FPU in its easy cases, so it would follow the caller's
// rounding mode and, on x87, its precision setting; the call runs with round to nearest and
// 53-bit precision, and the caller's environment is put back afterwards.
std::errc fromCharsToNearest(const char* first, const char* last, double& value) {
  std::fenv_t saved;
  std::fegetenv(&saved);
  std::fesetround(FE_TONEAREST);
#if defined(__GNUC__) && defined(__i386__)
  std::uint16_t control = 0;
  __asm__ volatile("fnstcw %0" : "=m"(control));
  // Precision control (bits 8-9) to 53 bits, rounding control (bits 10-11) to nearest.
  control = static_cast<std::uint16_t>((control & ~0x0F00u) | 0x0200u);
  __asm__ volatile("fldcw %0" : : "m"(control));
#endif
  const std::from_chars_result result = std::from_chars(first, last, value);
  std::fesetenv(&saved);
  return result.ec;
}

#if defined(__GNUC__) && (defined(__i386__) || defined(__x86_64__))
#define MODACQ_X87_QUOTIENT 1
// The powers of ten that are doubles exactly.
constexpr double exactPowersOfTen[23] = {1e0,  1e1,  1e2,  1e3,  1e4,  1e5,  1e6,  1e7,
                                         1e8,  1e9,  1e10, 1e11, 1e12, 1e13, 1e14, 1e15,
                                         1e16, 1e17, 1e18, 1e19, 1e20, 1e21, 1e22};

// whole / 10^k, for whole below 2^53 and k up to 22: both are doubles exactly, so one division
// rounded to nearest at 53-bit precision gives the nearest double to the decimal. The x87 does
// it under its own control word; the caller's control word and exception flags come back
// exactly (the division may raise the inexact flag, which is then dropped).
double quotientByPowerOfTen(std::uint64_t whole, int k) {
  // Every exception masked, 53-bit precision, round to nearest.
  static constexpr std::uint16_t ownControl = 0x027F;
  std::uint16_t callerControl, callerStatus;
  __asm__ volatile("fnstcw %0\n\tfnstsw %1" : "=m"(callerControl), "=m"(callerStatus));
  const std::int64_t dividend = static_cast<std::int64_t>(whole);
  constexpr std::uint16_t pendingBit = 0x0080;  // an unmasked exception waits
  if ((callerStatus & pendingBit) != 0) __asm__ volatile("fnclex" : : : "memory");
  double quotient;  // pushed by the division itself
  std::uint16_t environment[14];
  __asm__ volatile(
      "fldcw %[own]\n\t"
      "fildll %[dividend]\n\t"
      "fdivl %[divisor]\n\t" MODACQ_X87_RESTORE_HOST
      : "=t"(quotient)
      : [own] "m"(ownControl), [dividend] "m"(dividend), [divisor] "m"(exactPowersOfTen[k]),
        MODACQ_X87_RESTORE_OPERANDS(callerControl, callerStatus, environment, ownControl)
      : MODACQ_X87_RESTORE_CLOBBERS);
  return quotient;
}
#endif

// The nearest double to the whole number that the digits of `mantissa` form (a point among them
// is skipped), times ten to the power `exponent10`; positive, infinite when too large.
double nearestDouble(std::string_view mantissa, std::int64_t exponent10) {
  std::size_t first = 0;
  while (first < mantissa.size() && (mantissa[first] == '0' || mantissa[first] == '.')) ++first;
  if (first == mantissa.size()) return 0.0;
  std::size_t last = mantissa.size();  // one past the last nonzero digit
  while (mantissa[last - 1] == '0' || mantissa[last - 1] == '.') {
    if (mantissa[last - 1] == '0') ++exponent10;
    --last;
  }

  // At most 15 significant digits (a point may stand among them) form a whole number that is a
  // double exactly.
  if (last - first <= 16) {
    std::uint64_t whole = 0;
    std::int64_t digits = 0;
    for (std::size_t i = first; i < last; ++i) {
      if (mantissa[i] == '.') continue;
      whole = whole * 10 + static_cast<std::uint64_t>(mantissa[i] - '0');
      ++digits;
    }
    // A whole number of at most 15 digits: no rounding, no floating-point arithmetic, and so
    // nothing that the caller's rounding mode could change.
    if (exponent10 >= 0 && digits + exponent10 <= 15) {
      for (std::int64_t k = 0; k < exponent10; ++k) whole *= 10;
      return static_cast<double>(whole);
    }
#if defined(MODACQ_X87_QUOTIENT)
    // A decimal with at most 22 digits after the point, which is what calibration files hold:
    // one division.
    if (digits <= 15 && exponent10 < 0 && exponent10 >= -22) {
      return quotientByPowerOfTen(whole, static_cast<int>(-exponent10));
    }
#endif
  }

  char buffer[keptDigits + 32];
  std::size_t length = 0;
  std::int64_t significant = 0;
  for (std::size_t i = first; i < last; ++i) {
    if (mantissa[i] == '.') continue;
    if (length < keptDigits) buffer[length++] = mantissa[i];
    ++significant;
  }
  // Power of ten of the first significant digit: from 10^309 up the value exceeds every double,
  // below 10^-324 it is under half the smallest one.
  const std::int64_t leading = exponent10 + significant - 1;
  if (leading >= 309) return std::numeric_limits<double>::infinity();
  if (leading < -324) return 0.0;
  // The digits dropped end with a nonzero one (trailing zeros are gone), so the value lies
  // strictly above the kept ones.
  if (significant > static_cast<std::int64_t>(length)) buffer[length++] = '1';
  buffer[length++] = 'e';
  const std::int64_t lastDigitExponent = leading - static_cast<std::int64_t>(length - 2);
  const std::to_chars_result written =
      std::to_chars(buffer + length, buffer + sizeof buffer, lastDigitExponent);

  double value = 0.0;
  if (fromCharsToNearest(buffer, written.ptr, value) == std::errc::result_out_of_range) {
    // from_chars leaves the value alone when it overflows or rounds to zero.
    return leading >= 0 ? std::numeric_limits<double>::infinity() : 0.0;
  }
  return value;
}

}  // namespace

DecimalReading parseDecimal(std::string_view text) {
  const std::size_t size = text.size();
  if (size == 0) return {0.0, 1};
  std::size_t i = 0;
  while (i < size && text[i] == ' ') ++i;
  if (i == size) return {0.0, size + 1};

  bool negative = false;
  if (text[i] == '+' || text[i] == '-') {
    negative = text[i] == '-';
    ++i;
    if (i == size) return {0.0, size + 1};
  }

  const std::size_t mantissaBegin = i;
  std::int64_t fractionDigits = 0;
  bool point = false;
  while (i < size) {
    if (isDigit(text[i])) {
      if (point) ++fractionDigits;
    } else if (text[i] == '.' && !point) {
      point = true;
    } else {
      break;
    }
    ++i;
  }
  const std::string_view mantissa = text.substr(mantissaBegin, i - mantissaBegin);
  // A rejected text still has a value: its mantissa digits read as one whole number.
  const auto failAt = [&](std::size_t index) {
    return DecimalReading{nearestDouble(mantissa, 0), index + 1};
  };

  std::int64_t exponent = 0;
  if (i < size && (text[i] == 'E' || text[i] == 'e')) {
    ++i;
    bool exponentNegative = false;
    if (i < size && (text[i] == '+' || text[i] == '-')) {
      exponentNegative = text[i] == '-';
      ++i;
    }
    if (i == size) return failAt(size);
    if (!isDigit(text[i])) return failAt(i);
    for (; i < size && isDigit(text[i]); ++i) {
      exponent = exponent * 10 + (text[i] - '0');
      if (exponent > exponentLimit) exponent = exponentLimit;
    }
    if (exponentNegative) exponent = -exponent;
  }
  if (i != size) return failAt(i);

  const double magnitude = nearestDouble(mantissa, exponent - fractionDigits);
  return {negative ? -magnitude : magnitude, 0};
}

}  // namespace modacq
