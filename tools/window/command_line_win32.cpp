/*
 * Splits the UTF-16 command line with CommandLineToArgvW, skips the program name, copies the rest
 * and frees the array; a failed split gives no arguments.
 */
#include "tools/window/command_line_win32.h"

#include <windows.h>
#include <shellapi.h>

namespace modacq_view {

std::vector<std::wstring> commandArguments() {
  std::vector<std::wstring> arguments;
  int count = 0;
  LPWSTR* wide = CommandLineToArgvW(GetCommandLineW(), &count);
  if (wide == nullptr) return arguments;
  for (int i = 1; i < count; ++i) arguments.emplace_back(wide[i]);
  LocalFree(wide);
  return arguments;
}

}  // namespace modacq_view
