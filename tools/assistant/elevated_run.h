// The program started as administrator, portable: the folder checked, read by itself, the plan
// made and proved against the inputs the driver loaded from that folder gives (never inputs the
// window names), and what its window shows before anything is written: the folder and the
// lines to add, or what an undo puts back. Only what was shown is then written: the plan, or
// the copy, against the file as it was read (a file changed meanwhile is left as it is).
#pragma once

#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "tools/assistant/elevated_request.h"
#include "tools/assistant/elevated_write.h"

namespace modacq_assistant {

struct ElevatedConsent {
  ElevatedRequest request;
  FileJob job;                        // the write or undo that Write runs, as shown
  std::vector<std::string> lines;     // Windows-1252: the lines to add, or those put back
  bool putsBackNoFile = false;        // undo: the folder goes back to having no sens_dat.dat
};

struct ElevatedPreparation {
  std::optional<ElevatedEnd> end;  // ended before the window: refused, could not run, or a
                                   // result with nothing to write or an unreadable file
  ElevatedConsent consent;
};

// The inputs the driver gives when loaded with `folder` as the current folder; nullopt when it
// does not load.
using DriverInputs = std::function<std::optional<ConnectedInputs>(const std::string& folder)>;

ElevatedPreparation prepareElevated(const FileSystem& files, const FolderQueries& queries,
                                    const ElevatedRequest& request, const DriverInputs& driverInputs);

// Write clicked: the folder checked again (a link made while the window was shown is refused),
// then the job shown, run.
ElevatedEnd runConsented(const FileSystem& files, const FolderQueries& queries,
                         const ElevatedConsent& consent);

// A file's lines without their line ends (CR LF, LF or CR), as the window lists them.
std::vector<std::string> linesOf(std::string_view text);

}  // namespace modacq_assistant
