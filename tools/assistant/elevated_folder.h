// Which folders the program started as administrator writes in: an absolute folder on a local
// fixed drive, by the name of each of its folders, with no junction or symbolic link on its way:
// a link a program of the teacher's account made there is refused. It is checked when the
// request is read and again when Write is clicked, not at the instant of the write itself. The
// rules on the name are here, portable; the system's answers (drive type, links, the folder's final path)
// come through FolderQueries, the Windows ones in elevated_folder_win32.cpp.
#pragma once

#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "tools/assistant/elevation_reasons.h"

namespace modacq_assistant {

// The name's rules alone: None when the folder may be checked further.
FolderRefusal folderNameRefusal(std::string_view folder);

// The drive's root ("C:\") and each folder on the way, the folder itself last ("C:\a", "C:\a\b").
// Only for a name folderNameRefusal accepts.
std::vector<std::string> foldersOnTheWay(std::string_view folder);

struct FolderQueries {
  std::function<bool(const std::string& root)> fixedDrive;
  // Whether a folder on the way is a link; nullopt when its attributes cannot be read.
  std::function<std::optional<bool>(const std::string& folder)> isLink;
  // The path the system gives the folder once opened (without "\\?\"), empty when it cannot be
  // opened; nullopt where the system cannot say (Windows XP): the name is then taken as it is.
  std::function<std::optional<std::string>(const std::string& folder)> finalPath;
};

struct FolderCheck {
  FolderRefusal refusal = FolderRefusal::None;
  std::string at;  // the folder on the way the refusal is about
};

FolderCheck checkElevatedFolder(std::string_view folder, const FolderQueries& queries);

// Whether `folder` is one of `systemFolders` or inside one, by whole folder names, in any case
// (the rule for offering the write as administrator: the program's own folder must be one that
// Windows keeps from standard accounts).
bool insideSystemFolder(std::string_view folder, const std::vector<std::string>& systemFolders);

}  // namespace modacq_assistant
