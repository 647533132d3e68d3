#include "acquisition/calibrated_input.h"

#include <cmath>

#include "acquisition/sampling.h"
#include "connection/driver_state.h"
#include "acquisition/exact_double.h"

namespace modacq {

double screenOutlier(double value, double& remembered) {
  const double a = std::fabs(value);
  const double b = std::fabs(remembered);
  // Rejected when above twice or below half the remembered magnitude; equal bounds pass. A
  // rejected value is remembered and the old value handed back, so an isolated spike is
  // delayed by one reading rather than removed.
  const bool accepted = !(a > roundToDouble(2.0 * b)) && a >= roundToDouble(0.5 * b);
  const double result = accepted ? value : remembered;
  remembered = value;
  return result;
}

double ead(int32_t index) {
  if (index < 0 || index > 8) return badIndexValue;
  DriverState& s = driver;
  const int32_t channel = index / 3;
  const double raw = s.channelPresent[channel]
                         ? static_cast<double>(readRawMeasurement(channel, index % 3))
                         : static_cast<double>(absentChannelValue);
  const double value = roundToDouble(roundToDouble(raw * s.gain[index]) + s.offset[index]);
  if (!s.outlierGuardOn) return value;
  return screenOutlier(value, s.previousValue[index]);
}

}  // namespace modacq
