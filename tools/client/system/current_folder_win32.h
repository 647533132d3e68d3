// The process's current folder, where the driver reads its calibration file.
#pragma once

#include <string>

namespace modacq_client {

// Its whole path, however long; empty when the system cannot say.
std::wstring currentFolder();

}  // namespace modacq_client
