// What the window keeps of the readings: the plot's window of time, the value range of the
// chosen inputs, the assistant's last readings.
#include <gtest/gtest.h>

#include <cmath>

#include "tools/view/reading_history.h"

namespace {

using namespace modacq_view;

// With a 10-second window and a sample every second from 0 to 30, eleven are kept, seconds 20 to
// 30. The last value is 45 = 30 × 1.5, so neither the NaN nor the infinite sample was appended.
TEST(ReadingHistory, KeepsTheLastWindowOfEachInputAndSkipsWhatCannotBePlotted) {
  History history;
  history.windowSeconds = 10;
  for (int second = 0; second <= 30; ++second) addSample(history, 2, second, second * 1.5);
  addSample(history, 2, 30.5, std::nan(""));
  addSample(history, 2, 30.5, INFINITY);
  addSample(history, 9, 1, 1);   // no such input
  addSample(history, -1, 1, 1);
  ASSERT_EQ(history.inputs[2].size(), 11u);
  EXPECT_EQ(history.inputs[2].front().seconds, 20);
  EXPECT_EQ(history.inputs[2].back().value, 45);
  EXPECT_TRUE(history.inputs[0].empty());
  clearHistory(history);
  EXPECT_TRUE(history.inputs[2].empty());
}

TEST(ReadingHistory, TheRangeCoversOnlyTheChosenInputs) {
  History history;
  addSample(history, 0, 1, -5);
  addSample(history, 0, 2, 3);
  addSample(history, 4, 1, 1000);
  addSample(history, 8, 1, -33);
  // One flag per input. Input 1 is chosen but holds no samples, and any stays false, so any needs
  // at least one sample of a chosen input.
  bool chosen[inputCount] = {};
  EXPECT_FALSE(rangeOf(history, chosen).any);
  chosen[0] = true;
  ValueRange range = rangeOf(history, chosen);
  EXPECT_TRUE(range.any);
  EXPECT_EQ(range.low, -5);
  EXPECT_EQ(range.high, 3);
  chosen[8] = chosen[4] = true;
  range = rangeOf(history, chosen);
  EXPECT_EQ(range.low, -33);
  EXPECT_EQ(range.high, 1000);
  chosen[0] = chosen[8] = chosen[4] = false;
  chosen[1] = true;  // chosen, but never read
  EXPECT_FALSE(rangeOf(history, chosen).any);
}

TEST(ReadingHistory, RecentReadingsKeepTheNewestOldestFirst) {
  std::vector<double> recent;
  // A capacity of 3 after 1 to 4 leaves 2, 3, 4: the oldest goes first. Calling again with a
  // capacity of 1 cuts the list down to the newest value alone.
  for (int i = 1; i <= 4; ++i) keepRecent(recent, i, 3);
  EXPECT_EQ(recent, (std::vector<double>{2, 3, 4}));
  keepRecent(recent, 5, 1);
  EXPECT_EQ(recent, (std::vector<double>{5}));
}

}  // namespace
