#include "driver/acquisition/calibrated_input.h"

#include <cmath>

#include "driver/acquisition/calibration/calibrated_value.h"
#include "driver/acquisition/sampling.h"
#include "driver/connection/driver_state.h"
#include "driver/floating_point/exact_double.h"

namespace modacq {

namespace {

// The bounds compared exactly, as on the real numbers with infinity above every double. Twice a
// double is exact unless it overflows, which only happens beyond every finite double; half of
// one is not always a double (half an odd subnormal), so the lower bound compares twice a
// against b instead.
bool aboveTwice(double a, double b) {
  const double twiceB = roundToDouble(2.0 * b);
  if (std::isinf(twiceB) && !std::isinf(b)) return std::isinf(a);
  return a > twiceB;
}

bool atLeastHalf(double a, double b) {
  const double twiceA = roundToDouble(2.0 * a);
  if (std::isinf(twiceA) && !std::isinf(a)) return std::isfinite(b);
  return twiceA >= b;
}

}  // namespace

double screenOutlier(double value, double& remembered) {
  const double a = std::fabs(value);
  const double b = std::fabs(remembered);
  // Rejected when above twice or below half the remembered magnitude; equal bounds pass, and a
  // value that is not a number never does. A rejected value is remembered and the old value
  // handed back, so an isolated spike is delayed by one reading rather than removed.
  const bool accepted = !aboveTwice(a, b) && atLeastHalf(a, b);
  const double result = accepted ? value : remembered;
  remembered = value;
  return result;
}

double ead(int32_t index) {
  if (index < 0 || index > highestInput) return badIndexValue;
  DriverState& s = driver;
  const int32_t channel = channelOfInput(index);
  const double raw =
      s.channelPresent[channel]
          ? static_cast<double>(readRawMeasurement(channel, measurementOfInput(index)))
          : static_cast<double>(absentChannelValue);
  const double value = calibratedValue(raw, s.gain[index], s.offset[index]);
  if (!s.outlierGuardOn) return value;
  return screenOutlier(value, s.previousValue[index]);
}

}  // namespace modacq
