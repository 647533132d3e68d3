/*
 * Maps a typed folder to the account's VirtualStore copy when it lies under a protected folder,
 * and renames a found copy of the calibration file out of the way.
 */
#include "tools/assistant/virtual_store.h"

#include "driver/acquisition/calibration/calibration_rules.h"
#include "tools/assistant/windows_path.h"

namespace modacq_assistant {

namespace {

std::string_view withoutEndSlashes(std::string_view path) {
  while (!path.empty() && isSlash(path.back())) path.remove_suffix(1);
  return path;
}

char folded(char c) { return c >= 'a' && c <= 'z' ? static_cast<char>(c - 'a' + 'A') : c; }

// `folder` is `inside` or under it, whole names compared without case and either slash.
bool isWithin(std::string_view folder, std::string_view inside) {
  inside = withoutEndSlashes(inside);
  if (inside.empty() || folder.size() < inside.size()) return false;
  for (std::size_t i = 0; i < inside.size(); ++i) {
    const char a = folder[i], b = inside[i];
    // Any two slashes match each other, whatever their kind; other characters match when they are
    // equal after ASCII upper-casing.
    if (!(isSlash(a) && isSlash(b)) && folded(a) != folded(b)) return false;
  }
  // The match must end at the end of a name: C:\Program FilesX is not within C:\Program Files, but
  // C:\Program Files\Host is.
  return folder.size() == inside.size() || isSlash(folder[inside.size()]);
}

}  // namespace

std::optional<std::string> virtualStoreFolder(std::string_view folder,
                                              std::string_view localAppData,
                                              const std::vector<std::string>& protectedFolders) {
  // Only a folder of the form letter, colon, slash is accepted. localAppData must be non-empty,
  // which also lets mapped.back() below be read.
  if (folder.size() < 3 || folder[1] != ':' || !isSlash(folder[2]) || localAppData.empty()) {
    return std::nullopt;
  }
  bool virtualised = false;
  for (const std::string& shielded : protectedFolders) {
    // Only a drive's folder: the system's own are never a share or a drive's root.
    if (shielded.size() > 3 && shielded[1] == ':' && isSlash(shielded[2]) &&
        isWithin(folder, shielded)) {
      virtualised = true;
    }
  }
  if (!virtualised) return std::nullopt;
  std::string mapped(localAppData);
  if (!isSlash(mapped.back())) mapped += '\\';
  mapped += "VirtualStore";
  const std::string_view rest = withoutEndSlashes(folder.substr(3));
  if (!rest.empty()) {
    mapped += '\\';
    mapped += rest;
  }
  return mapped;
}

SetAside setVirtualCopyAside(const FileSystem& files, const std::string& virtualFolder) {
  SetAside result;
  const std::string copy = pathIn(files, virtualFolder, modacq::calibrationFileName);
  result.error = moveToFreeName(files, copy, virtualFolder, virtualCopyKeptName, result.keptPath);
  return result;
}

}  // namespace modacq_assistant
