// parseDecimal against a plain scan of the grammar: a text is accepted exactly when it follows
// the grammar, an accepted text reads as the nearest double, and a rejected one fails at the
// first character that does not fit, with the value of the mantissa digits read before it.
#include <cmath>
#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

#include "driver/acquisition/calibration/parse_decimal.h"
#include "tests/fuzz/fuzz_support.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const std::string_view text(reinterpret_cast<const char*>(data), size);
  const modacq::DecimalReading got = modacq::parseDecimal(text);
  const fuzz::ExpectedDecimal want = fuzz::expectDecimal(text);

  const std::string about = "text " + fuzz::shown(text) + "\n got position " +
                            std::to_string(got.failurePosition) + " value " +
                            fuzz::bitsText(got.value) + "\nwant position " +
                            std::to_string(want.accepted ? 0 : want.failurePosition) +
                            " value " + fuzz::bitsText(want.value);

  FUZZ_CHECK(got.failurePosition <= size + 1, about);
  FUZZ_CHECK((got.failurePosition == 0) == want.accepted, about);
  if (want.accepted) {
    if (want.valueKnown) FUZZ_CHECK(fuzz::sameBits(got.value, want.value), about);
  } else {
    FUZZ_CHECK(got.failurePosition == want.failurePosition, about);
    // The value of the digits read: exact up to 15 significant digits, and for longer runs
    // within a few units in the last place of the nearest double.
    if (want.valueKnown) {
      const std::size_t first = want.mantissaDigits.find_first_not_of('0');
      const std::size_t significant =
          first == std::string::npos ? 0 : want.mantissaDigits.size() - first;
      if (significant <= 15) {
        FUZZ_CHECK(fuzz::sameBits(got.value, want.value), about);
      } else {
        FUZZ_CHECK(std::fabs(got.value - want.value) <= want.value * 1e-15, about);
      }
    }
  }
  return 0;
}
