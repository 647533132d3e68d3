// The probe's two standard streams: UTF-16 through the console's own calls when a stream is a
// console, so every accent shows in whatever code page and font it has, and the code page is
// never changed; UTF-8 bytes when the stream goes to a file or a pipe. What needs no Windows call
// is portable; the calls are Windows only (console_session_win32.cpp).
#pragma once

#include <cstddef>
#include <string_view>

namespace modacq_probe {

// How many UTF-16 units of the text to hand to one console write, at most the limit: older
// consoles refuse large writes, and a surrogate pair is never cut in two.
std::size_t consoleChunkLength(std::wstring_view text, std::size_t limit);

// Windows only.
enum class Stream { out, err };

// Writes UTF-8 text to the stream: converted to UTF-16 for a console, as it is otherwise.
void writeText(Stream stream, std::string_view utf8);

// Hands what the C runtime holds of the stream to Windows (the redirected case), so that the
// other stream's text comes after it.
void flushText(Stream stream);

}  // namespace modacq_probe
