// The vendor library started, the interface found, its channels and measurement names read at
// load; device discovery; the release of the state's texts at unload. The module's whole load
// sequence, which goes on with the labels and the calibration file, is exports/module_load.h's.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

namespace modacq {

// The calibration defaults and the vendor's start-up, then the measurement names of the
// present channels' inputs. The vendor calls are vendor_sequences.h's.
void startDriver();
void releaseDriver();

}  // namespace modacq
