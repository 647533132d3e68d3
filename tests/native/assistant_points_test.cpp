// The assistant's arithmetic: gain and offset from two reference points, and when the last
// readings count as steady.
#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <vector>

#include "tools/assistant/calibration_assistant.h"
#include "tools/assistant/detailed_plan_and_proven_write.h"

namespace modacq_assistant {
namespace {

constexpr double nan = std::numeric_limits<double>::quiet_NaN();
constexpr double infinity = std::numeric_limits<double>::infinity();

// Within a few units in the last place of the largest term of raw * gain + offset.
void expectCalibrates(const TwoPointResult& r, const ReferencePoint& p) {
  const double calibrated = p.raw * r.gain + r.offset;
  const double scale = std::fmax(std::fabs(p.raw * r.gain), std::fabs(p.value)) + 1e-300;
  EXPECT_LE(std::fabs(calibrated - p.value), 8 * scale * std::numeric_limits<double>::epsilon())
      << "raw " << p.raw << " calibrates to " << calibrated << ", not " << p.value;
}

TEST(AssistantTwoPoints, GainAndOffsetTakeEachRawReadingToItsValue) {
  struct Case {
    ReferencePoint first, second;
    double gain, offset;  // NaN: checked only through the points
  };
  const Case cases[] = {
      {{0, 0}, {1000, 10}, 0.01, 0},
      {{1000, 4}, {31000, 7}, 1e-4, 3.9},  // pH buffers
      // Negative slopes, both ways round.
      {{-200000, 50}, {200000, -50}, -2.5e-4, 0},
      {{200000, -50}, {-200000, 50}, -2.5e-4, 0},
      // Raw readings at the ends of the signed 20-bit and the unsigned 24-bit ranges.
      {{-524288, -10}, {524287, 10}, nan, nan},
      {{0, 0}, {16777215, 100}, 100.0 / 16777215.0, 0},
      {{16777215, 0}, {16777115, 1}, -0.01, nan},
      // Just far enough apart, and a mean of readings rather than one.
      {{5000, 1}, {5100, 2}, 0.01, nan},
      {{-0.5, 20}, {99.5, 21}, 0.01, 20.005},
      // Equal values give a gain of 0: the input then reads that value whatever the sensor.
      {{0, 3}, {500, 3}, 0, 3},
      // Huge values that still have a finite gain and offset.
      {{0, -1e307}, {1000, 1e307}, 2e304, -1e307},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << c.first.raw << " -> " << c.first.value << ", "
                                    << c.second.raw << " -> " << c.second.value);
    const TwoPointResult r = gainAndOffset(c.first, c.second);
    ASSERT_EQ(r.fault, TwoPointFault::None);
    if (!std::isnan(c.gain)) {
      EXPECT_DOUBLE_EQ(r.gain, c.gain);
    }
    if (!std::isnan(c.offset)) {
      EXPECT_NEAR(r.offset, c.offset, 1e-12 * (1 + std::fabs(c.offset)));
    }
    expectCalibrates(r, c.first);
    expectCalibrates(r, c.second);
  }
}

TEST(AssistantTwoPoints, RefusesPointsThatGiveNoSoundGain) {
  struct Case {
    ReferencePoint first, second;
    TwoPointFault fault;
  };
  const Case cases[] = {
      {{1000, 0}, {1000, 1}, TwoPointFault::RawTooClose},
      {{1000, 0}, {1099, 1}, TwoPointFault::RawTooClose},  // one count short of the rule
      {{1099, 1}, {1000, 0}, TwoPointFault::RawTooClose},
      {{1000, 0}, {1099.99, 1}, TwoPointFault::RawTooClose},
      {{nan, 0}, {1000, 1}, TwoPointFault::NotFinite},
      {{0, 0}, {1000, nan}, TwoPointFault::NotFinite},
      {{0, infinity}, {1000, 1}, TwoPointFault::NotFinite},
      {{0, 0}, {-infinity, 1}, TwoPointFault::NotFinite},
      // Finite points whose gain or offset is not.
      {{0, -1.5e308}, {100, 1.5e308}, TwoPointFault::NotFinite},
      {{-1.7e308, 0}, {1.7e308, 1}, TwoPointFault::NotFinite},   // the span overflows
      {{1e300, 0}, {2e300, 1e300}, TwoPointFault::None},
      {{1e300, 0}, {1.000000000000001e300, 1e300}, TwoPointFault::NotFinite},  // the offset
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << c.first.raw << " -> " << c.first.value << ", "
                                    << c.second.raw << " -> " << c.second.value);
    const TwoPointResult r = gainAndOffset(c.first, c.second);
    EXPECT_EQ(r.fault, c.fault);
    if (r.fault != TwoPointFault::None) {
      EXPECT_EQ(r.gain, 1.0);  // the defaults stay: nothing half-computed reaches the window
      EXPECT_EQ(r.offset, 0.0);
    } else {
      EXPECT_TRUE(std::isfinite(r.gain) && std::isfinite(r.offset));
    }
  }
}

TEST(AssistantTwoPoints, RawRangesFollowTheMeasurement) {
  struct Case {
    int input;
    double raw;
    bool inRange;
  };
  const Case cases[] = {
      {0, -524288, true},   {0, 524287, true},   {0, 524288, false}, {0, -524289, false},
      {4, -524288, true},   {7, 524287.5, false}, {2, 0, true},       {2, -1, false},
      {5, 16777215, true},  {8, 16777216, false}, {8, -0.5, false},   {3, nan, false},
      {1, infinity, false}, {-1, 0, true},        {9, 524288, false},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(rawReadingInRange(c.input, c.raw), c.inRange) << "input " << c.input << " raw "
                                                            << c.raw;
  }
}

TEST(AssistantSteadiness, SteadyOnlyWhenTheWindowIsFullAndWithinTheSpread) {
  const SteadinessRule four{4, 10.0};
  struct Case {
    std::vector<double> recent;
    SteadinessRule rule;
    std::size_t count;
    double spread, mean;
    bool steady;
  };
  const Case cases[] = {
      {{}, four, 0, 0, 0, false},
      {{100, 100, 100}, four, 3, 0, 100, false},            // the window is not full yet
      {{100, 100, 100, 100}, four, 4, 0, 100, true},
      {{100, 110, 105, 100}, four, 4, 10, 103.75, true},    // spread at the limit
      {{100, 111, 105, 100}, four, 4, 11, 104, false},      // one count beyond
      // Only the last readings count: an old jump no longer matters, a new one does.
      {{0, 5000, 100, 104, 98, 102}, four, 4, 6, 101, true},
      {{100, 104, 98, 102, 5000}, four, 4, 4902, 1326, false},
      // Noise around a value at the top of the 24-bit range.
      {{16777210, 16777215, 16777209, 16777212}, four, 4, 6, 16777211.5, true},
      {{-524288, -524280, -524284, -524286}, four, 4, 8, -524284.5, true},
      // The header's own rule wants readings that do not move at all.
      {std::vector<double>(10, 7.0), SteadinessRule{}, 10, 0, 7, true},
      {{7, 7, 7, 7, 7, 7, 7, 7, 7, 8}, SteadinessRule{}, 10, 1, 7.1, false},
      // A rule of no readings has nothing to take.
      {{5, 5}, SteadinessRule{0, 10.0}, 0, 0, 0, false},
      {{5}, SteadinessRule{1, 0.0}, 1, 0, 5, true},
      {{5, 5, 5, 5}, SteadinessRule{4, -1.0}, 4, 0, 5, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::PrintToString(c.recent));
    const Steadiness s = steadinessOf(c.recent, c.rule);
    EXPECT_EQ(s.count, c.count);
    EXPECT_DOUBLE_EQ(s.spread, c.spread);
    EXPECT_DOUBLE_EQ(s.mean, c.mean);
    EXPECT_EQ(s.steady, c.steady);
  }
}

TEST(AssistantSteadiness, AReadingThatIsNotANumberIsNeverSteady) {
  const Steadiness s = steadinessOf({10, 10, nan, 10}, SteadinessRule{4, 100.0});
  EXPECT_EQ(s.count, 4u);
  EXPECT_FALSE(s.steady);
  EXPECT_TRUE(std::isnan(s.mean));
  // Once it has left the window, the readings are steady again.
  EXPECT_TRUE(steadinessOf({10, 10, nan, 10, 10, 10, 10}, SteadinessRule{4, 100.0}).steady);
  EXPECT_FALSE(steadinessOf({10, 10, 10, 10}, SteadinessRule{4, nan}).steady);
}

TEST(AssistantSteadiness, TheDefaultRuleSettlesOnQuietReadingsOnly) {
  const SteadinessRule rule = defaultSteadinessRule();
  // A sensor still settling into its reference, then quiet: steady only once the drift has
  // left the window.
  std::vector<double> readings;
  for (int k = 0; k < 20; ++k) readings.push_back(20000 + 4000 * std::exp(-k / 2.0));
  EXPECT_FALSE(steadinessOf(readings, rule).steady);
  for (int k = 0; k < 10; ++k) readings.push_back(20000 + (k % 3) * 5);
  const Steadiness quiet = steadinessOf(readings, rule);
  EXPECT_TRUE(quiet.steady);
  EXPECT_NEAR(quiet.mean, 20004.5, 1e-9);
}

}  // namespace
}  // namespace modacq_assistant
