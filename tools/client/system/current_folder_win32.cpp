#include "tools/client/system/current_folder_win32.h"

#include <windows.h>

namespace modacq_client {

std::wstring currentFolder() {
  std::wstring folder(MAX_PATH, L'\0');
  for (;;) {
    // The length without its end when it fits, else the room it needs with its end.
    const DWORD length = GetCurrentDirectoryW(static_cast<DWORD>(folder.size()), folder.data());
    if (length == 0) return {};
    if (length < folder.size()) {
      folder.resize(length);
      return folder;
    }
    folder.resize(length);
  }
}

}  // namespace modacq_client
