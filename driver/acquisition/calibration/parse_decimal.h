// Reading of a decimal number, "." as the only separator, independent of the locale.
#pragma once

#include <cstddef>
#include <string_view>

namespace modacq {

struct DecimalReading {
  double value = 0.0;
  // 0 when the whole text is a number, otherwise the 1-based place of the first character that
  // does not fit (length + 1 when the text ends too early, 1 for an empty text).
  std::size_t failurePosition = 0;
};

DecimalReading parseDecimal(std::string_view text);

}  // namespace modacq
