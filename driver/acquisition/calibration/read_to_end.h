// Reading a file to its end rather than trusting the size seen at open: the file may change
// meanwhile, some regular files report no size, and a read may hand over less than asked. Each
// platform gives its own read of one piece.
#pragma once

#include <cstddef>
#include <string>

namespace modacq {

// readSome(into, room): the bytes read into `into` (at most `room`), 0 at the end of the file,
// below 0 on a failure. False, `contents` unchanged, when a read fails.
template <class ReadSome>
bool readToEnd(std::size_t expectedSize, std::string& contents, ReadSome readSome) {
  std::string buffer;
  buffer.resize(expectedSize + 1);  // one spare byte, so the end shows without regrowing
  std::size_t used = 0;
  for (;;) {
    if (used == buffer.size()) buffer.resize(buffer.size() * 2);
    const long long got = readSome(buffer.data() + used, buffer.size() - used);
    if (got < 0) return false;
    if (got == 0) break;
    used += static_cast<std::size_t>(got);
  }
  buffer.resize(used);
  contents.swap(buffer);
  return true;
}

}  // namespace modacq
