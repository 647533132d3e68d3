// The sample bytes one acquisition hands back: byte 0, then measurements 0 and 1 as signed
// 20-bit fields (bytes 1-3, 4-6) and measurement 2 as an unsigned 24-bit field (bytes 7-9).
#pragma once

#include <cstdint>

#include "vendor_stand_in/scenario.h"

namespace simulator {

// Written to byte 0 and to every byte from 10 on, so a reader that takes them shows it.
inline constexpr uint8_t frameFiller = 0xA5;

// Writes the first byteCount bytes of the channel's frame at acquisition count n.
void writeFrame(const Channel& channel, int64_t n, uint8_t* out, int32_t byteCount);

}  // namespace simulator
