// How a Windows path is read where a name is compared or checked, on any platform: both
// slashes separate, and an absolute path starts at a drive's root or at a share.
#pragma once

#include <string_view>

namespace modacq_assistant {

inline bool isSlash(char c) { return c == '\\' || c == '/'; }

// A drive's root and what is under it (C:\...), or a share (\\server\share...).
bool isAbsoluteWindowsPath(std::string_view path);

}  // namespace modacq_assistant
