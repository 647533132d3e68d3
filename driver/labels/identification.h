// The driver's title and description, and the fixed labels of the outputs and digital inputs.
#pragma once

#include <cstdint>

#include "driver/labels/text_slot.h"

namespace modacq {

const char* titre();
const char* detail();
const char* nsa(int32_t index);
const char* nsad(int32_t index);
const char* neb(int32_t index);
const char* nsb(int32_t index);

}  // namespace modacq
