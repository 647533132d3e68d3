#include "simulator/simulator.h"

#include <utility>

#include "simulator/bench.h"

namespace simulator {

bool loadScenarioJson(std::string_view json, std::string* error) {
  return loadJson(bench(), json, error);
}

bool loadScenarioFile(const std::string& path, std::string* error) {
  return loadFile(bench(), path, error);
}

void loadDefaultScenario() { loadDefault(bench()); }

const std::string& lastLoadError() { return bench().lastError; }

const std::vector<std::string>& callLog() { return bench().log; }

std::string callLogText() {
  const auto& log = bench().log;
  size_t size = 0;
  for (const auto& line : log) size += line.size() + 1;
  std::string text;
  text.reserve(size);
  for (size_t i = 0; i < log.size(); ++i) {
    if (i > 0) text += '\n';
    text += log[i];
  }
  return text;
}

void clearCallLog() { bench().log.clear(); }

void setHangReplacement(std::function<void()> replacement) {
  bench().hangReplacement = std::move(replacement);
}

}  // namespace simulator
