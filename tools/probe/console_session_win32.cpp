#include <windows.h>

#include <cstdio>
#include <string>

#include "tools/client/conversions/text_encoding.h"
#include "tools/probe/console_session.h"

namespace modacq_probe {

namespace {

// UTF-16 units per console write; consoles before Windows 8 refuse writes of 64 KB and more.
constexpr std::size_t consoleWriteLimit = 8192;

struct StreamTarget {
  HANDLE handle = nullptr;
  bool console = false;
  std::FILE* file = nullptr;
};

StreamTarget findTarget(DWORD which, std::FILE* file) {
  StreamTarget target;
  target.handle = GetStdHandle(which);
  target.file = file;
  DWORD mode = 0;
  target.console = target.handle != nullptr && target.handle != INVALID_HANDLE_VALUE &&
                   GetConsoleMode(target.handle, &mode) != 0;
  return target;
}

// Found once: where a stream goes does not change while the probe runs.
const StreamTarget& targetOf(Stream stream) {
  static const StreamTarget out = findTarget(STD_OUTPUT_HANDLE, stdout);
  static const StreamTarget err = findTarget(STD_ERROR_HANDLE, stderr);
  return stream == Stream::out ? out : err;
}

void writeConsole(HANDLE console, std::wstring_view text) {
  while (!text.empty()) {
    const std::size_t chunk = consoleChunkLength(text, consoleWriteLimit);
    DWORD written = 0;
    if (!WriteConsoleW(console, text.data(), static_cast<DWORD>(chunk), &written, nullptr) ||
        written == 0) {
      return;  // the console is gone: nothing else can be shown
    }
    text.remove_prefix(written);
  }
}

}  // namespace

ConsoleFacts currentConsoleFacts() {
  ConsoleFacts facts;
  using ProcessList = DWORD(WINAPI*)(LPDWORD, DWORD);
  // Looked up rather than imported: Windows XP before its first service pack lacks it.
  const auto processList = reinterpret_cast<ProcessList>(reinterpret_cast<void*>(
      GetProcAddress(GetModuleHandleW(L"kernel32.dll"), "GetConsoleProcessList")));
  if (processList != nullptr) {
    facts.processListKnown = true;
    DWORD ids[2];
    facts.processCount = processList(ids, 2);  // the whole count even beyond the room; 0: none
  }
  facts.outputIsConsole = targetOf(Stream::out).console;
  return facts;
}

void writeText(Stream stream, std::string_view utf8) {
  const StreamTarget& target = targetOf(stream);
  if (target.console) {
    writeConsole(target.handle, modacq_client::utf16FromUtf8(utf8));
  } else {
    std::fwrite(utf8.data(), 1, utf8.size(), target.file);
  }
}

void flushText(Stream stream) {
  const StreamTarget& target = targetOf(stream);
  if (!target.console) std::fflush(target.file);
}

void waitForEnter(std::string_view promptUtf8) {
  writeText(Stream::out, promptUtf8);
  const HANDLE input = GetStdHandle(STD_INPUT_HANDLE);
  DWORD mode = 0;
  // Keys pressed while the probe ran are not the answer to the prompt.
  if (GetConsoleMode(input, &mode)) FlushConsoleInputBuffer(input);
  char buffer[256];
  DWORD got = 0;
  while (ReadFile(input, buffer, sizeof buffer, &got, nullptr) && got > 0) {
    if (std::string_view(buffer, got).find('\n') != std::string_view::npos) return;
  }
}

}  // namespace modacq_probe
