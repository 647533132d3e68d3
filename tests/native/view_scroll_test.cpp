// The window's content scrolled within its ends, and brought to show the focused control.
#include <gtest/gtest.h>

#include "tools/view/content_scroll.h"

namespace modacq_view {
namespace {

TEST(ContentScroll, StaysWithinTheContentsEnds) {
  struct Case {
    int offset, content, page, kept;
  };
  const Case cases[] = {
      {-30, 1000, 400, 0},   {250, 1000, 400, 250}, {900, 1000, 400, 600},
      {600, 1000, 400, 600}, {50, 300, 400, 0},     {0, 0, 400, 0},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(clampedOffset(c.offset, c.content, c.page), c.kept)
        << c.offset << " in " << c.content << " by pages of " << c.page;
  }
}

TEST(ContentScroll, ShowsTheFocusedControlMovingAsLittleAsItCan) {
  // Content 2000 long seen through a page of 500, scrolled to 600: 600 to 1100 in view.
  struct Case {
    const char* what;
    int start, end, shown;
  };
  const Case cases[] = {
      {"already in view, left alone", 700, 760, 600},
      {"touching the page's ends, left alone", 600, 1100, 600},
      {"below: its bottom and the margin at the page's bottom", 1200, 1240, 748},
      {"cut at the bottom", 1080, 1120, 628},
      {"above: its top and the margin at the page's top", 100, 140, 92},
      {"cut at the top", 590, 620, 582},
      {"longer than the page: its beginning", 1300, 1900, 1300},
      {"no room for the margins: whole, without them", 1200, 1695, 1195},
      {"near the content's end: no further than the end", 1960, 1995, 1500},
      {"near the content's beginning: no further than 0", 2, 30, 0},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(offsetShowing(600, 2000, 500, c.start, c.end, 8), c.shown) << c.what;
  }
}

TEST(ContentScroll, ContentThatFitsNeverScrolls) {
  EXPECT_EQ(offsetShowing(0, 300, 500, 250, 290, 8), 0);
  EXPECT_EQ(offsetShowing(40, 300, 500, 250, 290, 8), 0);
}

}  // namespace
}  // namespace modacq_view
