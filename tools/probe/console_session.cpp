/*
 * Portable decisions for the console session: whether to wait before closing, and where to cut one
 * console write.
 */
#include "tools/probe/console_session.h"

namespace modacq_probe {

bool waitsBeforeClosing(const ConsoleFacts& facts) {
  return facts.processListKnown && facts.processCount == 1 && facts.outputIsConsole;
}

std::size_t consoleChunkLength(std::wstring_view text, std::size_t limit) {
  if (text.size() <= limit) return text.size();
  std::size_t length = limit;
  const auto last = static_cast<unsigned long>(text[length - 1]);
  // A chunk ending on a high surrogate gives that unit to the next chunk; with a limit of 1 it
  // stays, so each write still moves on.
  if (length > 1 && last >= 0xD800 && last <= 0xDBFF) --length;  // the pair's first half
  return length;
}

}  // namespace modacq_probe
