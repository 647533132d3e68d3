/*
 * Both functions turn Windows' UTF-16 answers into UTF-8: the typed folder resolved by
 * GetFullPathNameW against the current folder, and LOCALAPPDATA read by sizing it and then copying
 * it.
 */
#include "tools/window/assistant_folder_win32.h"

#include <windows.h>

#include "tools/assistant/file_system.h"
#include "tools/client/conversions/text_encoding.h"

namespace modacq_view {

bool absoluteFolder(const std::wstring& typed, std::string& folder, bool& asTyped) {
  asTyped = modacq_client::utf8FromUtf16(typed, folder);
  if (!asTyped || typed.find_first_not_of(L" ") == std::wstring::npos) return false;
  wchar_t full[MAX_PATH * 4];
  const DWORD length = GetFullPathNameW(typed.c_str(), MAX_PATH * 4, full, nullptr);
  // A length of 0 is a failure; a length at or past the buffer size is the size needed, so the
  // path did not fit.
  if (length == 0 || length >= MAX_PATH * 4) return false;
  folder = modacq_client::utf8FromUtf16(std::wstring(full, length));
  return modacq_assistant::platformFileSystem().isAbsolute(folder);
}

std::string localAppData() {
  const DWORD length = GetEnvironmentVariableW(L"LOCALAPPDATA", nullptr, 0);
  if (length == 0) return {};
  std::wstring value(length, L'\0');
  const DWORD got = GetEnvironmentVariableW(L"LOCALAPPDATA", value.data(), length);
  // The count returned here excludes the terminator, so a count at or past length means the value
  // grew between the two calls.
  if (got == 0 || got >= length) return {};
  value.resize(got);
  return modacq_client::utf8FromUtf16(value);
}

}  // namespace modacq_view
