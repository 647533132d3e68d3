#include "acquisition/calibration/read_open_file_win32.h"

#include <cstddef>
#include <cstdint>

namespace modacq {

namespace {

constexpr DWORD readChunk = 1u << 20;

// Reads to the end of the file rather than trusting the size seen at open, in chunks, since
// ReadFile may hand over less than asked.
bool readToEnd(HANDLE file, std::size_t expectedSize, std::string& contents) {
  std::string buffer;
  buffer.resize(expectedSize + 1);  // one spare byte, so the end shows without regrowing
  std::size_t used = 0;
  for (;;) {
    if (used == buffer.size()) buffer.resize(buffer.size() * 2);
    const std::size_t room = buffer.size() - used;
    const DWORD ask = room < readChunk ? static_cast<DWORD>(room) : readChunk;
    DWORD got = 0;
    if (!ReadFile(file, buffer.data() + used, ask, &got, nullptr)) return false;
    if (got == 0) break;
    used += got;
  }
  buffer.resize(used);
  contents.swap(buffer);
  return true;
}

}  // namespace

bool readOpenFile(HANDLE file, std::string& contents) {
  LARGE_INTEGER size{};
  if (!GetFileSizeEx(file, &size) || size.QuadPart < 0 ||
      static_cast<std::uint64_t>(size.QuadPart) >= SIZE_MAX / 2) {
    return false;
  }
  try {
    return readToEnd(file, static_cast<std::size_t>(size.QuadPart), contents);
  } catch (...) {  // no memory for the content: treated as unreadable
    return false;
  }
}

}  // namespace modacq
