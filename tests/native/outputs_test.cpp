// The simulated analog output and digital lines: stores, read-back, fixed digital inputs, and
// digital output 0 as the outlier guard's switch.
#include <gtest/gtest.h>

#include <bit>
#include <cstdint>
#include <limits>
#include <string>

#include "driver/connection/driver_state.h"
#include "driver/outputs/outputs.h"
#include "tests/native/module_fixture.h"

namespace {

using modacq::driver;
using modacq::eb;
using modacq::rsa;
using modacq::rsad;
using modacq::rsb;
using modacq::sa;
using modacq::sad;
using modacq::sb;

constexpr int32_t int32Min = std::numeric_limits<int32_t>::min();
constexpr int32_t int32Max = std::numeric_limits<int32_t>::max();

class Outputs : public modacq_test::ModuleTest {
 protected:
  void SetUp() override {
    // Each test starts from a freshly loaded module with one voltage sensor, and the ASSERT stops
    // the test at once if loading fails, so no check runs against a half-built driver.
    ASSERT_TRUE(loadModule(modacq_test::bench(
        2, R"({"sensorName": "Voltage Sensor", "measurements": [{"name": "Voltage"}]})")));
  }
};

TEST_F(Outputs, AllZeroAndGuardOffAtLoad) {
  EXPECT_EQ(rsa(0), 0);
  // Bits are compared so that a stored -0.0 would not pass for the zero expected here.
  EXPECT_EQ(std::bit_cast<uint64_t>(rsad(0)), std::bit_cast<uint64_t>(0.0));
  for (int32_t index = 0; index <= 8; ++index) EXPECT_EQ(rsb(index), 0) << "index " << index;
  EXPECT_FALSE(driver.outlierGuardOn);
}

TEST_F(Outputs, IntegerAndDoubleAnalogOutputsAreSeparateStores) {
  // On success sa returns 0 while sad returns the value it stored, so the two setters report
  // success differently.
  EXPECT_EQ(sa(0, 250), 0);
  EXPECT_EQ(rsa(0), 250);
  EXPECT_EQ(rsad(0), 0.0);

  EXPECT_EQ(sad(0, 2.5), 2.5);
  EXPECT_EQ(rsad(0), 2.5);
  EXPECT_EQ(rsa(0), 250);

  EXPECT_EQ(sa(0, -3), 0);
  EXPECT_EQ(rsad(0), 2.5);
  EXPECT_EQ(rsa(0), -3);
  // Neither lands among the digital outputs.
  for (int32_t index = 0; index <= 8; ++index) EXPECT_EQ(rsb(index), 0) << "index " << index;
}

TEST_F(Outputs, AnalogOutputValuesComeBackUnchanged) {
  // The int32 extremes show that the integer store neither clamps nor wraps.
  for (int32_t value : {int32Min, -777, -1, 777, int32Max}) {
    EXPECT_EQ(sa(0, value), 0) << value;
    EXPECT_EQ(rsa(0), value);
  }
  const double values[] = {2.5,
                           -0.0,
                           std::numeric_limits<double>::denorm_min(),
                           -std::numeric_limits<double>::max(),
                           std::numeric_limits<double>::infinity(),
                           -std::numeric_limits<double>::infinity(),
                           std::numeric_limits<double>::quiet_NaN(),
                           -777.0};
  for (double value : values) {
    SCOPED_TRACE(value);
    // Comparing bits rather than values lets NaN match itself and keeps the sign of -0.0, which ==
    // would ignore.
    const uint64_t bits = std::bit_cast<uint64_t>(value);
    EXPECT_EQ(std::bit_cast<uint64_t>(sad(0, value)), bits);
    EXPECT_EQ(std::bit_cast<uint64_t>(rsad(0)), bits);
  }
}

TEST_F(Outputs, AnalogOutputRefusesEveryOtherIndexAndKeepsItsValues) {
  ASSERT_EQ(sa(0, 11), 0);
  ASSERT_EQ(sad(0, 1.25), 1.25);
  // Every index other than 0 is refused: the integer calls answer 777 and the double calls -777.0,
  // both when setting and reading, and the values at index 0 are left as they were.
  for (int32_t index : {int32Min, -1, 1, 2, 8, 9, int32Max}) {
    SCOPED_TRACE(index);
    EXPECT_EQ(sa(index, 250), 777);
    EXPECT_EQ(sad(index, 2.5), -777.0);
    EXPECT_EQ(rsa(index), 777);
    EXPECT_EQ(rsad(index), -777.0);
  }
  EXPECT_EQ(rsa(0), 11);
  EXPECT_EQ(rsad(0), 1.25);
  for (int32_t index = 0; index <= 8; ++index) EXPECT_EQ(rsb(index), 0) << "index " << index;
}

TEST_F(Outputs, DigitalInputsHaveFixedStates) {
  const struct {
    int32_t index;
    int32_t state;
  } cases[] = {{int32Min, 777}, {-1, 777}, {0, 0}, {1, 1}, {2, 777}, {8, 777}, {int32Max, 777}};
  for (const auto& c : cases) EXPECT_EQ(eb(c.index), c.state) << "index " << c.index;
}

TEST_F(Outputs, DigitalOutputsStoreIndices0To7AndReadBack0To8) {
  // Setting the integer analog output first lets the test show that no sb write, in range or not,
  // lands on it.
  ASSERT_EQ(sa(0, 4242), 0);
  for (int32_t index : {int32Min, -2, -1, 0, 1, 2, 3, 4, 5, 6, 7, 8, 9, 10, int32Max}) {
    // sb returns 777 for every index, stored or refused. The value written to index 3 is 103, so
    // each stored slot is told apart from the others and from the initial 0.
    EXPECT_EQ(sb(index, 100 + index % 100), 777) << "index " << index;
  }
  for (int32_t index = 0; index <= 7; ++index) {
    EXPECT_EQ(rsb(index), 100 + index) << "index " << index;
  }
  EXPECT_EQ(rsb(8), 0);  // read back but never written
  EXPECT_EQ(rsa(0), 4242);  // sb(9, ...) does not reach the integer analog output
  for (int32_t index : {int32Min, -1, 9, 10, int32Max}) {
    EXPECT_EQ(rsb(index), 777) << "index " << index;
  }

  // A negative value is stored and read back as written.
  EXPECT_EQ(sb(3, -5), 777);
  EXPECT_EQ(rsb(3), -5);
}

TEST_F(Outputs, DigitalOutput0SwitchesTheGuardOnExactlyForValue1) {
  // 257 and 65537 both have 1 in their low byte, yet they switch the guard off: the whole value is
  // compared with 1. Each value is tried from both guard states, so the result depends only on the
  // value written.
  for (int32_t value : {1, 0, 2, -1, 257, 65537, int32Min, int32Max}) {
    for (bool guardBefore : {false, true}) {
      SCOPED_TRACE(testing::Message() << "value " << value << ", guard before " << guardBefore);
      driver.outlierGuardOn = guardBefore;
      EXPECT_EQ(sb(0, value), 777);
      EXPECT_EQ(driver.outlierGuardOn, value == 1);
      EXPECT_EQ(rsb(0), value);  // the value itself, not the state of the guard
    }
  }
}

TEST_F(Outputs, OtherDigitalOutputsLeaveTheGuardAlone) {
  for (bool guard : {false, true}) {
    // Writing to digital output 0 sets the guard to a known state before the other indices are
    // tried.
    ASSERT_EQ(sb(0, guard ? 1 : 0), 777);
    for (int32_t index : {int32Min, -1, 1, 7, 8, 9}) {
      for (int32_t value : {0, 1}) {
        sb(index, value);
        EXPECT_EQ(driver.outlierGuardOn, guard) << "index " << index << ", value " << value;
      }
    }
    EXPECT_EQ(rsb(0), guard ? 1 : 0);
  }
}

TEST_F(Outputs, NoneCallsTheVendorLibrary) {
  // After the log is cleared, an empty log shows that none of the seven calls reached the vendor
  // library, whatever the index.
  simulator::clearCallLog();
  for (int32_t index : {int32Min, -1, 0, 1, 7, 8, 9, int32Max}) {
    sa(index, 5);
    sad(index, 5.5);
    rsa(index);
    rsad(index);
    eb(index);
    sb(index, 1);
    rsb(index);
  }
  EXPECT_EQ(simulator::callLogText(), "");
}

}  // namespace
