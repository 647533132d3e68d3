/*
 * Gives \\?\C:\data back as C:\data; \\?\UNC\... and other forms stay unchanged.
 */
#include "tools/view/final_path.h"

namespace modacq_view {

std::wstring drivePathOfFinalPath(const std::wstring& finalPath) {
  if (finalPath.rfind(L"\\\\?\\", 0) == 0 && finalPath.size() > 6 && finalPath[5] == L':') {
    return finalPath.substr(4);
  }
  return finalPath;
}

}  // namespace modacq_view
