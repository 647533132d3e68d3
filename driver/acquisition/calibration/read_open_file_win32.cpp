#include "driver/acquisition/calibration/read_open_file_win32.h"

#include <cstddef>
#include <cstdint>

#include "driver/acquisition/calibration/read_to_end.h"

namespace modacq {

namespace {

constexpr DWORD readChunk = 1u << 20;  // a DWORD's worth at most, whatever the room

}  // namespace

bool readOpenFile(HANDLE file, std::string& contents) {
  LARGE_INTEGER size{};
  if (!GetFileSizeEx(file, &size) || size.QuadPart < 0 ||
      static_cast<std::uint64_t>(size.QuadPart) >= largestOpenFileRead) {
    return false;
  }
  try {
    return readToEnd(static_cast<std::size_t>(size.QuadPart), contents,
                     [file](char* into, std::size_t room) -> long long {
                       const DWORD ask = room < readChunk ? static_cast<DWORD>(room) : readChunk;
                       DWORD got = 0;
                       if (!ReadFile(file, into, ask, &got, nullptr)) return -1;
                       return got;
                     });
  } catch (...) {  // no memory for the content: treated as unreadable
    return false;
  }
}

}  // namespace modacq
