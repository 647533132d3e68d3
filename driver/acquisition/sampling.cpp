#include "driver/acquisition/sampling.h"

#include <cstring>

#include "driver/connection/driver_state.h"
#include "driver/connection/vendor_sequences.h"

namespace modacq {
namespace {

constexpr std::size_t decodedBytes = 10;  // byte 0 and three bytes for each measurement

// A signed 20-bit value in three bytes: bits 0-18 from the low bytes and bits 0-2 of the third,
// the sign from bit 7 of the third; bits 3-6 are not part of it.
int32_t decodeSigned20(const uint8_t* b) {
  const int32_t magnitude = b[0] | (b[1] << 8) | ((b[2] & 0x07) << 16);
  return (b[2] & 0x80) ? magnitude - 524288 : magnitude;
}

}  // namespace

int32_t decodeMeasurement0(const SampleFrame& frame) { return decodeSigned20(&frame.bytes[1]); }

int32_t decodeMeasurement1(const SampleFrame& frame) { return decodeSigned20(&frame.bytes[4]); }

int32_t decodeMeasurement2(const SampleFrame& frame) {
  return frame.bytes[7] | (frame.bytes[8] << 8) | (frame.bytes[9] << 16);
}

int32_t readRawMeasurement(int32_t channel, int32_t measurement) {
  DriverState& s = driver;
  // Bytes the library does not write read as 0. Only bytes 0 to 9 are ever decoded, so only
  // they are cleared; the rest of the frame is only written to.
  SampleFrame frame;
  std::memset(frame.bytes, 0, decodedBytes);
  acquireSampleBytes(s, channel, frame.bytes);
  switch (measurement) {
    case 0: return decodeMeasurement0(frame);
    case 1: return decodeMeasurement1(frame);
    default: return decodeMeasurement2(frame);
  }
}

int32_t ea(int32_t index) {
  if (index < 0 || index > highestInput) return badIndexValue;
  const DriverState& s = driver;
  const int32_t channel = channelOfInput(index);
  if (!s.channelPresent[channel]) return absentChannelValue;
  return readRawMeasurement(channel, measurementOfInput(index));
}

}  // namespace modacq
