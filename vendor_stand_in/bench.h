// The stand-in's one state record: the scenario in force and what the calls so far have done.
// The caller makes one call at a time, as the vendor library expects, so nothing is locked.
#pragma once

#include <array>
#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "vendor_stand_in/call_log.h"
#include "vendor_stand_in/scenario.h"
#include "vendor_stand_in/simulator.h"

namespace simulator {

struct Bench {
  Scenario scenario;
  std::array<int64_t, 3> acquisitions{};  // PasStartContinuousSampling calls per channel
  std::optional<int32_t> productQueryJustBefore;  // device of the previous call, if a product query
  CallLog log{callLogCapacity, {}, 0};
  std::string lastError;  // message of the latest failed load; empty after a good one
  std::function<void()> hangReplacement;  // a native test's, in place of blocking; kept by loads
};

// The record, set up at first use: the built-in bench, replaced by the scenario file that
// PASCO_SIM_SCENARIO names, if set and readable.
Bench& bench();

// Replace the scenario, restart the counters and clear the log; a failed load changes nothing
// but lastError.
bool loadJson(Bench& b, std::string_view json, std::string* error);
bool loadFile(Bench& b, const std::string& path, std::string* error);
void loadDefault(Bench& b);

}  // namespace simulator
