// The calibrated value of a raw reading: raw x gain + offset, each step rounded to a double.
// The driver's ead computes it so, and the tools that check the driver's answers use the same
// function, so that both round alike on every build.
#pragma once

#include "driver/floating_point/exact_double.h"

namespace modacq {

inline double calibratedValue(double raw, double gain, double offset) {
  return roundToDouble(roundToDouble(raw * gain) + offset);
}

}  // namespace modacq
