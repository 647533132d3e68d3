#include "assistant/virtual_store.h"

#include "acquisition/calibration/calibration_rules.h"

namespace modacq_assistant {

std::optional<std::string> virtualStoreFolder(std::string_view folder,
                                              std::string_view localAppData) {
  const auto isSlash = [](char c) { return c == '\\' || c == '/'; };
  if (folder.size() < 3 || folder[1] != ':' || !isSlash(folder[2]) || localAppData.empty()) {
    return std::nullopt;
  }
  std::string mapped(localAppData);
  if (!isSlash(mapped.back())) mapped += '\\';
  mapped += "VirtualStore";
  std::string_view rest = folder.substr(3);
  while (!rest.empty() && isSlash(rest.back())) rest.remove_suffix(1);
  if (!rest.empty()) {
    mapped += '\\';
    mapped += rest;
  }
  return mapped;
}

SetAside setVirtualCopyAside(const FileSystem& files, const std::string& virtualFolder) {
  SetAside result;
  const std::string copy = pathIn(files, virtualFolder, modacq::calibrationFileName);
  for (int n = 0; n < 100; ++n) {
    result.keptPath = pathIn(files, virtualFolder, virtualCopyKeptName);
    if (n > 0) result.keptPath += std::to_string(n);
    result.error = files.move(copy, result.keptPath, false);
    if (result.error.kind != FileErrorKind::AlreadyExists) break;
  }
  if (failed(result.error)) result.keptPath.clear();
  return result;
}

}  // namespace modacq_assistant
