/*
 * Tells an absolute Windows path from a relative one by its first three characters only.
 */
#include "tools/assistant/windows_path.h"

namespace modacq_assistant {

bool isAbsoluteWindowsPath(std::string_view path) {
  if (path.size() >= 3 && path[1] == ':' && isSlash(path[2])) {
    const char drive = path[0];
    return (drive >= 'A' && drive <= 'Z') || (drive >= 'a' && drive <= 'z');
  }
  return path.size() >= 3 && isSlash(path[0]) && isSlash(path[1]) && !isSlash(path[2]);
}

}  // namespace modacq_assistant
