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

// The tick labels of an axis `pixels` rows high: its lowest and highest ticks' labels do not
// overlap, and no two ticks are closer than half a label.
bool endLabelsFit(const AxisScale& axis, int pixels, int labelHeight) {
  const double step = axis.step;
  const double spacing = step / (axis.high - axis.low) * (pixels - 1);
  if (spacing * 2 < labelHeight) return false;
  const int lowestRow = pixelOf(firstIndex(axis.low, step) * step, axis, pixels - 1, 0);
  const int highestRow = pixelOf(lastIndex(axis.high, step) * step, axis, pixels - 1, 0);
  const int unbounded = -(1 << 24);
  return labelTop(highestRow, labelHeight, unbounded, pixels) + labelHeight <=
         labelTop(lowestRow, labelHeight, unbounded, pixels);
}

}  // namespace

AxisScale stripScale(double minimum, double maximum, int pixels, int labelHeight) {
  if (!std::isfinite(minimum) || !std::isfinite(maximum)) return {};
  if (minimum > maximum) std::swap(minimum, maximum);
  pixels = std::max(pixels, 2);
  labelHeight = std::max(labelHeight, 0);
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
  const double span = high - low;
  if (!std::isfinite(span)) return {};
  // Each candidate: a step, and the axis with either end on the margin or out on a multiple.
  struct Choice {
    AxisScale axis;
    bool fits = false;
    double fill = 0;     // the part of the axis the range with its margins takes
    double spacing = 0;  // rows between two ticks, counted up to a label and a half
  };
  Choice best;
  bool found = false;
  const auto better = [](const Choice& a, const Choice& b) {
    if (a.fits != b.fits) return a.fits;
    if (std::fabs(a.fill - b.fill) > 1e-9) return a.fill > b.fill;
    if (a.spacing != b.spacing) return a.spacing > b.spacing;
    return a.axis.step < b.axis.step;
  };
  const int power = static_cast<int>(std::floor(std::log10(span)));
  for (int exponent = power - 2; exponent <= power + 1; ++exponent) {
    for (const double factor : {1.0, 2.0, 2.5, 5.0}) {
      const double step = factor * std::pow(10.0, exponent);
      for (const bool lowOut : {false, true}) {
        for (const bool highOut : {false, true}) {
          Choice c;
          c.axis = {lowOut ? std::floor(low / step + 1e-6) * step : low,
                    highOut ? std::ceil(high / step - 1e-6) * step : high, step};
          const double count = tickCount(c.axis.low, c.axis.high, step);
          if (count < 2 || count > 8) continue;
          c.fits = endLabelsFit(c.axis, pixels, labelHeight);
          c.fill = span / (c.axis.high - c.axis.low);
          c.spacing = std::min(step / (c.axis.high - c.axis.low) * (pixels - 1), 1.5 * labelHeight);
          if (!found || better(c, best)) best = c;
          found = true;
        }
      }
    }
  }
  return found ? best.axis : AxisScale{low, high, high - low};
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

int labelTop(int tickRow, int labelHeight, int top, int bottom) {
  return std::max(top, std::min(tickRow - labelHeight / 2, bottom - labelHeight));
}

std::vector<TickLabel> placeTickLabels(const std::vector<int>& tickRows, int labelHeight, int top,
                                       int bottom) {
  std::vector<TickLabel> labels;
  if (tickRows.empty()) return labels;
  const auto at = [&](std::size_t tick) {
    return TickLabel{tick, labelTop(tickRows[tick], labelHeight, top, bottom)};
  };
  labels.push_back(at(0));
  if (tickRows.size() == 1) return labels;
  const TickLabel highest = at(tickRows.size() - 1);
  for (std::size_t tick = 1; tick + 1 < tickRows.size(); ++tick) {
    const TickLabel label = at(tick);
    // Clear of the label below it and of the highest, above.
    if (label.top + labelHeight <= labels.back().top && highest.top + labelHeight <= label.top) {
      labels.push_back(label);
    }
  }
  labels.push_back(highest);
  return labels;
}

std::string tickText(double value, double step) {
  char buffer[64];
  if (std::fabs(value) >= 1e6 || (step >= 1e6)) {
    // As many digits as tell this tick from the next one; a step of 2.5 times a power of ten
    // needs one more than its power.
    double digits = step > 0 ? std::ceil(std::log10(std::max(std::fabs(value), step) / step) + 1e-9) + 1 : 6;
    const double factor = step / std::pow(10.0, std::floor(std::log10(step) + 1e-9));
    if (std::fabs(factor - 2.5) < 1e-6) ++digits;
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
