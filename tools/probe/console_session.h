// The probe's two standard streams and its console: UTF-16 through the console's own calls when
// a stream is a console, so every accent shows in whatever code page and font it has, and the
// code page is never changed; UTF-8 bytes when the stream goes to a file or a pipe. Started alone
// in its console (a double-click in Explorer), the probe waits for Enter before the window
// closes. The decisions are portable; the calls are Windows only (console_session_win32.cpp).
#pragma once

#include <cstddef>
#include <string_view>

namespace modacq_probe {

// What the probe finds of its console when it starts.
struct ConsoleFacts {
  bool processListKnown = false;   // GetConsoleProcessList exists (Windows XP SP1 and later)
  unsigned long processCount = 0;  // the processes attached to its console, itself included
  bool outputIsConsole = false;    // standard output is that console, not a file or a pipe
};

// Whether the probe should wait for Enter before it ends: only when it alone holds its console,
// which closes with it (no Command Prompt or script opened it, whose window stays), and shows
// its output there.
bool waitsBeforeClosing(const ConsoleFacts& facts);

// How many UTF-16 units of the text to hand to one console write, at most the limit: older
// consoles refuse large writes, and a surrogate pair is never cut in two.
std::size_t consoleChunkLength(std::wstring_view text, std::size_t limit);

// Windows only.
enum class Stream { out, err };

ConsoleFacts currentConsoleFacts();

// Writes UTF-8 text to the stream: converted to UTF-16 for a console, as it is otherwise.
void writeText(Stream stream, std::string_view utf8);

// Hands what the C runtime holds of the stream to Windows (the redirected case), so that the
// other stream's text comes after it.
void flushText(Stream stream);

// Writes the prompt on standard output and waits for a line on standard input, or its end.
void waitForEnter(std::string_view promptUtf8);

}  // namespace modacq_probe
