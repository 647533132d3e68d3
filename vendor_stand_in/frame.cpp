/*
 * Builds an acquisition's sample bytes. writeFrame fills the whole buffer with frameFiller, then
 * copies over its start either the channel's fixed frame or ten encoded bytes, cut to byteCount.
 * Encoded fields take each measurement's signal at acquisition count n, rounded and clamped to the
 * field's range, and packed least significant byte first.
 */
#include "vendor_stand_in/frame.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <cstring>
#include <numbers>

namespace simulator {
namespace {

constexpr int32_t signed20Min = -524288;
constexpr int32_t signed20Max = 524287;
constexpr int32_t unsigned24Max = 16777215;

// Value at acquisition count n, before rounding and clamping.
double signalValue(const Signal& signal, int64_t n) {
  const auto t = static_cast<double>(n);
  switch (signal.kind) {
    case SignalKind::constant:
      return signal.value;
    case SignalKind::ramp:
      return signal.start + signal.step * t;
    case SignalKind::sine:
      return signal.offset +
             signal.amplitude * std::sin(2.0 * std::numbers::pi * t / signal.period);
    case SignalKind::steps: {
      if (signal.values.empty()) return 0.0;
      // With hold 2 and three values: n of 1 or 2 gives step 0, 3 or 4 gives step 1, and 5 on
      // gives the last value through the min below; n of 0 also gives step 0.
      const auto step = static_cast<size_t>(std::max<int64_t>(n - 1, 0) / signal.hold);
      return signal.values[std::min(step, signal.values.size() - 1)];
    }
  }
  return 0.0;
}

double fieldValue(const Channel& channel, size_t measurement, int64_t n) {
  // A measurement beyond the signal list or with a null entry reads as 0.
  if (measurement >= channel.signals.size() || !channel.signals[measurement]) return 0.0;
  return signalValue(*channel.signals[measurement], n);
}

int32_t roundClamped(double v, int32_t low, int32_t high) {
  // NaN would pass through clamp, and converting it to int32_t is undefined, so it becomes 0.
  if (std::isnan(v)) return 0;
  // For example, 600000.4 rounds to 600000 and clamps to 524287.
  return static_cast<int32_t>(std::clamp(std::round(v), double(low), double(high)));
}

// Two's complement in 20 bits; bits 16-18 go to bits 0-2 of the third byte and the sign to
// bit 7, bits 3-6 stay clear.
void putSigned20(int32_t v, uint8_t* field) {
  // For v = -1: u is 0xFFFFF, bytes 0 and 1 are 0xFF, and byte 2 is 0x07 | 0x80 = 0x87.
  const auto u = static_cast<uint32_t>(v) & 0xFFFFFu;
  field[0] = static_cast<uint8_t>(u & 0xFF);
  field[1] = static_cast<uint8_t>((u >> 8) & 0xFF);
  field[2] = static_cast<uint8_t>(((u >> 16) & 0x07) | ((u >> 19) << 7));
}

void putUnsigned24(int32_t v, uint8_t* field) {
  // v was clamped to 0 through unsigned24Max, so nothing above 24 bits is lost.
  const auto u = static_cast<uint32_t>(v);
  field[0] = static_cast<uint8_t>(u & 0xFF);
  field[1] = static_cast<uint8_t>((u >> 8) & 0xFF);
  field[2] = static_cast<uint8_t>((u >> 16) & 0xFF);
}

// Bytes 0 to 9 of a frame built from the channel's signals.
std::array<uint8_t, 10> encodedHead(const Channel& channel, int64_t n) {
  std::array<uint8_t, 10> head{};
  head[0] = frameFiller;
  putSigned20(roundClamped(fieldValue(channel, 0, n), signed20Min, signed20Max), &head[1]);
  putSigned20(roundClamped(fieldValue(channel, 1, n), signed20Min, signed20Max), &head[4]);
  putUnsigned24(roundClamped(fieldValue(channel, 2, n), 0, unsigned24Max), &head[7]);
  return head;
}

}  // namespace

void writeFrame(const Channel& channel, int64_t n, uint8_t* out, int32_t byteCount) {
  // A null buffer or a count of 0 or less writes nothing.
  if (out == nullptr || byteCount <= 0) return;
  const auto count = static_cast<size_t>(byteCount);
  std::memset(out, frameFiller, count);
  if (channel.frame) {
    const auto& fixed = *channel.frame;
    // A fixed frame shorter than count leaves filler after it; a longer one is cut.
    std::copy_n(fixed.begin(), std::min(count, fixed.size()), out);
    return;
  }
  const auto head = encodedHead(channel, n);
  // A count under 10 receives only the leading part of the encoded head.
  std::copy_n(head.begin(), std::min(count, head.size()), out);
}

}  // namespace simulator
