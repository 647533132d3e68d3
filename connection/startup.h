// Start-up at load, device discovery, and the release of the texts at unload.
#pragma once

#include <cstdint>
#include <string>

namespace modacq {

void startDriver();
int32_t findDevice();
std::string fetchMeasurementName(int32_t handle, int32_t device, int32_t channel,
                                 int32_t measurement);
void releaseDriver();

// What the load and unload handlers run: start-up, then the outlier guard's remembered values,
// set whether or not start-up could finish; and the release of the texts.
void attachModule();
void detachModule();

}  // namespace modacq
