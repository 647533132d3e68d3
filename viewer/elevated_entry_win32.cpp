/*
 * Tells whether the program was started for an administrator write, by its first argument matching
 * the elevated option, and runs that write with the command's arguments converted from UTF-16 to
 * UTF-8.
 */
#include "viewer/elevated_entry_win32.h"

#include <stdlib.h>

#include <string>
#include <string_view>
#include <vector>

#include "assistant/elevated_request.h"
#include "client/text_encoding.h"
#include "viewer/command_line_win32.h"
#include "viewer/elevated_program_win32.h"

namespace modacq_view {

bool startedForAdministratorWrite() {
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
