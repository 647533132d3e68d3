/*
 * Native control functions, each forwarding to the single bench() record. The log readers,
 * clearCallLog and setHangReplacement act on the same record the vendor functions update.
 */
#include "vendor_stand_in/simulator.h"

#include <utility>

#include "vendor_stand_in/bench.h"

namespace simulator {

bool loadScenarioJson(std::string_view json, std::string* error) {
  return loadJson(bench(), json, error);
}

bool loadScenarioFile(const std::string& path, std::string* error) {
  return loadFile(bench(), path, error);
}

void loadDefaultScenario() { loadDefault(bench()); }

const std::string& lastLoadError() { return bench().lastError; }

// Returns a copy in order, so later calls do not change it.
std::vector<std::string> callLog() { return linesInOrder(bench().log); }

std::string callLogText() { return joinedLines(bench().log); }

void clearCallLog() { clearLines(bench().log); }

void setHangReplacement(std::function<void()> replacement) {
  bench().hangReplacement = std::move(replacement);
}

}  // namespace simulator
