// An error of the system's, as a fact the tools word in the teacher's language: its number and
// the system's own words for it. Portable.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>

#include "tools/client/language/ui_language.h"

namespace modacq_client {

struct SystemError {
  std::uint32_t code = 0;  // Windows' error number
  std::string message;     // the system's words, UTF-8, without a line end; may be empty
};

// "Windows error N" in the language, with the system's words after it when there are some.
std::wstring systemErrorText(const SystemError& error, Language language);

}  // namespace modacq_client
