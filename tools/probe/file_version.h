// The version that a Windows file's version resource gives, as Explorer's Properties tab shows
// it.
#pragma once

#include <windows.h>

#include <string>

namespace modacq_probe {

// "major.minor.patch" from the fixed file version of the loaded module's file, with ".build"
// added when the build number is not 0; empty when the file has no version resource.
std::string fileVersionOf(HMODULE module);

// The full path of the loaded module's file, in UTF-8.
std::string modulePath(HMODULE module);

}  // namespace modacq_probe
