// The system's answers for the administrator's write: the folder checks' queries, and whether
// the program's own folder is one standard accounts cannot change (only then is the write as
// administrator offered: the program started with those rights is the one in that folder).
#pragma once

#include <string>

#include "tools/assistant/elevated_folder.h"

namespace modacq_view {

modacq_assistant::FolderQueries windowsFolderQueries();

// Inside the system's Program Files or Windows folders, no link on the way, and its rights
// granting no change to Everyone, Users, Authenticated Users or INTERACTIVE.
bool programFolderProtected(const std::wstring& folder);

}  // namespace modacq_view
