// The vendor library started, the interface found, its channels and measurement names read at
// load; device discovery; the release of the state's texts at unload. The module's whole load
// sequence, which goes on with the labels and the calibration file, is driver/exports/module_load.h's.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

namespace modacq {

struct DriverState;

// The calibration defaults, then the vendor's start-up and the measurement names of the
// present channels' inputs (vendor_sequences.h), on the module's record: handed down, the record
// would cost start-up its push and a register.
void startDriver();
void releaseDriver(DriverState& s);

}  // namespace modacq
