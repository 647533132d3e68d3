// The program's second way in: started as administrator by the window, with the option of
// tools/assistant/elevated_request.h first on its command line. Taken before any window state exists.
#pragma once

namespace modacq_view {

// True when the command line asks for the administrator's write.
bool startedForAdministratorWrite();

// The write and nothing else, from the program's own command line; its exit code.
int runAdministratorWrite();

}  // namespace modacq_view
