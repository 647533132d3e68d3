// The plot's axes: nice steps, ranges that hold the data within the tick budget, each strip's
// own axis, the stacking of the strips, tick labels with the decimals the step needs, and the
// value to pixel mapping.
#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <set>
#include <string>

#include "tools/view/plot_scale.h"

namespace {

using namespace modacq_view;

TEST(PlotScale, NiceStepIsOneTwoOrFiveTimesAPowerOfTenAtOrAbove) {
  struct Case {
    double rough, expected;
  };
  const Case cases[] = {{1, 1},       {1.01, 2},   {2, 2},       {2.1, 5},   {4.99, 5},
                        {5.01, 10},   {0.3, 0.5},  {0.2, 0.2},   {0.07, 0.1}, {1234, 2000},
                        {250000, 500000}, {1e-7, 1e-7}, {0, 1}, {-3, 1},
                        {std::numeric_limits<double>::infinity(), 1}};
  for (const Case& c : cases) EXPECT_DOUBLE_EQ(niceStep(c.rough), c.expected) << c.rough;
}

TEST(PlotScale, TheAxisHoldsTheDataOnWholeStepsWithinTheTickBudget) {
  struct Case {
    double minimum, maximum;
    int maxTicks;
  };
  const Case cases[] = {{0, 10, 5},          {-3.2, 7.9, 5},    {-500000, 498250, 8},
                        {69990, 70010, 6},   {0.0011, 0.0019, 4}, {-1e-3, 2e-3, 10},
                        {7, 3, 5},           {1e12, 1.0000001e12, 5}, {-250000, 250000, 2},
                        {0.1, 0.7, 3}};
  for (const Case& c : cases) {
    const AxisScale axis = niceScale(c.minimum, c.maximum, c.maxTicks);
    const double low = std::min(c.minimum, c.maximum), high = std::max(c.minimum, c.maximum);
    EXPECT_LE(axis.low, low) << c.minimum << ".." << c.maximum;
    EXPECT_GE(axis.high, high) << c.minimum << ".." << c.maximum;
    EXPECT_EQ(niceStep(axis.step), axis.step) << "a nice step";
    const double intervals = (axis.high - axis.low) / axis.step;
    EXPECT_NEAR(intervals, std::round(intervals), 1e-6) << "whole steps";
    EXPECT_LE(std::round(intervals), c.maxTicks) << c.minimum << ".." << c.maximum;
    // Not wasteful: the data fills more than a third of the axis.
    EXPECT_GT((high - low) / (axis.high - axis.low), 0.33) << c.minimum << ".." << c.maximum;
  }
}

TEST(PlotScale, AConstantReadingSitsInsideAnAxisAroundIt) {
  for (const double value : {0.0, 100000.0, -33.0, 7.25}) {
    const AxisScale axis = niceScale(value, value, 5);
    EXPECT_LT(axis.low, value);
    EXPECT_GT(axis.high, value);
  }
  const AxisScale around = niceScale(-250000, 250000, 1);  // one interval: taken as two
  EXPECT_LE(around.low, -250000);
  EXPECT_GE(around.high, 250000);
  EXPECT_LE((around.high - around.low) / around.step, 2.0 + 1e-9);
  const AxisScale broken = niceScale(std::nan(""), 1, 5);
  EXPECT_EQ(broken.low, 0);
  EXPECT_EQ(broken.high, 1);
}

// Ranges of inputs side by side on one bench, orders of magnitude apart: each strip's axis is its
// own range, filled, with readable ticks.
TEST(PlotScale, AStripsAxisIsItsInputsOwnRangeFilledWithDistinctTicks) {
  struct Case {
    double minimum, maximum;
  };
  const Case cases[] = {{6.953, 7.031},       {146012, 153987},     {-250000, 249000},
                        {21.0, 21.35},        {0.0011, 0.0019},     {-0.5, -0.2},
                        {1e12, 1e12 + 0.25},  {-3, 1e5},            {99.99, 100.01},
                        {149999, 150000},     {3, -7}};
  for (const Case& c : cases) {
    const double low = std::min(c.minimum, c.maximum), high = std::max(c.minimum, c.maximum);
    for (int maxTicks = 1; maxTicks <= 8; ++maxTicks) {
      const std::string what = std::to_string(c.minimum) + ".." + std::to_string(c.maximum) +
                               " in " + std::to_string(maxTicks) + " ticks";
      const AxisScale axis = stripScale(c.minimum, c.maximum, maxTicks);
      EXPECT_LT(axis.low, low) << what;
      EXPECT_GT(axis.high, high) << what;
      // A margin on either side, and the data more than four fifths of the strip.
      EXPECT_GT((high - low) / (axis.high - axis.low), 0.8) << what;
      const double power = std::pow(10.0, std::floor(std::log10(axis.step) + 1e-9));
      const double factor = axis.step / power;
      EXPECT_TRUE(std::fabs(factor - 1) < 1e-9 || std::fabs(factor - 2) < 1e-9 ||
                  std::fabs(factor - 2.5) < 1e-9 || std::fabs(factor - 5) < 1e-9)
          << what << ": a step of " << axis.step;
      const auto ticks = ticksOf(axis);
      EXPECT_LE(ticks.size(), static_cast<std::size_t>(maxTicks)) << what;
      EXPECT_GE(ticks.size(), maxTicks >= 4 ? 2u : 1u) << what;
      std::set<std::string> texts;
      for (const double tick : ticks) {
        EXPECT_GE(tick, axis.low - axis.step * 1e-6) << what;
        EXPECT_LE(tick, axis.high + axis.step * 1e-6) << what;
        texts.insert(tickText(tick, axis.step));
      }
      EXPECT_EQ(texts.size(), ticks.size()) << what << ": two ticks read the same";
    }
  }
}

TEST(PlotScale, AConstantInputIsAFlatLineMidStripOnASmallRange) {
  for (const double value : {0.0, 7.0, 100000.0, -33.0, 1e-5, 2.5e9}) {
    for (const int maxTicks : {1, 3, 6}) {
      const AxisScale axis = stripScale(value, value, maxTicks);
      EXPECT_NEAR((axis.low + axis.high) / 2, value, 1e-9 * std::max(1.0, std::fabs(value))) << value;
      EXPECT_LE(axis.high - axis.low, value == 0 ? 2.0 : 0.02 * std::fabs(value) * (1 + 1e-12)) << value;
      EXPECT_GT(axis.high - axis.low, 0) << value;
      const auto ticks = ticksOf(axis);
      EXPECT_GE(ticks.size(), 1u) << value;
      EXPECT_LE(ticks.size(), static_cast<std::size_t>(maxTicks)) << value;
    }
  }
  const AxisScale pH = stripScale(7, 7, 3);
  EXPECT_DOUBLE_EQ(pH.step, 0.05);
  EXPECT_EQ(tickText(ticksOf(pH)[1], pH.step), "7.00");
  const AxisScale broken = stripScale(1, std::numeric_limits<double>::infinity(), 5);
  EXPECT_EQ(broken.low, 0);
  EXPECT_EQ(broken.high, 1);
  const AxisScale overflowing = stripScale(-1e308, 1e308, 5);
  EXPECT_TRUE(std::isfinite(overflowing.high - overflowing.low));
}

TEST(PlotScale, StripsShareTheHeightAndTheLastOnesGiveWayWhenItIsShort) {
  struct Case {
    int top, bottom, count, minimumHeight, gap;
    std::size_t shown;
  };
  const Case cases[] = {{10, 310, 3, 40, 6, 3}, {0, 270, 6, 40, 6, 6},  {0, 269, 6, 40, 6, 5},  {0, 100, 6, 40, 6, 2},
                        {0, 39, 1, 40, 6, 0},   {0, 40, 1, 40, 6, 1},   {5, 5, 2, 40, 6, 0},
                        {0, 86, 2, 40, 6, 2},   {0, 85, 2, 40, 6, 1},   {0, 100, 0, 40, 6, 0},
                        {0, 301, 9, 1, 0, 9},   {20, 0, 3, 40, 6, 0}};
  for (const Case& c : cases) {
    const std::string what = std::to_string(c.bottom - c.top) + " pixels for " + std::to_string(c.count);
    const StripStack stack = stackStrips(c.top, c.bottom, c.count, c.minimumHeight, c.gap);
    ASSERT_EQ(stack.bands.size(), c.shown) << what;
    EXPECT_EQ(stack.hidden, std::max(c.count, 0) - static_cast<int>(c.shown)) << what;
    if (stack.bands.empty()) continue;
    EXPECT_EQ(stack.bands.front().top, c.top) << what;
    EXPECT_EQ(stack.bands.back().bottom, c.bottom) << what << ": the strips fill the height";
    for (std::size_t i = 0; i < stack.bands.size(); ++i) {
      const Band& band = stack.bands[i];
      EXPECT_GE(band.bottom - band.top, c.minimumHeight) << what;
      EXPECT_LE(std::abs((band.bottom - band.top) - (stack.bands[0].bottom - stack.bands[0].top)), 1)
          << what << ": strips of one height";
      if (i > 0) {
        EXPECT_EQ(band.top, stack.bands[i - 1].bottom + c.gap) << what;
      }
    }
  }
}

TEST(PlotScale, TicksAreExactMultiplesFromLowToHigh) {
  const auto ticks = ticksOf(AxisScale{-0.3, 0.3, 0.1});
  ASSERT_EQ(ticks.size(), 7u);
  EXPECT_EQ(ticks[0], -3 * 0.1);
  EXPECT_EQ(ticks[3], 0.0);
  EXPECT_FALSE(std::signbit(ticks[3])) << "no -0 label";
  EXPECT_EQ(ticks[6], 3 * 0.1);
  EXPECT_TRUE(ticksOf(AxisScale{0, 1, 0}).empty());
  EXPECT_TRUE(ticksOf(AxisScale{0, 1e9, 1e-9}).empty()) << "no million ticks";
  // Ends between multiples: the multiples inside.
  const auto inside = ticksOf(AxisScale{6.93, 7.07, 0.05});
  ASSERT_EQ(inside.size(), 3u);
  EXPECT_EQ(inside[0], 139 * 0.05);
  EXPECT_EQ(inside[2], 141 * 0.05);
  EXPECT_TRUE(ticksOf(AxisScale{7.01, 7.04, 0.05}).empty());
}

TEST(PlotScale, TickTextsHaveTheDecimalsOfTheStep) {
  struct Case {
    double value, step;
    const char* expected;
  };
  const Case cases[] = {{0.30000000000000004, 0.1, "0.3"}, {-20, 10, "-20"}, {1.5, 0.5, "1.5"},
                        {0.25, 0.25, "0.25"},               {0.0, 0.2, "0.0"}, {2.5, 2.5, "2.5"},
                        {-0.0, 1, "0"},                      {2000000, 1000000, "2e+06"},
                        {0.0005, 0.0005, "0.0005"}, {7.05, 0.05, "7.05"}, {7500000, 2500000, "7.5e+06"},
                        {1000000000000.05, 0.05, "1000000000000.05"},
                        {6.9500000000000002, 0.05, "6.95"}, {148000, 2000, "148000"}};
  for (const Case& c : cases) EXPECT_EQ(tickText(c.value, c.step), c.expected) << c.value;
}

TEST(PlotScale, PixelsRunEitherWayAndStayNearTheAxis) {
  const AxisScale axis{0, 100, 20};
  EXPECT_EQ(pixelOf(0, axis, 300, 100), 300);  // a value axis: up the screen
  EXPECT_EQ(pixelOf(100, axis, 300, 100), 100);
  EXPECT_EQ(pixelOf(25, axis, 300, 100), 250);
  EXPECT_EQ(pixelOf(50, axis, 10, 210), 110);
  EXPECT_EQ(pixelOf(1e300, axis, 0, 100), 500) << "far values are clamped";
  EXPECT_EQ(pixelOf(-1e300, axis, 0, 100), -400);
  EXPECT_EQ(pixelOf(std::nan(""), axis, 7, 100), 7);
}

}  // namespace
