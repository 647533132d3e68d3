// Reading an opened file to its end, for the module's reading of its calibration file and for
// the tools, which open the same file with sharing of their own. Windows only.
#pragma once

#include <windows.h>

#include <string>

namespace modacq {

// The whole content of an open file, read to its end rather than to the size seen first (the
// file may grow meanwhile); false when it cannot be read or there is no memory for it.
bool readOpenFile(HANDLE file, std::string& contents);

}  // namespace modacq
