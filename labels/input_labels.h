// Labels of the analog inputs, and the name of the sensor on the latest channel read.
#pragma once

#include <cstdint>

#include "labels/text_slot.h"

namespace modacq {

void refreshSensorName(int32_t handle, int32_t device, int32_t channel);

// Label from the measurement name the library reports now.
const char* nea(int32_t index, TextSlot& slot);

// Label from the name learnt at load or given by the calibration file; the pH sensor's fixed
// labels once it has been named by nea.
const char* nead(int32_t index);

}  // namespace modacq
