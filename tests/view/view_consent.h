// The program run as administrator, from the test's side.
#pragma once

#include <windows.h>

#include <optional>
#include <string>
#include <vector>

#include "tools/assistant/elevated_request.h"
#include "tools/assistant/elevated_write.h"

namespace view_test {

// The program run as administrator, started as the window starts it (under Wine "runas" only
// starts it): its command line built from the request, or given as is.
PROCESS_INFORMATION startElevated(const std::wstring& program, const std::vector<std::string>& arguments);
// How it ended, waited for a minute at most.
std::optional<modacq_assistant::ElevatedEnd> endOf(PROCESS_INFORMATION& process);
// The window of the program run as administrator, whoever started it.
HWND waitForConsent();
std::wstring itemText(HWND window, int id);
// A key pressed in the window's lines, as the keyboard sends it.
void press(HWND consent, WPARAM key);
// The script's part of the check: the folder locked (so that this account may not write in it,
// as a standard account under Program Files) or unlocked; `asks` is the folder of the requests.
void askScript(const std::wstring& asks, const std::wstring& what);
// The window's lines, one string each.
std::vector<std::string> shownLines(const std::wstring& text);

}  // namespace view_test
