// The plot's axes: a range of values widened to "nice" round ticks (1, 2 or 5 times a power of
// ten), the tick labels, and the mapping of values onto pixels. Portable.
#pragma once

#include <string>
#include <vector>

namespace modacq_view {

struct AxisScale {
  double low = 0;   // the axis starts here: a multiple of step at or below the data
  double high = 1;  // and ends here: a multiple of step at or above the data
  double step = 1;  // between two ticks
};

// The step of 1, 2 or 5 times a power of ten nearest above rough (rough > 0 and finite).
double niceStep(double rough);

// An axis holding [minimum, maximum] with at most maxTicks intervals (taken as at least 2). An empty
// range (minimum == maximum) is widened around its value; a range that is not finite gives
// the axis 0 to 1.
AxisScale niceScale(double minimum, double maximum, int maxTicks);

// The tick values of the axis, low to high, each an exact multiple of step as far as doubles
// allow (computed from its index, so errors do not add up).
std::vector<double> ticksOf(const AxisScale& axis);

// A tick's label: as many decimals as the step needs, no more ("0.25", "1.5", "-20", "1e+06"
// for large magnitudes beyond 1e6).
std::string tickText(double value, double step);

// The pixel of value on an axis drawn from pixelLow (value low) to pixelHigh (value high);
// either may be the larger. Values outside the axis map outside, clamped to a few axis
// lengths so that GDI coordinates stay small.
int pixelOf(double value, const AxisScale& axis, int pixelLow, int pixelHigh);

}  // namespace modacq_view
