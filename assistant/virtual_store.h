// Windows' file virtualisation: a 32-bit program without a manifest that says otherwise, run by
// a standard account, writes into a protected folder (Program Files...) succeed into a copy of
// that account's own, under %LOCALAPPDATA%\VirtualStore, which such a program then reads in
// preference to the real file. The window finds such a copy of sens_dat.dat and can set it aside.
#pragma once

#include <optional>
#include <string>
#include <string_view>

#include "assistant/calibration_store.h"
#include "assistant/file_system.h"

namespace modacq_assistant {

// The account's virtual copy of a folder on a drive ("C:\Program Files\Host" gives
// LOCALAPPDATA\VirtualStore\Program Files\Host); nullopt for a share or a relative folder.
std::optional<std::string> virtualStoreFolder(std::string_view folder,
                                              std::string_view localAppData);

inline constexpr std::string_view virtualCopyKeptName = "sens_dat.dat.kept";

struct SetAside {
  FileError error;
  std::string keptPath;  // where the copy now is
};

// The virtual sens_dat.dat renamed sens_dat.dat.kept (or with a number, never replacing one), so
// that an old host run by this account reads the real file again.
SetAside setVirtualCopyAside(const FileSystem& files, const std::string& virtualFolder);

}  // namespace modacq_assistant
