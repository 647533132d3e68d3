// The program run as administrator, from the test's side: started, its end read, its window
// found, read and answered from the keyboard.
#include "tests/view/view_consent.h"

#include "tools/client/conversions/text_encoding.h"
#include "tests/view/view_harness.h"
#include "tools/window/consent_window_win32.h"

namespace view_test {

// The program run as administrator, started as the window starts it (under Wine "runas" only
// starts it): its command line built from the request, or given as is.
PROCESS_INFORMATION startElevated(const std::wstring& program, const std::vector<std::string>& arguments) {
  std::wstring commandLine = L"\"" + program + L"\"";
  for (const std::string& argument : arguments) commandLine += L" " + modacq_client::utf16FromUtf8(argument);
  STARTUPINFOW startup{};
  startup.cb = sizeof startup;
  PROCESS_INFORMATION process{};
  check(CreateProcessW(program.c_str(), commandLine.data(), nullptr, nullptr, FALSE, 0, nullptr,
                       nullptr, &startup, &process) != FALSE,
        "elevated: the program could not be started");
  return process;
}

std::optional<modacq_assistant::ElevatedEnd> endOf(PROCESS_INFORMATION& process) {
  if (process.hProcess == nullptr) return std::nullopt;
  WaitForSingleObject(process.hProcess, 60000);
  DWORD code = 0;
  GetExitCodeProcess(process.hProcess, &code);
  if (code == STILL_ACTIVE) TerminateProcess(process.hProcess, 9);
  CloseHandle(process.hProcess);
  CloseHandle(process.hThread);
  process = {};
  return modacq_assistant::elevatedEndOf(code);
}

struct ConsentSearch {
  HWND found = nullptr;
};

BOOL CALLBACK findConsent(HWND window, LPARAM parameter) {
  wchar_t name[64];
  if (GetClassNameW(window, name, 64) && std::wcscmp(name, consentClassName) == 0 &&
      IsWindowVisible(window)) {
    reinterpret_cast<ConsentSearch*>(parameter)->found = window;
    return FALSE;
  }
  return TRUE;
}

// The window of the program run as administrator, whoever started it.
HWND waitForConsent() {
  ConsentSearch search;
  waitUntil([&] {
    EnumWindows(findConsent, reinterpret_cast<LPARAM>(&search));
    return search.found != nullptr;
  }, 90000);
  check(search.found != nullptr, "elevated: its window did not appear");
  return search.found;
}

std::wstring itemText(HWND window, int id) {
  View view;
  view.window = window;
  return controlText(view, id);
}

// A key pressed in the window's lines, as the keyboard sends it.
void press(HWND consent, WPARAM key) {
  HWND lines = GetDlgItem(consent, idConsentLines);
  PostMessageW(lines, WM_KEYDOWN, key, 1);
  PostMessageW(lines, WM_KEYUP, key, 0xC0000001);
}

// The script's part of the check: the folder locked (so that this account may not write in it,
// as a standard account under Program Files) or unlocked; `asks` is the folder of the requests.
void askScript(const std::wstring& asks, const std::wstring& what) {
  writeFile(asks + L"\\" + what + L".ask", "");
  const bool done = waitUntil([&] {
    return GetFileAttributesW((asks + L"\\" + what + L".done").c_str()) != INVALID_FILE_ATTRIBUTES;
  }, 60000);
  check(done, "elevate: the script did not " + narrow(what));
}

std::vector<std::string> shownLines(const std::wstring& text) {
  std::vector<std::string> lines;
  std::string line;
  for (const wchar_t c : text) {
    if (c == L'\r') continue;
    if (c == L'\n') {
      lines.push_back(line);
      line.clear();
    } else {
      line += static_cast<char>(c);  // the lines here are ASCII
    }
  }
  if (!line.empty()) lines.push_back(line);
  return lines;
}

}  // namespace view_test
