/*
 * Keeps each input's samples in a deque, trimmed on every add to the plot's time window. It also
 * reports the value range over the chosen inputs and keeps a bounded tail of raw readings.
 */
#include "tools/view/reading_history.h"

#include <algorithm>
#include <cmath>

namespace modacq_view {

void addSample(History& history, int input, double seconds, double value) {
  if (input < 0 || input >= inputCount || !std::isfinite(value)) return;
  auto& samples = history.inputs[input];
  samples.push_back({seconds, value});
  // Only the input just added to is trimmed, and this assumes samples arrive in time order. With a
  // window of 300, adding at 400 drops every sample before 100.
  while (!samples.empty() && samples.front().seconds < seconds - history.windowSeconds) {
    samples.pop_front();
  }
}

void clearHistory(History& history) {
  for (auto& samples : history.inputs) samples.clear();
}

ValueRange rangeOf(const History& history, const bool (&chosen)[inputCount]) {
  ValueRange range;
  for (int input = 0; input < inputCount; ++input) {
    if (!chosen[input]) continue;
    for (const Sample& s : history.inputs[input]) {
      // The first sample seen sets both ends. If no chosen input holds a sample, any stays false.
      if (!range.any) {
        range = {true, s.value, s.value};
      } else {
        range.low = std::min(range.low, s.value);
        range.high = std::max(range.high, s.value);
      }
    }
  }
  return range;
}

void keepRecent(std::vector<double>& recent, double raw, std::size_t keep) {
  recent.push_back(raw);
  // Keeps only the last keep entries: with keep 3 and a fourth value, the oldest is erased. A keep
  // of 0 empties the vector.
  if (recent.size() > keep) recent.erase(recent.begin(), recent.end() - static_cast<long>(keep));
}

}  // namespace modacq_view
