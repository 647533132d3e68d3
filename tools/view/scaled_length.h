// A length given at 96 dpi, at another dpi: rounded to the nearest pixel, halves away from
// zero, as Windows' MulDiv rounds. Portable: the layouts computed apart from their windows use
// it, and the windows' own `scaled` is it.
#pragma once

#include <cstdint>

namespace modacq_view {

constexpr int scaledLength(int pixels, int dpi) {
  const std::int64_t product = static_cast<std::int64_t>(pixels) * dpi;
  return static_cast<int>(product >= 0 ? (product + 48) / 96 : (product - 48) / 96);
}

}  // namespace modacq_view
