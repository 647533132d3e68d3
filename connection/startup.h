// Start-up at load, device discovery, and the release of the texts at unload.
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

// What the load and unload handlers run: start-up, then the outlier guard's remembered values,
// set whether or not start-up could finish; and the release of the texts.
void attachModule();
void detachModule();

}  // namespace modacq
