// Control of the stand-in vendor library: which bench it plays, and the log of the calls made
// to it. Until a scenario is loaded the built-in classroom bench is in force (or the scenario
// file that the environment variable PASCO_SIM_SCENARIO names, read at first use).
#pragma once

#include <cstddef>
#include <functional>
#include <string>
#include <string_view>
#include <vector>

namespace simulator {

// Loading a scenario restarts the acquisition counts and clears the call log. A failed load
// keeps the scenario in force and gives the reason in *error (and in lastLoadError()).
bool loadScenarioJson(std::string_view json, std::string* error = nullptr);
bool loadScenarioFile(const std::string& path, std::string* error = nullptr);
void loadDefaultScenario();

// Message of the latest failed load, including one at first use; empty after a good load.
const std::string& lastLoadError();

// One line per vendor call: the function's name, then each argument in decimal, a buffer as
// "*", separated by single spaces; the newest callLogCapacity lines, oldest first (more than
// two full device scans and a start-up). callLogText joins the lines with '\n'.
inline constexpr std::size_t callLogCapacity = 65536;
std::vector<std::string> callLog();
std::string callLogText();
void clearCallLog();

// A PasGetSampleData call that the scenario makes hang (devices[].hangAfter) never returns. A
// native test may give a function to run instead: the call then answers 0 when it returns, with
// nothing written. An empty function restores the block; loads keep the function.
void setHangReplacement(std::function<void()> replacement);

}  // namespace simulator
