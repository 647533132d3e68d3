/*
 * Recognises the elevated start by the first argument after the program name and hands the UTF-16
 * command line, converted to UTF-8, to runAsAdministrator.
 */
#include "tools/window/elevated_entry_win32.h"

#include <stdlib.h>

#include <string>
#include <string_view>
#include <vector>

#include "tools/assistant/elevated_request.h"
#include "tools/client/conversions/text_encoding.h"
#include "tools/window/command_line_win32.h"
#include "tools/window/elevated_program_win32.h"

namespace modacq_view {

bool startedForAdministratorWrite() {
  // __argv holds the CRT's narrow arguments; index 1 is the first one after the program name.
  return __argc >= 2 && std::string_view(__argv[1]) == modacq_assistant::elevatedOption;
}

int runAdministratorWrite() {
  std::vector<std::string> arguments;
  for (const std::wstring& argument : commandArguments()) {
    arguments.push_back(modacq_client::utf8FromUtf16(argument));
  }
  return runAsAdministrator(arguments);
}

}  // namespace modacq_view
