// The vendor library started, the interface found, its channels and measurement names read at
// load; device discovery; the release of the state's texts at unload. The module's whole load
// sequence, which goes on with the labels and the calibration file, is exports/module_load.h's.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

namespace modacq {

void startDriver();
int32_t findDevice();
// The measurement's name as the library reports it now: in the state's name buffer, until the
// buffer's next use, or a constant text.
std::string_view readMeasurementName(int32_t handle, int32_t device, int32_t channel,
                                     int32_t measurement);
std::string fetchMeasurementName(int32_t handle, int32_t device, int32_t channel,
                                 int32_t measurement);
void releaseDriver();

}  // namespace modacq
