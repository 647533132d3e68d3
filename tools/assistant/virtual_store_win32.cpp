// The account's virtual copy of a folder, after the environment the account's programs run in:
// the same variables name the system's protected folders for Windows itself.
#include <windows.h>

#include <string>
#include <vector>

#include "tools/assistant/virtual_store.h"
#include "tools/client/conversions/text_encoding.h"

namespace modacq_assistant {

namespace {

// The variable's value, UTF-8; empty when it is not set.
std::string variable(const wchar_t* name) {
  std::wstring value(MAX_PATH, L'\0');
  for (;;) {
    const DWORD length = GetEnvironmentVariableW(name, value.data(), static_cast<DWORD>(value.size()));
    if (length == 0) return {};
    if (length < value.size()) {
      value.resize(length);
      return modacq_client::utf8FromUtf16(value);
    }
    value.resize(length);  // the room it asks, its end included
  }
}

// The same drive letter, without case.
bool onDrive(const std::string& path, const std::string& drive) {
  const auto upper = [](char c) { return c >= 'a' && c <= 'z' ? static_cast<char>(c - 32) : c; };
  return drive.size() == 2 && path.size() >= 2 && upper(path[0]) == upper(drive[0]) &&
         path[1] == ':';
}

}  // namespace

std::vector<std::string> protectedFolders() {
  // The virtual copies keep no drive letter: only the system drive's folders have them.
  const std::string systemDrive = variable(L"SystemDrive");
  std::vector<std::string> shielded;
  for (const wchar_t* name : {L"ProgramFiles", L"ProgramFiles(x86)", L"ProgramW6432",
                              L"SystemRoot", L"ProgramData"}) {
    std::string value = variable(name);
    if (!value.empty() && onDrive(value, systemDrive)) shielded.push_back(std::move(value));
  }
  return shielded;
}

}  // namespace modacq_assistant
