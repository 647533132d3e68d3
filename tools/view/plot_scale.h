// The plot's axes: a range of values widened to "nice" round ticks (1, 2 or 5 times a power of
// ten), each strip's own value axis, the stacking of the strips, the tick labels, and the
// mapping of values onto pixels. Portable.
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

// A strip's value axis, from its input's own lowest and highest value: that range with a margin
// of a twentieth of it on each side, so that the input's variation fills the strip whatever its
// magnitude. A constant sits in the middle of a small range around it (a hundredth of its
// magnitude each side, or 1 around 0). Ticks are the multiples of step inside the axis (its ends
// need not be multiples), step 1, 2, 2.5 or 5 times a power of ten: at most maxTicks of them,
// and at least two when maxTicks is 4 or more.
// A range that is not finite gives the axis 0 to 1.
AxisScale stripScale(double minimum, double maximum, int maxTicks);

// The tick values of the axis, low to high: the multiples of step from low to high, each exact
// as far as doubles allow (computed from its index, so errors do not add up).
std::vector<double> ticksOf(const AxisScale& axis);

struct Band {
  int top = 0;
  int bottom = 0;  // one past the band's last row
};

struct StripStack {
  std::vector<Band> bands;  // top to bottom, one per strip shown
  int hidden = 0;           // the strips left out, the last ones, for want of height
};

// count strips stacked from top to bottom with gap pixels between them, all of one height (the
// first ones a pixel taller when it does not divide): each at least minimumHeight, so when all
// do not fit only the first ones that do are shown.
StripStack stackStrips(int top, int bottom, int count, int minimumHeight, int gap);

// A tick's label: as many decimals as the step needs, no more ("0.25", "1.5", "-20"); from 1e6
// on, as many significant digits as tell it from the next tick ("2e+06", "1000000000000.05").
std::string tickText(double value, double step);

// The pixel of value on an axis drawn from pixelLow (value low) to pixelHigh (value high);
// either may be the larger. Values outside the axis map outside, clamped to a few axis
// lengths so that GDI coordinates stay small.
int pixelOf(double value, const AxisScale& axis, int pixelLow, int pixelHigh);

}  // namespace modacq_view
