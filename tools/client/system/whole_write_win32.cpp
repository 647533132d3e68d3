#include "tools/client/system/whole_write_win32.h"

namespace modacq_client {

namespace {

// Well under what a single WriteFile may be asked to write at once.
constexpr DWORD pieceSize = 1 << 20;

}  // namespace

bool writeWholeBuffer(HANDLE file, std::string_view bytes) {
  while (!bytes.empty()) {
    const DWORD ask = bytes.size() < pieceSize ? static_cast<DWORD>(bytes.size()) : pieceSize;
    DWORD put = 0;
    if (!WriteFile(file, bytes.data(), ask, &put, nullptr)) return false;
    if (put == 0) {
      // Nothing written and no error: the file takes no more.
      SetLastError(ERROR_WRITE_FAULT);
      return false;
    }
    bytes.remove_prefix(put);
  }
  return FlushFileBuffers(file) != FALSE;
}

}  // namespace modacq_client
