// The program started as administrator by the window (its first argument the option of
// assistant/elevated_request.h): the request read from its own command line, the folder
// checked, read, planned and proved against the driver loaded from the program's folder with
// that folder as the current one, its window asking before anything is written, and how it
// ended as its exit code. Nothing else of the window runs.
#pragma once

#include <string>
#include <vector>

namespace modacq_view {

// The arguments after the program's name, UTF-8. Returns the exit code.
int runAsAdministrator(const std::vector<std::string>& arguments);

}  // namespace modacq_view
