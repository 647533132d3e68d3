// What the window keeps of the readings: the calibrated values of each input over the last
// minutes, for the plot, and the last raw readings of the input being calibrated. Portable.
#pragma once

#include <cstddef>
#include <deque>
#include <vector>

#include "tools/client/answers/driver_facts.h"

namespace modacq_view {

using modacq_client::inputCount;

struct Sample {
  double seconds = 0;  // since the window started reading
  double value = 0;
};

struct History {
  double windowSeconds = 300;  // what the plot shows
  std::deque<Sample> inputs[inputCount];
};

// Adds the reading and forgets, for that input, what is older than the window. A value that is
// not finite is not kept (the plot could not place it).
void addSample(History& history, int input, double seconds, double value);

// Forgets every reading (a new driver load starts a new time line).
void clearHistory(History& history);

struct ValueRange {
  bool any = false;
  double low = 0;
  double high = 0;
};

// The lowest and highest value kept for the chosen inputs.
ValueRange rangeOf(const History& history, const bool (&chosen)[inputCount]);

// A round reads each present input twice (ea, then ead), each read one acquisition.
constexpr int acquisitionsPerInput = 2;

// The last raw readings of the input being calibrated, oldest first, at most keep of them.
void keepRecent(std::vector<double>& recent, double raw, std::size_t keep);

}  // namespace modacq_view
