#include <windows.h>

#include <string>

#include "driver/acquisition/calibration/read_open_file_win32.h"
#include "driver/acquisition/calibration/whole_file.h"

namespace modacq {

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
