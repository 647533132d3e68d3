// A freshly loaded module on a given bench, as the load handler leaves it.
#pragma once

#include <gtest/gtest.h>

#include <string>
#include <string_view>

#include "connection/driver_state.h"
#include "connection/startup.h"
#include "simulator/simulator.h"

inline void startModuleOn(std::string_view scenarioJson) {
  std::string error;
  ASSERT_TRUE(simulator::loadScenarioJson(scenarioJson, &error)) << error;
  modacq::driver = modacq::DriverState{};
  modacq::attachModule();
}

// The calls logged by the stand-in that start with the given function name.
inline std::vector<std::string> callsOf(std::string_view function) {
  std::vector<std::string> found;
  for (const std::string& line : simulator::callLog()) {
    if (line.compare(0, function.size(), function) == 0 &&
        (line.size() == function.size() || line[function.size()] == ' ')) {
      found.push_back(line);
    }
  }
  return found;
}
