#include "viewer/plot_scale.h"

#include <algorithm>
#include <charconv>
#include <cmath>

namespace modacq_view {

double niceStep(double rough) {
  if (!(rough > 0) || !std::isfinite(rough)) return 1;
  const double power = std::pow(10.0, std::floor(std::log10(rough)));
  for (const double factor : {1.0, 2.0, 5.0, 10.0}) {
    // A small tolerance, so that 0.2 computed as 0.20000000000000001 stays 0.2.
    if (rough <= factor * power * (1 + 1e-9)) return factor * power;
  }
  return 10 * power;
}

AxisScale niceScale(double minimum, double maximum, int maxTicks) {
  if (!std::isfinite(minimum) || !std::isfinite(maximum)) return {};
  if (minimum > maximum) std::swap(minimum, maximum);
  maxTicks = std::max(maxTicks, 2);  // one interval cannot hold a range around 0 on whole steps
  if (minimum == maximum) {
    // A constant reading: one unit of its own magnitude around it, so its line sits mid-way.
    const double half = minimum == 0 ? 1 : std::fabs(minimum) * 0.1;
    minimum -= half;
    maximum += half;
  }
  double step = niceStep((maximum - minimum) / maxTicks);
  for (int attempt = 0; attempt < 8; ++attempt) {
    const double low = std::floor(minimum / step) * step;
    const double high = std::ceil(maximum / step) * step;
    if (std::round((high - low) / step) <= maxTicks) return {low, high, step};
    step = niceStep(step * 1.5);  // the rounding outward took one interval too many
  }
  return {minimum, maximum, maximum - minimum};
}

std::vector<double> ticksOf(const AxisScale& axis) {
  std::vector<double> ticks;
  if (!(axis.step > 0) || !(axis.high >= axis.low)) return ticks;
  const double count = std::round((axis.high - axis.low) / axis.step);
  if (!(count <= 1000)) return ticks;
  const double first = std::round(axis.low / axis.step);
  for (int i = 0; i <= static_cast<int>(count); ++i) {
    const double tick = (first + i) * axis.step;
    ticks.push_back(tick == 0 ? 0.0 : tick);  // no "-0"
  }
  return ticks;
}

std::string tickText(double value, double step) {
  char buffer[64];
  if (std::fabs(value) >= 1e6 || (step >= 1e6)) {
    const auto r = std::to_chars(buffer, buffer + sizeof buffer, value, std::chars_format::general, 6);
    return std::string(buffer, r.ptr);
  }
  int decimals = 0;
  if (step > 0 && step < 1) decimals = static_cast<int>(std::ceil(-std::log10(step) - 1e-9));
  // A step of 2.5 or 0.25 needs one decimal more than its power of ten.
  const double scaled = step * std::pow(10.0, decimals);
  if (std::fabs(scaled - std::round(scaled)) > 1e-6) ++decimals;
  const auto r = std::to_chars(buffer, buffer + sizeof buffer, value == 0 ? 0.0 : value,
                               std::chars_format::fixed, std::min(decimals, 15));
  return std::string(buffer, r.ptr);
}

int pixelOf(double value, const AxisScale& axis, int pixelLow, int pixelHigh) {
  const double span = axis.high - axis.low;
  if (!(span > 0) || !std::isfinite(value)) return pixelLow;
  const double fraction = std::clamp((value - axis.low) / span, -4.0, 5.0);
  return static_cast<int>(std::lround(pixelLow + fraction * (pixelHigh - pixelLow)));
}

}  // namespace modacq_view
