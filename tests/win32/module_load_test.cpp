// Loading the real module beside the stand-in: start-up, the raw input through the register
// convention, unload without vendor calls, and a fresh state at each load.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "tests/win32/host.h"

namespace {

// The scenario text is built once and loaded before each test.
const std::string benchScenario = voltageAndLightBench(2);

class ModuleLoad : public ::testing::Test {
 protected:
  void SetUp() override {
    // The scenario must be in place before the module loads, because start-up already calls the
    // vendor functions, as StartUpBeginsTheLibraryAndFindsTheInterface shows.
    ASSERT_TRUE(loadScenario(benchScenario));
    module = loadModule();
  }
  void TearDown() override {
    // The module may already be null, because UnloadCallsNoVendorFunction releases it itself.
    if (module) unloadModule(module);
  }
  HMODULE module = nullptr;
};

TEST_F(ModuleLoad, EaIsFoundByNameAndByOrdinal) {
  const void* byName = entryByName(module, "ea");
  ASSERT_NE(byName, nullptr);
  EXPECT_EQ(byName, entryByOrdinal(module, 111));
}

TEST_F(ModuleLoad, EaReadsTheScenarioThroughTheRegisterConvention) {
  struct Case {
    int32_t index;
    int32_t expected;
  } cases[] = {{0, 10000}, {2, 197121}, {6, -1}, {3, -33}, {5, -33},
               {-1, -777}, {9, -777}, {1000, -777}};
  for (const Case& c : cases) {
    EXPECT_EQ(callInt(module, "ea", {intArg(c.index)}), c.expected) << "ea(" << c.index << ")";
  }
}

TEST_F(ModuleLoad, AnAcquisitionCallsTheVendorInOrderOnItsChannel) {
  // The log is cleared so that only the calls of this one acquisition are compared.
  standIn().clearCallLog();
  EXPECT_EQ(callInt(module, "ea", {intArg(6)}), -1);
  const std::vector<std::string> expected = {
      "PasGetDevices 7 * 1000",      "PasGetNumMeasurements 7 0 2",
      "PasStartContinuousSampling 7 0 2 20", "PasMSsleep 60",
      "PasGetSampleData 7 0 2 3 * 9", "PasStopContinuousSampling 7 0 2"};
  EXPECT_EQ(callLogLines(), expected);
}

TEST_F(ModuleLoad, BadIndexAndAbsentChannelCallNothing) {
  standIn().clearCallLog();
  // Index 9 is out of range and input 4 lies on an absent channel, so neither may reach the
  // vendor.
  callInt(module, "ea", {intArg(9)});
  callInt(module, "ea", {intArg(4)});
  EXPECT_EQ(callLog(), "");
}

TEST_F(ModuleLoad, StartUpBeginsTheLibraryAndFindsTheInterface) {
  unloadModule(module);
  // The log is cleared between unload and load so that it holds the start-up calls. Only the first
  // five lines are fixed.
  standIn().clearCallLog();
  module = loadModule();
  const std::vector<std::string> lines = callLogLines();
  ASSERT_GE(lines.size(), 5u);
  EXPECT_EQ(lines[0], "PasInit");
  EXPECT_EQ(lines[1], "PasStart 7");
  EXPECT_EQ(lines[2], "PasGetDevices 7 * 1000");
  EXPECT_EQ(lines[3], "PasGetDevices 7 * 1000");
  EXPECT_EQ(lines[4], "PasGetDeviceProductID 7 -10");
}

TEST_F(ModuleLoad, UnloadCallsNoVendorFunction) {
  standIn().clearCallLog();
  unloadModule(module);
  // Set to null so that TearDown does not unload the module a second time.
  module = nullptr;
  EXPECT_EQ(callLog(), "");
}

TEST_F(ModuleLoad, EachLoadStartsAfresh) {
  unloadModule(module);
  // A different scenario is loaded while no module is present, so the next load must find the
  // device at index 3 rather than anything kept from the first load.
  ASSERT_TRUE(loadScenario(R"({"sleep": false, "devices": [{"index": 3, "productId": 5}],
    "channels": [{"exist": 0}, {"exist": 1, "measurements": [{"name": "Force"}],
                 "frame": [0, 5, 0, 0]}, {"exist": 0}]})"));
  module = loadModule();
  EXPECT_EQ(callInt(module, "ea", {intArg(0)}), -33);
  EXPECT_EQ(callInt(module, "ea", {intArg(3)}), 5);
  const std::vector<std::string> lines = callLogLines();
  // The second-to-last logged call carries the new device index 3, which shows that the reload
  // found the new device.
  EXPECT_EQ(lines[lines.size() - 2], "PasGetSampleData 1 3 1 3 * 9");
}

}  // namespace
