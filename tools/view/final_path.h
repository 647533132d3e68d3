// The name Windows gives a folder opened by its path, as the folder checks compare it with the
// name asked: a drive's folder comes as \\?\X:\..., given back as X:\...; any other form
// (\\?\UNC\... for a share) stays as it is, another place than a drive's folder. Portable.
#pragma once

#include <string>

namespace modacq_view {

std::wstring drivePathOfFinalPath(const std::wstring& finalPath);

}  // namespace modacq_view
