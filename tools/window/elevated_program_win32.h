// The program started as administrator by the window (its first argument the option of
// tools/assistant/elevated_request.h), on the system: its run (elevated_program.h) given the disk,
// the folder queries, the driver loaded from the program's folder with the request's folder as
// the current one, and its consent window. Nothing else of the window runs.
#pragma once

#include <string>
#include <vector>

namespace modacq_view {

// The arguments after the program's name, UTF-8. Returns the exit code.
int runAsAdministrator(const std::vector<std::string>& arguments);

}  // namespace modacq_view
