// One-shot sampling of a channel, decoding of the sample bytes, and the raw analog input.
#pragma once

#include <cstdint>

namespace modacq {

constexpr int sampleFrameSize = 1001;

// The bytes of one acquisition: byte 0, then three bytes per measurement.
struct SampleFrame {
  uint8_t bytes[sampleFrameSize];
};

int32_t decodeMeasurement0(const SampleFrame& frame);
int32_t decodeMeasurement1(const SampleFrame& frame);
int32_t decodeMeasurement2(const SampleFrame& frame);

// The byte count asked of the library: three times the sample size, bounded by the frame, and
// 0 when that is 0 or less.
int32_t sampleByteCount(int32_t sampleSize);

int32_t readRawMeasurement(int32_t channel, int32_t measurement);

int32_t ea(int32_t index);

}  // namespace modacq
