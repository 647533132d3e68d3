// The driver's title and description, and the fixed labels of the outputs and digital inputs.
#pragma once

#include <cstdint>
#include <string_view>

#include "labels/text_slot.h"

namespace modacq {

// The fixed parts of the title and description, around the interface's name.
inline constexpr std::string_view titleHead = "Velmoran";
inline constexpr std::string_view detailHead = "DLL (32 bits) pour Velmoran,";
inline constexpr std::string_view detailTail = ", Orlanne, 17 f\xE9vrier 2016";

const char* titre();
const char* detail();
const char* nsa(int32_t index);
const char* nsad(int32_t index);
const char* neb(int32_t index);
const char* nsb(int32_t index);

}  // namespace modacq
