// The plot's axes: nice steps, ranges that hold the data within the tick budget, each strip's
// own axis with its bottom and top values labelled, tick labels with the decimals the step needs
// and where they stand, and the value to pixel mapping.
#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <set>
#include <string>
#include <utility>
#include <vector>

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

// What a strip's axis shows, as the plot draws it: the ticks' rows from the value axis, the
// labels placed beside them, free to rise into the title row above the strip's rows.
struct DrawnAxis {
  AxisScale axis;
  std::vector<double> ticks;
  std::vector<int> rows;
  std::vector<TickLabel> labels;
};

DrawnAxis drawnAxis(double minimum, double maximum, int pixels, int labelHeight) {
  DrawnAxis drawn;
  drawn.axis = stripScale(minimum, maximum, pixels, labelHeight);
  drawn.ticks = ticksOf(drawn.axis);
  for (const double tick : drawn.ticks) drawn.rows.push_back(pixelOf(tick, drawn.axis, pixels - 1, 0));
  drawn.labels = placeTickLabels(drawn.rows, labelHeight, -(labelHeight + 2), pixels);
  return drawn;
}

bool isStripStep(double step) {
  const double power = std::pow(10.0, std::floor(std::log10(step) + 1e-9));
  const double factor = step / power;
  for (const double nice : {1.0, 2.0, 2.5, 5.0}) {
    if (std::fabs(factor - nice) < 1e-9) return true;
  }
  return false;
}

// Inputs side by side on one bench, orders of magnitude apart, constants among them (an input
// without calibration at 0, -5, a raw 100000, a pH of 7.0), in strips from the smallest the plot
// makes (room for two labels) to a tall one, at the label heights of 100 % to 200 %: every axis
// shows at least its bottom and top values, labelled, the input filling three quarters of it or
// more (three fifths in the smallest).
TEST(PlotScale, EveryStripShowsItsBottomAndTopValuesWhateverItsHeight) {
  struct Case {
    double minimum, maximum;
  };
  const Case cases[] = {{0, 0},           {-5, -5},          {100000, 100000},     {7.0, 7.0},
                        {123000, 423000}, {6.953, 7.031},    {146012, 153987},     {-250000, 249000},
                        {21.0, 21.35},    {0.0011, 0.0019},  {-0.5, -0.2},         {1e12, 1e12 + 0.25},
                        {-3, 1e5},        {99.99, 100.01},   {3, -7},              {2.5e9, 2.5e9}};
  for (const Case& c : cases) {
    const double low = std::min(c.minimum, c.maximum), high = std::max(c.minimum, c.maximum);
    for (const int labelHeight : {13, 16, 19, 26}) {
      // The smallest: two labels beside the top and bottom rows, the lowest lifted half a label.
      const int smallest = labelHeight + labelHeight / 2 + 2;
      for (const int pixels : {smallest, 2 * labelHeight, 3 * labelHeight, 100, 160, 300}) {
        const std::string what = std::to_string(c.minimum) + ".." + std::to_string(c.maximum) + " in " +
                                 std::to_string(pixels) + " rows, labels " + std::to_string(labelHeight);
        const DrawnAxis drawn = drawnAxis(c.minimum, c.maximum, pixels, labelHeight);
        const AxisScale& axis = drawn.axis;
        EXPECT_LT(axis.low, low) << what;
        EXPECT_GT(axis.high, high) << what;
        EXPECT_TRUE(isStripStep(axis.step)) << what << ": a step of " << axis.step;
        ASSERT_GE(drawn.ticks.size(), 2u) << what;
        EXPECT_LE(drawn.ticks.size(), 8u) << what;
        if (low == high) {
          EXPECT_NEAR((axis.low + axis.high) / 2, low, 1e-9 * std::max(1.0, std::fabs(low)))
              << what << ": a constant mid-strip";
        } else {
          EXPECT_GE((high - low) / (axis.high - axis.low), pixels == smallest ? 0.6 : 0.75)
              << what << ": the input fills its strip";
        }
        ASSERT_GE(drawn.labels.size(), 2u) << what;
        EXPECT_EQ(drawn.labels.front().tick, 0u) << what << ": the bottom value unlabelled";
        EXPECT_EQ(drawn.labels.back().tick, drawn.ticks.size() - 1) << what << ": the top value unlabelled";
        std::set<std::string> texts;
        for (std::size_t k = 0; k < drawn.labels.size(); ++k) {
          const TickLabel& label = drawn.labels[k];
          const int row = drawn.rows[label.tick];
          EXPECT_TRUE(row >= label.top && row < label.top + labelHeight) << what << ": a label off its tick";
          EXPECT_LE(label.top + labelHeight, pixels) << what << ": a label below the strip";
          if (k > 0) {
            EXPECT_LE(label.top + labelHeight, drawn.labels[k - 1].top) << what << ": two labels touch";
          }
          texts.insert(tickText(drawn.ticks[label.tick], axis.step));
        }
        EXPECT_EQ(texts.size(), drawn.labels.size()) << what << ": two labels read the same";
      }
    }
  }
  const AxisScale pH = stripScale(7, 7, 40, 16);
  EXPECT_DOUBLE_EQ(pH.step, 0.05);
  EXPECT_EQ(tickText(ticksOf(pH)[1], pH.step), "7.00");
}

// Ranges of every magnitude and width, in the smallest strips and a little taller: the bottom and
// top values always labelled beside their ticks, clear of each other, the axis holding the range.
TEST(PlotScale, AnyRangeInAnyStripFromTheSmallestHasItsEndsLabelled) {
  for (double magnitude = 1e-6; magnitude < 1e10; magnitude *= 10) {
    for (const double width : {0.0, 1e-7, 1e-3, 0.05, 0.3, 1.0, 2.0}) {
      for (const double centre : {magnitude, -0.37 * magnitude, 0.0}) {
        const double low = centre - width * magnitude * 0.3, high = centre + width * magnitude * 0.7;
        for (const int labelHeight : {13, 19, 26}) {
          const int smallest = labelHeight + labelHeight / 2 + 2;
          for (const int pixels : {smallest, smallest + 7, 2 * labelHeight + 5, 100}) {
            const std::string what = std::to_string(low) + ".." + std::to_string(high) + " in " +
                                     std::to_string(pixels) + " rows, labels " + std::to_string(labelHeight);
            const DrawnAxis drawn = drawnAxis(low, high, pixels, labelHeight);
            EXPECT_LE(drawn.axis.low, low) << what;
            EXPECT_GE(drawn.axis.high, high) << what;
            ASSERT_GE(drawn.labels.size(), 2u) << what;
            EXPECT_EQ(drawn.labels.back().tick, drawn.ticks.size() - 1) << what;
            EXPECT_LE(drawn.labels.back().top + labelHeight, drawn.labels.front().top) << what;
            const double spacing = drawn.axis.step / (drawn.axis.high - drawn.axis.low) * (pixels - 1);
            EXPECT_GE(2 * spacing, labelHeight) << what << ": ticks closer than half a label";
          }
        }
      }
    }
  }
}

// A strip taller than the smallest gets more ticks, all labelled where they have the room.
TEST(PlotScale, ATallerStripHasMoreTicksAllLabelled) {
  const DrawnAxis small = drawnAxis(123000, 423000, 32, 16);
  const DrawnAxis tall = drawnAxis(123000, 423000, 300, 16);
  EXPECT_GT(tall.ticks.size(), small.ticks.size());
  EXPECT_EQ(tall.labels.size(), tall.ticks.size());
  EXPECT_EQ(stripScale(-250000, 249000, 300, 16).step, 100000);
}

TEST(PlotScale, AStripOfNoFiniteRangeIsZeroToOne) {
  for (const auto& [minimum, maximum] : {std::pair{1.0, std::numeric_limits<double>::infinity()},
                                         std::pair{std::nan(""), 1.0}, std::pair{-1e308, 1e308}}) {
    const AxisScale axis = stripScale(minimum, maximum, 100, 16);
    EXPECT_EQ(axis.low, 0) << minimum << ".." << maximum;
    EXPECT_EQ(axis.high, 1) << minimum << ".." << maximum;
  }
}

// Labels too close for all: the lowest and highest stay, the middle ones give way from the
// bottom up; each label stays inside its room.
TEST(PlotScale, TheEndsAreAlwaysLabelledAndMiddleLabelsGiveWay) {
  struct Case {
    std::vector<int> rows;
    int top, bottom;
    std::vector<std::size_t> labelled;
    std::vector<int> tops;
  };
  const Case cases[] = {
      {{30, 25, 20, 15, 0}, -5, 31, {0, 3, 4}, {21, 10, -5}},  // the lowest lifted off the bottom
      {{90, 60, 30, 0}, -12, 100, {0, 1, 2, 3}, {85, 55, 25, -5}},
      {{40, 33, 26, 19, 12}, -12, 50, {0, 2, 4}, {35, 21, 7}},
      {{20, 5}, 0, 30, {0, 1}, {15, 0}},  // the highest held below the top
      {{12}, -12, 30, {0}, {7}},
      {{}, -12, 30, {}, {}},
  };
  for (const Case& c : cases) {
    const auto labels = placeTickLabels(c.rows, 10, c.top, c.bottom);
    ASSERT_EQ(labels.size(), c.labelled.size()) << c.rows.size() << " ticks from " << c.top;
    for (std::size_t k = 0; k < labels.size(); ++k) {
      EXPECT_EQ(labels[k].tick, c.labelled[k]) << k;
      EXPECT_EQ(labels[k].top, c.tops[k]) << k;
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
                        {1000000000000.25, 0.25, "1000000000000.25"},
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
