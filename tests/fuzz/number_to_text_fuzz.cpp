// numberToText of any double: the exact 23-character text worked out here from the double's
// exact decimal expansion, under whatever rounding mode the caller has set, and the same text as
// the module's own exact path and, where it settles the value, its fast path; and the text reads
// back, through textToNumber and through strtod alike, as the double nearest to it.
//
// Input layout: 8 bytes, the double; an optional ninth byte picks the caller's rounding mode.
#include <cfenv>
#include <cmath>
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <optional>
#include <string>

#include "driver/exports/number_conversions.h"
#include "tests/fuzz/fuzz_support.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  if (size < 8) return 0;
  double x;
  std::memcpy(&x, data, sizeof x);
  const std::string want = fuzz::expectedNumberText(x);

  static const int modes[] = {FE_TONEAREST, FE_UPWARD, FE_DOWNWARD, FE_TOWARDZERO};
  const int mode = size > 8 ? modes[data[8] % 4] : FE_TONEAREST;
  std::fesetround(mode);
  const modacq::NumberText text = modacq::numberToText(x);
  const modacq::NumberText exact = modacq::numberToTextExact(x);
  const std::optional<modacq::NumberText> fast = modacq::numberToTextFast(x);
  const double readBack = modacq::textToNumber(text.chars);
  std::fesetround(FE_TONEAREST);

  const std::size_t length = strnlen(text.chars, sizeof text.chars);
  const std::string got(text.chars, length);
  const std::string about = "value " + fuzz::bitsText(x) + " rounding mode " +
                            std::to_string(mode) + "\n got " + fuzz::shown(got) + "\nwant " +
                            fuzz::shown(want);
  FUZZ_CHECK(length == static_cast<std::size_t>(modacq::numberTextLength), about);
  FUZZ_CHECK(fuzz::looksLikeNumberText(got), about);
  FUZZ_CHECK(got == want, about);
  FUZZ_CHECK(std::memcmp(exact.chars, text.chars, sizeof text.chars) == 0,
             about + "\nexact path " + fuzz::shown(exact.chars));
  if (fast) {
    FUZZ_CHECK(std::memcmp(fast->chars, text.chars, sizeof text.chars) == 0,
               about + "\nfast path " + fuzz::shown(fast->chars));
  }
  if (std::isfinite(x)) {
    const double nearest = std::strtod(want.c_str(), nullptr);
    FUZZ_CHECK(fuzz::sameBits(readBack, nearest),
               about + "\nread back " + fuzz::bitsText(readBack) + " nearest " +
                   fuzz::bitsText(nearest));
  }
  return 0;
}
