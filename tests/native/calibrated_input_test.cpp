// The calibrated input: the calibration line, and the outlier guard that swaps a rejected
// reading with the remembered one.
#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <string>
#include <vector>

#include "driver/acquisition/calibrated_input.h"
#include "driver/acquisition/calibration/calibrated_value.h"
#include "tests/native/module_fixture.h"

namespace {

using modacq::driver;
using modacq_test::callsOf;
using modacq_test::startModuleOn;

TEST(OutlierGuard, JudgesMagnitudesAgainstTheRememberedValue) {
  const double nan = std::numeric_limits<double>::quiet_NaN();
  const double inf = std::numeric_limits<double>::infinity();
  const double max = std::numeric_limits<double>::max();
  const double tiny = std::numeric_limits<double>::denorm_min();
  struct Case {
    double remembered, value, expected;
  } cases[] = {
      {4.0, 8.0, 8.0},   {4.0, 2.0, 2.0},   {4.0, -8.0, -8.0}, {4.0, 8.5, 4.0},
      {4.0, 1.5, 4.0},   {-4.0, 3.0, 3.0},  {0.0, 0.0, 0.0},   {0.0, 3.0, 0.0},
      {0.0, -0.0, -0.0}, {1.0, 10.0, 1.0},  {1.0, 1.5, 1.5},   {4.0, nan, 4.0},
      {std::numeric_limits<double>::max(), std::numeric_limits<double>::max(),
       std::numeric_limits<double>::max()},
      {max, max / 2, max / 2},
      {max / 2, max, max},
      // The bounds are exact where half the remembered value is no double: zero lies below
      // half the smallest subnormal, and 2 below half of 5 subnormal steps.
      {tiny, 0.0, tiny},
      {5 * tiny, 2 * tiny, 5 * tiny},
      {5 * tiny, 3 * tiny, 3 * tiny},
      {5 * tiny, 10 * tiny, 10 * tiny},
      {5 * tiny, 11 * tiny, 5 * tiny},
      // Infinity lies above twice every double, and every double below half of infinity.
      {max, inf, max},
      {inf, max, inf},
      {inf, -inf, -inf},
      {nan, 1.0, nan},
  };
  for (const Case& c : cases) {
    double remembered = c.remembered;
    const double result = modacq::screenOutlier(c.value, remembered);
    EXPECT_EQ(std::signbit(result), std::signbit(c.expected)) << c.remembered << " " << c.value;
    EXPECT_TRUE(result == c.expected || (std::isnan(result) && std::isnan(c.expected)))
        << c.remembered << " " << c.value << " gave " << result;
    // The reading is remembered whether or not it was accepted.
    EXPECT_TRUE(remembered == c.value || (std::isnan(remembered) && std::isnan(c.value)));
  }
}

TEST(OutlierGuard, SequencesSwapARejectedReading) {
  struct Case {
    double remembered;
    std::vector<double> readings, answers;
  } cases[] = {
      {10.0, {10, 1000, 10, 10}, {10, 10, 1000, 10}},
      {10.0, {100, 100}, {10, 100}},
      {10.0, {100, 10}, {10, 100}},
      {0.0, {3, 3}, {0, 3}},
  };
  for (const Case& c : cases) {
    double remembered = c.remembered;
    std::vector<double> answers;
    for (double reading : c.readings) answers.push_back(modacq::screenOutlier(reading, remembered));
    EXPECT_EQ(answers, c.answers);
    EXPECT_EQ(remembered, c.readings.back());
  }
}

// Channel 0 reads a ramp 100, 200, 300 ...; channel 1 has no sensor.
const char* rampBench = R"({"sleep": false, "channels": [
  {"exist": 1, "signals": [{"kind": "ramp", "start": 0, "step": 100},
                           {"kind": "constant", "value": 10}]},
  {"exist": 0}]})";

TEST(CalibratedInput, AppliesGainAndOffset) {
  startModuleOn(rampBench);
  EXPECT_EQ(modacq::ead(0), 100.0);
  driver.gain[0] = 2.0;
  driver.offset[0] = -1.0;
  EXPECT_EQ(modacq::ead(0), 399.0);
  driver.gain[1] = 0.1;
  EXPECT_EQ(modacq::ead(1), 10 * 0.1);  // one rounding for the product, one for the sum
}

// The tools check the driver's answers with the same function: the product is rounded to a double
// before the offset is added, never fused with it nor kept wider.
TEST(CalibratedValue, RoundsTheProductBeforeTheSum) {
  // 3 x 0.1 is exactly 2^-55 above the double 0.3; rounded, it is 2^-54 above. Unrounded, the
  // sum would be 2^-55.
  EXPECT_EQ(modacq::calibratedValue(3.0, 0.1, -0.3), std::ldexp(1.0, -54));
  startModuleOn(rampBench);
  driver.gain[1] = 0.1;
  driver.offset[1] = -1.0;
  EXPECT_EQ(modacq::ead(1), modacq::calibratedValue(10.0, 0.1, -1.0));
}

TEST(CalibratedInput, BadIndicesChangeNothingWhateverTheGuard) {
  startModuleOn(rampBench);
  for (bool guard : {false, true}) {
    driver.outlierGuardOn = guard;
    simulator::clearCallLog();
    for (int32_t index : {9, 12, -1}) EXPECT_EQ(modacq::ead(index), -777.0);
    EXPECT_TRUE(simulator::callLog().empty());
    for (int n = 0; n < 12; ++n) EXPECT_EQ(driver.previousValue[n], n < 9 ? 1.0 : 0.0);
  }
}

TEST(CalibratedInput, TheGuardIsOnlyAppliedWhileSwitchedOn) {
  startModuleOn(rampBench);
  EXPECT_EQ(modacq::ead(1), 10.0);
  EXPECT_EQ(modacq::ead(1), 10.0);
  EXPECT_EQ(driver.previousValue[1], 1.0);
  driver.outlierGuardOn = true;
  EXPECT_EQ(modacq::ead(1), 1.0);  // judged against 1.0, swapped
  EXPECT_EQ(modacq::ead(1), 10.0);
  EXPECT_EQ(driver.previousValue[1], 10.0);
}

TEST(CalibratedInput, AnAbsentChannelPassesThroughCalibrationAndGuard) {
  startModuleOn(rampBench);
  EXPECT_EQ(modacq::ead(3), -33.0);
  driver.outlierGuardOn = true;
  EXPECT_EQ(modacq::ead(3), 1.0);
  EXPECT_EQ(modacq::ead(3), -33.0);
  EXPECT_EQ(modacq::ead(3), -33.0);
}

TEST(CalibratedInput, AGuardOnFromLoadJudgesTheFirstReadingAgainstOne) {
  startModuleOn(R"({"sleep": false, "channels": [{"exist": 1,
    "signals": [{"kind": "constant", "value": 10}, {"kind": "constant", "value": 1}]}]})");
  driver.outlierGuardOn = true;
  driver.gain[1] = 1.5;
  EXPECT_EQ(modacq::ead(1), 1.5);
  EXPECT_EQ(modacq::ead(0), 1.0);
  EXPECT_EQ(modacq::ead(0), 10.0);
}

}  // namespace
