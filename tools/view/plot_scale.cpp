#include "tools/view/plot_scale.h"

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

namespace {

// The first and last multiples of step inside [low, high], as multiples' indexes; an end a
// millionth of a step beyond a multiple still counts, so that 0.30000000000000004 holds 0.3.
double firstIndex(double low, double step) { return std::ceil(low / step - 1e-6); }
double lastIndex(double high, double step) { return std::floor(high / step + 1e-6); }

double tickCount(double low, double high, double step) {
  return std::max(0.0, lastIndex(high, step) - firstIndex(low, step) + 1);
}

// The strip step below step, in 1, 2, 2.5, 5 times a power of ten: a strip a few lines high
// often has room for three ticks of 2.5 where 5 gives one and 2 too many.
double finerStripStep(double step) {
  const double power = std::pow(10.0, std::floor(std::log10(step) + 1e-9));
  const double factor = step / power;
  if (factor > 4) return 2.5 * power;
  if (factor > 2.2) return 2 * power;
  if (factor > 1.5) return power;
  return 0.5 * power;
}

}  // namespace

AxisScale stripScale(double minimum, double maximum, int maxTicks) {
  if (!std::isfinite(minimum) || !std::isfinite(maximum)) return {};
  if (minimum > maximum) std::swap(minimum, maximum);
  maxTicks = std::max(maxTicks, 1);
  const double magnitude = std::max(std::fabs(minimum), std::fabs(maximum));
  double low = minimum, high = maximum;
  if (maximum - minimum <= magnitude * 1e-13) {
    // Constant, or as flat as doubles can say: a flat line across the middle.
    const double middle = minimum / 2 + maximum / 2;
    const double half = middle == 0 ? 1 : std::fabs(middle) * 0.01;
    low = middle - half;
    high = middle + half;
  } else {
    const double margin = (maximum - minimum) / 20;
    low = minimum - margin;
    high = maximum + margin;
  }
  if (!std::isfinite(high - low)) return {};
  const double fewest = std::min(2, maxTicks);
  double step = niceStep((high - low) / maxTicks);
  for (int attempt = 0; attempt < 8 && tickCount(low, high, step) > maxTicks; ++attempt) {
    step = niceStep(step * 1.5);  // the next nice step up
  }
  for (int attempt = 0; attempt < 8 && tickCount(low, high, step) < fewest; ++attempt) {
    const double finer = finerStripStep(step);
    if (tickCount(low, high, finer) > maxTicks) break;
    step = finer;
  }
  return {low, high, step};
}

std::vector<double> ticksOf(const AxisScale& axis) {
  std::vector<double> ticks;
  if (!(axis.step > 0) || !(axis.high >= axis.low)) return ticks;
  const double first = firstIndex(axis.low, axis.step);
  const double count = lastIndex(axis.high, axis.step) - first;
  if (!(count <= 1000)) return ticks;
  for (int i = 0; i <= static_cast<int>(count); ++i) {
    const double tick = (first + i) * axis.step;
    ticks.push_back(tick == 0 ? 0.0 : tick);  // no "-0"
  }
  return ticks;
}

StripStack stackStrips(int top, int bottom, int count, int minimumHeight, int gap) {
  StripStack stack;
  if (count <= 0) return stack;
  minimumHeight = std::max(minimumHeight, 1);
  gap = std::max(gap, 0);
  const int room = bottom - top;
  // n strips take n * minimumHeight + (n - 1) * gap at least.
  const int shown = std::clamp((room + gap) / (minimumHeight + gap), 0, count);
  stack.hidden = count - shown;
  if (shown == 0) return stack;
  const int heights = room - (shown - 1) * gap;
  int y = top;
  for (int i = 0; i < shown; ++i) {
    const int height = heights / shown + (i < heights % shown ? 1 : 0);
    stack.bands.push_back({y, y + height});
    y += height + gap;
  }
  return stack;
}

std::string tickText(double value, double step) {
  char buffer[64];
  if (std::fabs(value) >= 1e6 || (step >= 1e6)) {
    // As many digits as tell this tick from the next one.
    const double digits = step > 0 ? std::ceil(std::log10(std::max(std::fabs(value), step) / step) + 1e-9) + 1 : 6;
    const int precision = std::isfinite(digits) ? std::clamp(static_cast<int>(digits), 1, 17) : 6;
    const auto r = std::to_chars(buffer, buffer + sizeof buffer, value, std::chars_format::general, precision);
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
