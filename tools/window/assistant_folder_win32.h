// What the assistant asks of the system about folders: the folder typed made absolute, and where
// Windows keeps this account's virtual copies.
#pragma once

#include <string>

namespace modacq_view {

// The folder as typed (UTF-16), made absolute once, here, before anything uses it. `asTyped`
// false when it holds what no UTF-8 path can carry (a lone surrogate would become another
// folder). Returns false when it is blank or cannot be made absolute; `folder` is then the
// typed folder as far as UTF-8 carries it.
bool absoluteFolder(const std::wstring& typed, std::string& folder, bool& asTyped);

// LOCALAPPDATA (UTF-8), empty if unknown.
std::string localAppData();

}  // namespace modacq_view
