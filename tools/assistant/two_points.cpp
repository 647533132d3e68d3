/*
 * Gives the bounds of raw readings per input, and the gain and offset of the straight line through
 * two reference points. Each failure is named in the result's fault rather than returned as a
 * number.
 */
#include <cmath>

#include "tools/assistant/calibration_assistant.h"
#include "tools/assistant/detailed_plan_and_proven_write.h"
#include "contract/driver_contract.h"

namespace modacq_assistant {

RawRange rawRangeOf(int input) {
  // Only a valid input index whose measurement is 2 gets the unsigned range; any other index, out
  // of range included, gets the signed one.
  const bool third = input >= 0 && input < inputCount && modacq::measurementOfInput(input) == 2;
  return third ? unsignedRawRange : signedRawRange;
}

bool rawReadingInRange(int input, double raw) {
  const RawRange range = rawRangeOf(input);
  return std::isfinite(raw) && raw >= range.lowest && raw <= range.highest;
}

TwoPointResult gainAndOffset(const ReferencePoint& first, const ReferencePoint& second) {
  TwoPointResult result;
  if (!std::isfinite(first.raw) || !std::isfinite(first.value) || !std::isfinite(second.raw) ||
      !std::isfinite(second.value)) {
    result.fault = TwoPointFault::NotFinite;
    return result;
  }
  const double span = second.raw - first.raw;
  // Two finite raw readings far apart can still overflow their difference.
  if (!std::isfinite(span)) {
    result.fault = TwoPointFault::NotFinite;
    return result;
  }
  if (std::fabs(span) < minimumRawSpan) {
    result.fault = TwoPointFault::RawTooClose;
    return result;
  }
  const double gain = (second.value - first.value) / span;
  // At the point nearer raw 0 the gain's rounding is multiplied by the smaller raw value.
  const ReferencePoint& nearer = std::fabs(first.raw) <= std::fabs(second.raw) ? first : second;
  const double offset = nearer.value - gain * nearer.raw;
  if (!std::isfinite(gain) || !std::isfinite(offset)) {
    result.fault = TwoPointFault::NotFinite;
    return result;
  }
  result.gain = gain;
  result.offset = offset;
  return result;
}

}  // namespace modacq_assistant
