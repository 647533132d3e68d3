// The plot's axes: nice steps, ranges that hold the data within the tick budget, tick labels
// with the decimals the step needs, and the value to pixel mapping.
#include <gtest/gtest.h>

#include <cmath>
#include <limits>

#include "viewer/plot_scale.h"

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

TEST(PlotScale, TicksAreExactMultiplesFromLowToHigh) {
  const auto ticks = ticksOf(AxisScale{-0.3, 0.3, 0.1});
  ASSERT_EQ(ticks.size(), 7u);
  EXPECT_EQ(ticks[0], -3 * 0.1);
  EXPECT_EQ(ticks[3], 0.0);
  EXPECT_FALSE(std::signbit(ticks[3])) << "no -0 label";
  EXPECT_EQ(ticks[6], 3 * 0.1);
  EXPECT_TRUE(ticksOf(AxisScale{0, 1, 0}).empty());
  EXPECT_TRUE(ticksOf(AxisScale{0, 1e9, 1e-9}).empty()) << "no million ticks";
}

TEST(PlotScale, TickTextsHaveTheDecimalsOfTheStep) {
  struct Case {
    double value, step;
    const char* expected;
  };
  const Case cases[] = {{0.30000000000000004, 0.1, "0.3"}, {-20, 10, "-20"}, {1.5, 0.5, "1.5"},
                        {0.25, 0.25, "0.25"},               {0.0, 0.2, "0.0"}, {2.5, 2.5, "2.5"},
                        {-0.0, 1, "0"},                      {2000000, 1000000, "2e+06"},
                        {0.0005, 0.0005, "0.0005"}};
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
