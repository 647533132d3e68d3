// The driver's title and description, and the fixed labels of the outputs and digital inputs.
#pragma once

#include <cstdint>

#include "labels/text_slot.h"

namespace modacq {

const char* titre(TextSlot& slot);
const char* detail(TextSlot& slot);
const char* nsa(int32_t index);
const char* nsad(int32_t index);
const char* neb(int32_t index);
const char* nsb(int32_t index);

}  // namespace modacq
