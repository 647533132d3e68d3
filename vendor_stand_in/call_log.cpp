/*
 * Ring operations on CallLog. nextLine grows slots until capacity, then recycles the oldest slot
 * and moves oldest on. Both readers walk from oldest modulo the size; before the ring is full,
 * oldest is 0, so they keep call order.
 */
#include "vendor_stand_in/call_log.h"

namespace simulator {

std::string& nextLine(CallLog& log) {
  if (log.slots.size() < log.capacity) return log.slots.emplace_back();
  std::string& slot = log.slots[log.oldest];
  // With capacity 3, oldest goes 0, 1, 2, 0 as new lines overwrite the old.
  log.oldest = log.oldest + 1 == log.slots.size() ? 0 : log.oldest + 1;
  // clear() keeps the string's storage for reuse.
  slot.clear();
  return slot;
}

std::vector<std::string> linesInOrder(const CallLog& log) {
  std::vector<std::string> lines;
  lines.reserve(log.slots.size());
  for (std::size_t i = 0; i < log.slots.size(); ++i)
    lines.push_back(log.slots[(log.oldest + i) % log.slots.size()]);
  return lines;
}

std::string joinedLines(const CallLog& log) {
  std::size_t size = 0;
  for (const std::string& line : log.slots) size += line.size() + 1;
  std::string text;
  text.reserve(size);
  for (std::size_t i = 0; i < log.slots.size(); ++i) {
    if (i > 0) text += '\n';
    text += log.slots[(log.oldest + i) % log.slots.size()];
  }
  return text;
}

void clearLines(CallLog& log) {
  log.slots.clear();
  log.oldest = 0;
}

}  // namespace simulator
