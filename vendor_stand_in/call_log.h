// The stand-in's log of the calls made to it, newest lines only: once it holds callLogCapacity
// lines, each new line takes the place of the oldest, so that a day of calls under the window
// costs the memory of a few minutes' and no more.
#pragma once

#include <cstddef>
#include <string>
#include <vector>

namespace simulator {

// A ring of lines. Until it is full, slots hold the lines in call order; once full, the oldest
// line is in slot `oldest` and the ring goes on from there.
struct CallLog {
  std::size_t capacity = 0;
  std::vector<std::string> slots;
  std::size_t oldest = 0;
};

// The slot for a new line, emptied but keeping its storage: the oldest line's once full.
std::string& nextLine(CallLog& log);

// The lines from the oldest to the newest.
std::vector<std::string> linesInOrder(const CallLog& log);
std::string joinedLines(const CallLog& log);  // with '\n' between them, none at the end

void clearLines(CallLog& log);

}  // namespace simulator
