// A module loaded afresh for each test on a bench of the stand-in, and unloaded after it.
#pragma once

#include <gtest/gtest.h>

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "driver/connection/driver_state.h"
#include "driver/connection/startup.h"
#include "driver/exports/module_load.h"
#include "vendor_stand_in/simulator.h"

namespace modacq_test {

// The handle the benches' PasInit answers; every logged call after it carries it, so the
// expected log lines of the tests start with "7".
constexpr int32_t benchHandle = 7;

inline std::string benchHead() {
  return R"({"handle": )" + std::to_string(benchHandle) + R"(, "sleep": false, )";
}

// A bench with one interface at device index 0 answering the given product ID, and the given
// channel objects (JSON, comma-separated, channel 0 first).
inline std::string bench(int32_t productId, std::string_view channels) {
  return benchHead() + R"("devices": [{"index": 0, "productId": )" + std::to_string(productId) +
         R"(}], "channels": [)" + std::string(channels) + "]}";
}

// The same channels with no interface listed at all.
inline std::string benchWithoutInterface(std::string_view channels) {
  return benchHead() + R"("devices": [], "channels": [)" + std::string(channels) + "]}";
}

inline ::testing::AssertionResult useBench(std::string_view json) {
  std::string error;
  if (simulator::loadScenarioJson(json, &error)) return ::testing::AssertionSuccess();
  return ::testing::AssertionFailure() << "bench refused: " << error << "\n" << json;
}

// A fresh module state, as the load handler leaves it, on the given bench.
inline void startModuleOn(std::string_view json) {
  ASSERT_TRUE(useBench(json));
  modacq::driver = modacq::DriverState{};
  modacq::attachModule();
}

class ModuleTest : public ::testing::Test {
 protected:
  // A fresh module state, loaded as the load handler does it, on the given bench.
  static ::testing::AssertionResult loadModule(std::string_view json) {
    modacq::driver = modacq::DriverState{};
    ::testing::AssertionResult loaded = useBench(json);
    if (loaded) modacq::attachModule();
    return loaded;
  }

  // The bench changes under the loaded module (a sensor swapped, the interface unplugged):
  // the module keeps its state, and the call log starts again empty.
  static ::testing::AssertionResult changeBench(std::string_view json) { return useBench(json); }

  void TearDown() override { modacq::detachModule(); }
};

// The logged vendor calls of one function, by name.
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

}  // namespace modacq_test
