/*
 * Tests two console helpers: waitsBeforeClosing, which decides from ConsoleFacts whether to wait
 * before the console closes, and consoleChunkLength, which picks how many UTF-16 units go into one
 * chunk.
 */
#include "tools/probe/console_session.h"

#include <gtest/gtest.h>

#include <string>

namespace {

using modacq_probe::consoleChunkLength;
using modacq_probe::ConsoleFacts;

TEST(ConsoleSession, WaitsOnlyWhenAloneInTheConsoleItShowsItsOutputIn) {
  const struct {
    const char* what;
    ConsoleFacts facts;
    bool waits;
  } cases[] = {
      {"started by a double-click: alone in a new console", {true, 1, true}, true},
      {"from a Command Prompt: the prompt shares the console", {true, 2, true}, false},
      {"from a script run by a Command Prompt", {true, 3, true}, false},
      {"alone, but the output redirected to a file", {true, 1, false}, false},
      {"no console at all", {true, 0, false}, false},
      {"Windows XP without its service packs: no way to tell", {false, 0, true}, false},
  };
  // Waiting needs facts of {true, 1, true}: a lone process in the console, with output shown
  // there.
  for (const auto& c : cases) {
    EXPECT_EQ(modacq_probe::waitsBeforeClosing(c.facts), c.waits) << c.what;
  }
}

TEST(ConsoleSession, ChunksStopAtTheLimitWithoutCuttingASurrogatePair) {
  const std::wstring plain(10, L'a');
  std::wstring pairAtTheEdge(10, L'a');
  pairAtTheEdge[3] = static_cast<wchar_t>(0xD83D);  // U+1F600 in UTF-16, over units 3 and 4
  pairAtTheEdge[4] = static_cast<wchar_t>(0xDE00);
  const struct {
    const char* what;
    std::wstring text;
    std::size_t limit;
    std::size_t expected;
  } cases[] = {
      {"shorter than the limit", plain.substr(0, 3), 8, 3},
      {"exactly the limit", plain.substr(0, 8), 8, 8},
      {"longer: cut at the limit", plain, 4, 4},
      {"a pair across the limit stays whole for the next chunk", pairAtTheEdge, 4, 3},
      {"a pair just inside the limit goes whole", pairAtTheEdge, 5, 5},
      {"empty", L"", 4, 0},
  };
  // If the unit before the limit is a high surrogate, the chunk stops before it: with the pair at
  // 3 and 4 and limit 4, the length is 3.
  for (const auto& c : cases) {
    EXPECT_EQ(consoleChunkLength(c.text, c.limit), c.expected) << c.what;
  }
}

}  // namespace
