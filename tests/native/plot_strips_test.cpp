// The plot's strips: every one stacked, sharing the height when they fit, at their smallest and
// scrolled when not, and every strip brought into view by the scrolling moves.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <string>

#include "tools/view/plot_strips.h"

namespace {

using namespace modacq_view;

TEST(PlotStrips, EveryStripIsStackedNoneBelowItsSmallestHeight) {
  struct Case {
    int top, bottom, count, minimumHeight, gap;
    int atOnce;  // strips wholly inside the height unscrolled
  };
  const Case cases[] = {{10, 310, 3, 40, 6, 3}, {0, 270, 6, 40, 6, 6}, {0, 269, 6, 40, 6, 5},
                        {0, 100, 6, 40, 6, 2},  {0, 39, 1, 40, 6, 0},  {0, 40, 1, 40, 6, 1},
                        {5, 5, 2, 40, 6, 0},    {0, 86, 2, 40, 6, 2},  {0, 85, 2, 40, 6, 1},
                        {0, 301, 9, 1, 0, 9},   {20, 0, 3, 40, 6, 0},
                        // The French window at 1024 x 600: nine inputs in a plot 220 rows high.
                        {4, 182, 9, 36, 2, 4}};
  for (const Case& c : cases) {
    const std::string what = std::to_string(c.bottom - c.top) + " rows for " + std::to_string(c.count);
    const StripStack stack = stackStrips(c.top, c.bottom, c.count, c.minimumHeight, c.gap);
    ASSERT_EQ(stack.bands.size(), static_cast<std::size_t>(c.count)) << what << ": a strip dropped";
    EXPECT_EQ(stack.bands.front().top, c.top) << what;
    EXPECT_EQ(stack.height, stack.bands.back().bottom - c.top) << what;
    int inside = 0;
    for (std::size_t i = 0; i < stack.bands.size(); ++i) {
      const Band& band = stack.bands[i];
      EXPECT_GE(band.bottom - band.top, c.minimumHeight) << what;
      EXPECT_LE(std::abs((band.bottom - band.top) - (stack.bands[0].bottom - stack.bands[0].top)), 1)
          << what << ": strips of one height";
      if (i > 0) {
        EXPECT_EQ(band.top, stack.bands[i - 1].bottom + c.gap) << what;
      }
      if (band.bottom <= c.bottom) ++inside;
    }
    EXPECT_EQ(inside, c.atOnce) << what;
    const int room = std::max(c.bottom - c.top, 0);
    if (c.atOnce == c.count) {
      EXPECT_EQ(stack.bands.back().bottom, c.bottom) << what << ": the strips fill the height";
      EXPECT_EQ(stack.view, room) << what;
    } else if (c.atOnce > 0) {
      // The strips in view at once are the view, short of the height by less than a row each.
      const int filled = stack.bands[static_cast<std::size_t>(c.atOnce - 1)].bottom;
      EXPECT_EQ(stack.view, filled - c.top) << what;
      EXPECT_LE(filled, c.bottom) << what;
      EXPECT_GT(filled + c.atOnce, c.bottom) << what;
    } else {
      EXPECT_EQ(stack.view, room) << what << ": a strip taller than the view";
    }
  }
  EXPECT_TRUE(stackStrips(0, 100, 0, 40, 6).bands.empty());
}

// Nine strips three at a time: next and previous step a strip at a time, so that each one comes
// to the view's top with its title; a page is the three in view; first and last reach the ends.
TEST(PlotStrips, TheMovesBringEveryStripIntoView) {
  const StripStack stack = stackStrips(0, 174, 9, 55, 4);
  const int view = stack.view;
  const int pitch = stack.bands[1].top;
  const int furthest = furthestScroll(stack);
  EXPECT_EQ(furthest, stack.height - view);
  EXPECT_EQ(furthest, 6 * pitch) << "the last three strips whole at the end";
  int scrolled = 0;
  for (int strip = 1; strip < 9; ++strip) {
    scrolled = scrolledBy(StripMove::next, scrolled, stack);
    const Band& band = stack.bands[static_cast<std::size_t>(strip)];
    EXPECT_EQ(scrolled, std::min(band.top, furthest)) << strip;
    EXPECT_TRUE(band.top - scrolled >= 0 && band.bottom - scrolled <= view) << strip << " in view";
  }
  EXPECT_EQ(scrolledBy(StripMove::next, scrolled, stack), furthest) << "held at the end";
  EXPECT_EQ(scrolledBy(StripMove::previous, furthest, stack), stack.bands[5].top);
  EXPECT_EQ(scrolledBy(StripMove::previous, pitch + 10, stack), pitch) << "to the strip cut at the top";
  EXPECT_EQ(scrolledBy(StripMove::previous, 0, stack), 0);
  EXPECT_EQ(scrolledBy(StripMove::pageDown, 0, stack), 3 * pitch);
  EXPECT_EQ(scrolledBy(StripMove::pageDown, 3 * pitch, stack), furthest);
  EXPECT_EQ(scrolledBy(StripMove::pageUp, furthest, stack), furthest - 3 * pitch);
  EXPECT_EQ(scrolledBy(StripMove::pageUp, pitch, stack), 0);
  EXPECT_EQ(scrolledBy(StripMove::last, 0, stack), furthest);
  EXPECT_EQ(scrolledBy(StripMove::first, furthest, stack), 0);
  EXPECT_EQ(clampedScroll(-5, stack), 0);
  EXPECT_EQ(clampedScroll(furthest + 50, stack), furthest);
  // A view smaller than one strip still pages on by a strip.
  const StripStack tall = stackStrips(0, 30, 4, 55, 4);
  EXPECT_EQ(scrolledBy(StripMove::pageDown, 0, tall), tall.bands[1].top);
}

TEST(PlotStrips, StripsThatFitDoNotScroll) {
  const StripStack stack = stackStrips(0, 300, 3, 55, 4);
  EXPECT_EQ(furthestScroll(stack), 0);
  for (const StripMove move : {StripMove::next, StripMove::pageDown, StripMove::last}) {
    EXPECT_EQ(scrolledBy(move, 0, stack), 0);
  }
  EXPECT_EQ(scrolledBy(StripMove::next, 0, StripStack{}), 0) << "nothing plotted";
}

}  // namespace
