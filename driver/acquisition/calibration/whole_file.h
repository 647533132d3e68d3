// Reading a whole file as the module reads its calibration file, for the module and for the
// programs that check that file as the module would see it.
#pragma once

#include <string>

namespace modacq {

// The whole content of the named file, relative to the current directory unless the name is a
// full path. False when there is no such file, when it is a directory, or when it cannot be
// opened or read; the file is opened for reading only, with writing by others refused meanwhile.
bool readWholeFile(const char* name, std::string& contents);

}  // namespace modacq
