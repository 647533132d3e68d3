// The plot's axes: a range of values widened to "nice" round ticks (1, 2 or 5 times a power of
// ten), each strip's own value axis, the tick labels and where they stand, and the mapping of
// values onto pixels. Portable.
#pragma once

#include <cstddef>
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

// A strip's value axis, from its input's own lowest and highest value, for a strip `pixels` rows
// high whose tick labels are labelHeight rows high. The range gets a margin of a twentieth of it
// on each side, so that the input's variation fills the strip whatever its magnitude; a constant
// sits in the middle of a small range around it (a hundredth of its magnitude each side, or 1
// around 0). Ticks are the multiples of step inside the axis, step 1, 2, 2.5 or 5 times a power
// of ten: from two to eight of them, and, in a strip of a label and a half and two rows or more,
// none closer than half a label and the lowest and highest ticks' labels (centred on them, the lowest kept
// above the strip's bottom) not overlapping. Where the margin leaves no room for two such ticks,
// an end of the axis moves out to the next multiple of step. Of the axes that do, the one the
// input fills most; then ticks a label and a half apart where they can be, the finest step that
// has them.
// A range that is not finite gives the axis 0 to 1.
AxisScale stripScale(double minimum, double maximum, int pixels, int labelHeight);

// The tick values of the axis, low to high: the multiples of step from low to high, each exact
// as far as doubles allow (computed from its index, so errors do not add up).
std::vector<double> ticksOf(const AxisScale& axis);

// The top row of a tick's label labelHeight rows high: centred on the tick's row, kept between
// top and bottom (its last row above bottom) where it can be.
int labelTop(int tickRow, int labelHeight, int top, int bottom);

struct TickLabel {
  std::size_t tick = 0;  // its index in the ticks
  int top = 0;           // its top row (labelTop)
};

// The labels drawn beside ticks at tickRows (the lowest value first, so the lowest on screen):
// the lowest and the highest always, the others from the bottom up where they touch no label
// drawn; lowest value first.
std::vector<TickLabel> placeTickLabels(const std::vector<int>& tickRows, int labelHeight, int top,
                                       int bottom);

// A tick's label: as many decimals as the step needs, no more ("0.25", "1.5", "-20"); from 1e6
// on, as many significant digits as tell it from the next tick ("2e+06", "1000000000000.05").
std::string tickText(double value, double step);

// The pixel of value on an axis drawn from pixelLow (value low) to pixelHigh (value high);
// either may be the larger. Values outside the axis map outside, clamped to a few axis
// lengths so that GDI coordinates stay small.
int pixelOf(double value, const AxisScale& axis, int pixelLow, int pixelHigh);

}  // namespace modacq_view
