// What Windows itself says, for the tools: the system's message of an error, and a text in the
// system's ANSI code page (a command line's narrow arguments, the clipboard's plain text).
#pragma once

#include <windows.h>

#include <string>
#include <string_view>

#include "tools/client/system/system_error.h"

namespace modacq_client {

// The system's own text of an error, in UTF-8 and in Windows' language, without its line end;
// empty when it has none.
std::string windowsMessage(DWORD error);

// The error as a fact to word (systemErrorText): its number and the system's text of it.
SystemError systemError(DWORD error);

// Text in the ANSI code page as UTF-16.
std::wstring utf16FromAnsi(std::string_view text);

}  // namespace modacq_client
