// A whole buffer written to an open file, and on the disk before it is said written.
#pragma once

#include <windows.h>

#include <string_view>

namespace modacq_client {

// Writes every byte, in pieces WriteFile accepts, then flushes the file. False, with the reason
// in GetLastError, when a piece or the flush failed (ERROR_WRITE_FAULT when nothing was taken).
bool writeWholeBuffer(HANDLE file, std::string_view bytes);

}  // namespace modacq_client
