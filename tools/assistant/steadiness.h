// How steady a sensor's readings must be before the assistant calls them steady: a tolerance
// that fits that sensor, from its own noise and its resolution, never a fixed number of counts
// for every sensor. The teacher decides: a point is taken whenever asked, steady or not; the
// tolerance only advises. Portable.
#pragma once

#include <cstddef>

#include "tools/assistant/calibration_assistant.h"

namespace modacq_assistant {

// How many of the last readings are looked at, and averaged into a point.
inline constexpr std::size_t steadinessReadings = 10;

// The tolerance never goes below this many raw counts: a reading that moves by a count or two
// is as steady as the sensor's resolution lets it be.
inline constexpr double fewestToleratedCounts = 4;

// The sensor's own noise: the smallest spread of a full window of readings seen since the
// input was chosen (while it moves between references, the spread is larger than that).
struct SensorNoise {
  bool known = false;
  double smallestSpread = 0;  // raw counts
};

// Notes a new window of readings (only a full one, of finite readings, says something).
void noteSpread(SensorNoise& noise, const Steadiness& window);

// The rule for this sensor: its last readings within twice its smallest spread, and at least
// fewestToleratedCounts; before a full window has been seen, that least tolerance.
SteadinessRule steadinessRuleFor(const SensorNoise& noise);

}  // namespace modacq_assistant
