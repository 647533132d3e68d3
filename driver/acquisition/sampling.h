// One-shot sampling of a channel, decoding of the sample bytes, and the raw analog input.
#pragma once

#include <cstdint>

#include "driver/connection/vendor_sequences.h"  // sampleFrameSize, sampleByteCount

namespace modacq {

// The bytes of one acquisition: byte 0, then three bytes per measurement.
struct SampleFrame {
  uint8_t bytes[sampleFrameSize];
};

int32_t decodeMeasurement0(const SampleFrame& frame);
int32_t decodeMeasurement1(const SampleFrame& frame);
int32_t decodeMeasurement2(const SampleFrame& frame);

// One acquisition on the module's record, out of line for ea and ead alike: a record handed
// down would cost each read a push and a register.
int32_t readRawMeasurement(int32_t channel, int32_t measurement);

int32_t ea(int32_t index);

}  // namespace modacq
