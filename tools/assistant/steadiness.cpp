#include <algorithm>
#include <cmath>
#include <limits>

#include "tools/assistant/calibration_assistant.h"
#include "tools/assistant/detailed_plan_and_proven_write.h"
#include "tools/assistant/steadiness.h"

namespace modacq_assistant {

SteadinessRule defaultSteadinessRule() {
  SteadinessRule rule;
  rule.readings = 10;
  rule.maxSpread = 16.0;
  return rule;
}

Steadiness steadinessOf(const std::vector<double>& recent, const SteadinessRule& rule) {
  Steadiness result;
  const std::size_t count = std::min(recent.size(), rule.readings);
  result.count = count;
  if (count == 0) return result;  // nothing to take, so never steady, even for a rule of 0
  const auto first = recent.end() - static_cast<std::ptrdiff_t>(count);
  if (!std::all_of(first, recent.end(), [](double raw) { return std::isfinite(raw); })) {
    result.spread = std::numeric_limits<double>::quiet_NaN();
    result.mean = std::numeric_limits<double>::quiet_NaN();
    return result;
  }
  const auto [lowest, highest] = std::minmax_element(first, recent.end());
  result.spread = *highest - *lowest;
  // Summed as distances from the smallest, so that large raw values lose no digits to the sum;
  // the mean of readings lies between the smallest and the largest.
  double distances = 0.0;
  for (auto raw = first; raw != recent.end(); ++raw) distances += *raw - *lowest;
  result.mean = std::clamp(*lowest + distances / static_cast<double>(count), *lowest, *highest);
  result.steady = count == rule.readings && result.spread <= rule.maxSpread;
  return result;
}

void noteSpread(SensorNoise& noise, const Steadiness& window) {
  if (window.count < steadinessReadings || !std::isfinite(window.spread)) return;
  if (!noise.known || window.spread < noise.smallestSpread) noise.smallestSpread = window.spread;
  noise.known = true;
}

SteadinessRule steadinessRuleFor(const SensorNoise& noise) {
  SteadinessRule rule;
  rule.readings = steadinessReadings;
  // Twice the smallest spread: the spread of a window of pure noise varies from one window to
  // the next, by less than a factor of two for the noise sensors show.
  rule.maxSpread = std::max(fewestToleratedCounts, noise.known ? 2 * noise.smallestSpread : 0.0);
  return rule;
}

}  // namespace modacq_assistant
