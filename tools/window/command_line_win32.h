// The program's arguments after its name, as typed: from the UTF-16 command line, so that no
// file name becomes a look-alike of the ANSI code page.
#pragma once

#include <string>
#include <vector>

namespace modacq_view {

std::vector<std::wstring> commandArguments();

}  // namespace modacq_view
