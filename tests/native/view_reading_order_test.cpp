// The reading order the window's keyboard check expects of its tab order, from rectangles.
#include <gtest/gtest.h>

#include <vector>

#include "tools/view/reading_order.h"

namespace modacq_view {
namespace {

using Order = std::vector<std::size_t>;

TEST(ReadingOrder, RowsTopToBottomEachLeftToRight) {
  // Given out of order: a row of two buttons under a row of an edit and its button.
  const std::vector<Area> areas = {
      {110, 40, 200, 60},  // 0: second button of the lower row
      {10, 10, 100, 30},   // 1: edit
      {10, 40, 100, 60},   // 2: first button of the lower row
      {110, 12, 200, 28},  // 3: the edit's button, a little lower than the edit's top
  };
  EXPECT_EQ(readingOrder(areas), (Order{1, 3, 2, 0}));
}

TEST(ReadingOrder, ARegionBesideRowsIsReadAfterThemWhole) {
  // The table's check boxes, row by row, with the plot beside them starting at the first row:
  // by tops alone the plot would come second.
  std::vector<Area> areas;
  for (int row = 0; row < 4; ++row) areas.push_back({300, 30 + row * 20, 320, 48 + row * 20});
  areas.push_back({340, 30, 800, 200});  // 4: the plot
  areas.push_back({10, 220, 100, 240});  // 5: below both
  EXPECT_EQ(readingOrder(areas), (Order{0, 1, 2, 3, 4, 5}));
}

TEST(ReadingOrder, OverlapsBothWaysAreReadByTopThenLeft) {
  const std::vector<Area> areas = {{50, 10, 150, 50}, {0, 0, 100, 40}, {120, 10, 200, 60}};
  EXPECT_EQ(readingOrder(areas), (Order{1, 0, 2}));
}

}  // namespace
}  // namespace modacq_view
