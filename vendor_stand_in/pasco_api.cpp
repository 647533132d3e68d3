// The 13 functions of the vendor library, played from the scenario in force. Every call is
// logged with its arguments before it is answered.
#include "driver/connection/pasco_api.h"

#include <algorithm>
#include <chrono>
#include <cstring>
#include <functional>
#include <string>
#include <string_view>
#include <thread>
#include <utility>

#include "vendor_stand_in/bench.h"
#include "vendor_stand_in/frame.h"
#include "vendor_stand_in/hang.h"

namespace simulator {
namespace {

void appendArg(std::string& line, int32_t value) {
  line += ' ';
  line += std::to_string(value);
}

void appendArg(std::string& line, const void*) { line += " *"; }

struct Call {
  Bench& bench;
  std::optional<int32_t> productQueryJustBefore;
};

// Entry of every vendor function: logs the call and forgets which call came before it, so
// that only an immediately repeated product query gets the second answer.
template <typename... Args>
Call enter(std::string_view name, Args... args) {
  Bench& b = bench();
  if (b.scenario.logCalls) {
    std::string& line = nextLine(b.log);
    line = name;
    (appendArg(line, args), ...);
  }
  return {b, std::exchange(b.productQueryJustBefore, std::nullopt)};
}

int64_t acquisitionsStarted() {
  const auto& started = bench().acquisitions;
  return started[0] + started[1] + started[2];
}

const Device* findDevice(const Scenario& s, int32_t device) {
  const auto it = std::find_if(s.devices.begin(), s.devices.end(),
                               [device](const Device& d) { return d.index == device; });
  if (it == s.devices.end()) return nullptr;
  if (it->unplugAfter && acquisitionsStarted() >= *it->unplugAfter) return nullptr;  // unplugged
  return &*it;
}

// A listed device whose interface has gone mid-acquisition: the call never returns (but for a
// native test's replacement). Nothing of the state is touched once it blocks.
bool hangs(const Bench& b, int32_t device) {
  const Device* d = findDevice(b.scenario, device);
  if (d == nullptr || !d->hangAfter || acquisitionsStarted() < *d->hangAfter) return false;
  std::function<void()> replacement = b.hangReplacement;
  if (!replacement) blockForever();
  replacement();
  return true;
}

// The channel of a listed device; nothing for an unlisted device or a channel outside 0-2.
const Channel* findChannel(const Scenario& s, int32_t device, int32_t channel) {
  if (findDevice(s, device) == nullptr || channel < 0 || channel > 2) return nullptr;
  return &s.channels[static_cast<size_t>(channel)];
}

// Writes no more than the buffer is said to hold and no terminator; reports the scenario's
// length if it overrides the real one.
int32_t answerName(const std::string& name, std::optional<int32_t> reported, char* buffer,
                   int32_t bufferSize) {
  if (buffer != nullptr && bufferSize > 0)
    std::memcpy(buffer, name.data(), std::min(name.size(), static_cast<size_t>(bufferSize)));
  return reported.value_or(static_cast<int32_t>(name.size()));
}

}  // namespace
}  // namespace simulator

using simulator::enter;

int32_t PASCO_CALL PasInit(void) { return enter("PasInit").bench.scenario.handle; }

int32_t PASCO_CALL PasStart(int32_t handle) {
  enter("PasStart", handle);
  return 1;
}

// The device list as "index:productId" entries separated by commas, NUL-terminated where it
// fits; the module reads none of it, but it keeps the buffer's contents realistic.
int32_t PASCO_CALL PasGetDevices(int32_t handle, char* buffer, int32_t bufferSize) {
  const auto& s = enter("PasGetDevices", handle, buffer, bufferSize).bench.scenario;
  std::string list;
  for (const auto& d : s.devices) {
    if (!list.empty()) list += ',';
    list += std::to_string(d.index) + ":" + std::to_string(d.productId);
  }
  if (buffer != nullptr && bufferSize > 0) {
    const size_t n = std::min(list.size(), static_cast<size_t>(bufferSize) - 1);
    std::memcpy(buffer, list.data(), n);
    buffer[n] = '\0';
  }
  return static_cast<int32_t>(s.devices.size());
}

int32_t PASCO_CALL PasGetDeviceProductID(int32_t handle, int32_t device) {
  auto call = enter("PasGetDeviceProductID", handle, device);
  call.bench.productQueryJustBefore = device;
  const auto* d = simulator::findDevice(call.bench.scenario, device);
  if (d == nullptr) return -1;
  if (call.productQueryJustBefore == device && d->secondProductId) return *d->secondProductId;
  return d->productId;
}

int32_t PASCO_CALL PasGetNumChannels(int32_t handle, int32_t device) {
  const auto& s = enter("PasGetNumChannels", handle, device).bench.scenario;
  return simulator::findDevice(s, device) != nullptr ? s.numChannels : 0;
}

int32_t PASCO_CALL PasGetExistChannel(int32_t handle, int32_t device, int32_t channel) {
  const auto& s = enter("PasGetExistChannel", handle, device, channel).bench.scenario;
  const auto* c = simulator::findChannel(s, device, channel);
  return c != nullptr ? c->exist : 0;
}

int32_t PASCO_CALL PasGetNumMeasurements(int32_t handle, int32_t device, int32_t channel) {
  const auto& s = enter("PasGetNumMeasurements", handle, device, channel).bench.scenario;
  const auto* c = simulator::findChannel(s, device, channel);
  return c != nullptr ? c->measurementCount : 0;
}

int32_t PASCO_CALL PasGetMeasurementName(int32_t handle, int32_t device, int32_t channel,
                                         int32_t measurement, char* buffer, int32_t bufferSize) {
  const auto& s = enter("PasGetMeasurementName", handle, device, channel, measurement, buffer,
                        bufferSize)
                      .bench.scenario;
  const auto* c = simulator::findChannel(s, device, channel);
  if (c == nullptr || measurement < 0 || static_cast<size_t>(measurement) >= c->measurements.size())
    return 0;
  const auto& m = c->measurements[static_cast<size_t>(measurement)];
  return simulator::answerName(m.name, m.nameLength, buffer, bufferSize);
}

int32_t PASCO_CALL PasGetName(int32_t handle, int32_t device, int32_t channel, char* buffer,
                              int32_t bufferSize) {
  const auto& s = enter("PasGetName", handle, device, channel, buffer, bufferSize).bench.scenario;
  const auto* c = simulator::findChannel(s, device, channel);
  if (c == nullptr) return 0;
  return simulator::answerName(c->sensorName, c->sensorNameLength, buffer, bufferSize);
}

int32_t PASCO_CALL PasStartContinuousSampling(int32_t handle, int32_t device, int32_t channel,
                                              int32_t rate) {
  auto& b = enter("PasStartContinuousSampling", handle, device, channel, rate).bench;
  const auto* c = simulator::findChannel(b.scenario, device, channel);
  if (c == nullptr) return 0;
  ++b.acquisitions[static_cast<size_t>(channel)];
  return c->sampleSize;
}

// Writes the frame as of the channel's latest start, never more than byteCount bytes nor more
// than the scenario's writeBytes; answers the count written. Never returns once the device's
// hangAfter acquisitions have started.
int32_t PASCO_CALL PasGetSampleData(int32_t handle, int32_t device, int32_t channel,
                                    int32_t measurementCount, uint8_t* frame, int32_t byteCount) {
  auto& b =
      enter("PasGetSampleData", handle, device, channel, measurementCount, frame, byteCount).bench;
  if (simulator::hangs(b, device)) return 0;
  const auto* c = simulator::findChannel(b.scenario, device, channel);
  if (c == nullptr || frame == nullptr) return 0;
  const int32_t count = std::min(byteCount, c->writeBytes.value_or(byteCount));
  if (count <= 0) return 0;
  simulator::writeFrame(*c, b.acquisitions[static_cast<size_t>(channel)], frame, count);
  return count;
}

int32_t PASCO_CALL PasStopContinuousSampling(int32_t handle, int32_t device, int32_t channel) {
  const auto& s = enter("PasStopContinuousSampling", handle, device, channel).bench.scenario;
  return simulator::findChannel(s, device, channel) != nullptr ? 1 : 0;
}

int32_t PASCO_CALL PasMSsleep(int32_t milliseconds) {
  const auto& s = enter("PasMSsleep", milliseconds).bench.scenario;
  if (s.sleep && milliseconds > 0)
    std::this_thread::sleep_for(std::chrono::milliseconds(milliseconds));
  return 0;
}
