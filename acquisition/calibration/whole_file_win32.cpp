#include <windows.h>

#include <cstddef>
#include <cstdint>
#include <string>

#include "acquisition/calibration/whole_file.h"
#include "acquisition/calibration/whole_file_win32.h"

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

bool readWholeFile(const char* relativeName, std::string& contents) {
  // A relative name is resolved against the process's current directory, as intended.
  const DWORD attributes = GetFileAttributesA(relativeName);
  if (attributes == INVALID_FILE_ATTRIBUTES || (attributes & FILE_ATTRIBUTE_DIRECTORY) != 0) {
    return false;
  }
  // Sharing for reading only: a file another process holds open for writing cannot be opened,
  // and no one can open it for writing while we read.
  HANDLE file = CreateFileA(relativeName, GENERIC_READ, FILE_SHARE_READ, nullptr, OPEN_EXISTING,
                            FILE_ATTRIBUTE_NORMAL, nullptr);
  if (file == INVALID_HANDLE_VALUE) return false;

  const bool ok = GetFileType(file) == FILE_TYPE_DISK && readOpenFile(file, contents);
  CloseHandle(file);
  return ok;
}

}  // namespace modacq
