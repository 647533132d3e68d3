// Reading an opened file to its end, for the module's reading of its calibration file and for
// the tools, which open the same file with sharing of their own. Windows only.
#pragma once

#include <windows.h>

#include <cstdint>
#include <string>

namespace modacq {

// The size from which a file is not read at all: half the address space, 2 GiB for a 32-bit
// program, which could never hold it.
inline constexpr std::uint64_t largestOpenFileRead = SIZE_MAX / 2;

// The whole content of an open file, read to its end rather than to the size seen first (the
// file may grow meanwhile); false when it cannot be read (the system's error then says why), is
// too large, or there is no memory for it.
bool readOpenFile(HANDLE file, std::string& contents);

}  // namespace modacq
