#include "tools/client/system/system_text_win32.h"

#include "tools/client/conversions/text_encoding.h"

namespace modacq_client {

// The wide form of the system's message: the ANSI one would be in the code page of the system's
// language, not in the UTF-8 the texts are carried in.
std::string windowsMessage(DWORD error) {
  wchar_t* message = nullptr;
  const DWORD length = FormatMessageW(
      FORMAT_MESSAGE_ALLOCATE_BUFFER | FORMAT_MESSAGE_FROM_SYSTEM | FORMAT_MESSAGE_IGNORE_INSERTS,
      nullptr, error, 0, reinterpret_cast<wchar_t*>(&message), 0, nullptr);
  std::string text;
  if (length > 0 && message != nullptr) {
    std::wstring_view m(message, length);
    while (!m.empty() && (m.back() == L'\n' || m.back() == L'\r' || m.back() == L' ')) {
      m.remove_suffix(1);
    }
    text = utf8FromUtf16(m);
  }
  if (message != nullptr) LocalFree(message);
  return text;
}

SystemError systemError(DWORD error) { return {static_cast<std::uint32_t>(error), windowsMessage(error)}; }

std::wstring utf16FromAnsi(std::string_view text) {
  if (text.empty() || text.size() > static_cast<std::size_t>(INT32_MAX)) return {};
  const int length = static_cast<int>(text.size());
  const int wideLength = MultiByteToWideChar(CP_ACP, 0, text.data(), length, nullptr, 0);
  if (wideLength <= 0) return {};
  std::wstring wide(static_cast<std::size_t>(wideLength), L'\0');
  MultiByteToWideChar(CP_ACP, 0, text.data(), length, wide.data(), wideLength);
  return wide;
}

}  // namespace modacq_client
