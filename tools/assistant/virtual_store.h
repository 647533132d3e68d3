// Windows' file virtualisation: a 32-bit program without a manifest that says otherwise, run by
// a standard account, writes into a protected folder of the system's (Program Files, Windows,
// ProgramData...) succeed into a copy of that account's own, under %LOCALAPPDATA%\VirtualStore,
// which such a program then reads in preference to the real file. Nothing else is virtualised:
// not another drive, not a folder of the system drive outside those. The window finds such a
// copy of sens_dat.dat and can set it aside.
#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "tools/assistant/calibration_store.h"
#include "tools/assistant/file_system.h"

namespace modacq_assistant {

// The account's virtual copy of a folder inside one of the protected folders ("C:\Program
// Files\Host" gives LOCALAPPDATA\VirtualStore\Program Files\Host when "C:\Program Files" is
// one); nullopt for any other folder, a share or a relative folder. Names compare without case.
std::optional<std::string> virtualStoreFolder(std::string_view folder,
                                              std::string_view localAppData,
                                              const std::vector<std::string>& protectedFolders);

// Windows only: the system's protected folders of the system drive, as this account's programs
// see them (%ProgramFiles%, %ProgramFiles(x86)%, %ProgramW6432%, %SystemRoot%, %ProgramData%).
std::vector<std::string> protectedFolders();

inline constexpr std::string_view virtualCopyKeptName = "sens_dat.dat.kept";

struct SetAside {
  FileError error;
  std::string keptPath;  // where the copy now is
};

// The virtual sens_dat.dat renamed sens_dat.dat.kept (or with a number, never replacing one), so
// that an old host run by this account reads the real file again.
SetAside setVirtualCopyAside(const FileSystem& files, const std::string& virtualFolder);

}  // namespace modacq_assistant
