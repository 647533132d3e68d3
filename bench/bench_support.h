// What the benchmark and instruction-count programs share: the benches of the stand-in they run
// on, and the floor paths, that is the vendor calls each module path makes, made directly with
// the same arguments and nothing around them.
#pragma once

#include <algorithm>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <functional>
#include <string>
#include <vector>

#include "driver/connection/driver_state.h"
#include "driver/connection/pasco_api.h"
#include "driver/connection/startup.h"
#include "driver/exports/module_load.h"
#include "vendor_stand_in/simulator.h"

namespace modacq_bench {

// The start of every bench: the handle 7, no sleeping, the call log on or off.
inline std::string benchHead(bool logCalls) {
  return std::string(R"({"handle": 7, "sleep": false, "logCalls": )") +
         (logCalls ? "true" : "false");
}

// Three sensors, one per channel, on an interface at device index 0; no sleeping.
inline std::string benchWithInterface(bool logCalls) {
  return benchHead(logCalls) + R"(,
    "devices": [{"index": 0, "productId": 2}],
    "channels": [
      {"sensorName": "Voltage Sensor",
       "measurements": [{"name": "Voltage"}, {"name": "Voltage ratio"}, {"name": "Current"}],
       "sampleSize": 3,
       "signals": [{"kind": "ramp", "start": 100, "step": 10}, {"kind": "sine"},
                   {"kind": "constant", "value": 197121}]},
      {"sensorName": "Temperature Sensor",
       "measurements": [{"name": "Temperature"}, {"name": "Raw voltage"}, {"name": "mV"}],
       "sampleSize": 3,
       "signals": [{"kind": "constant", "value": 2931}, {"kind": "ramp"}, null]},
      {"sensorName": "ph/ORP/ISE Temperature Sensor",
       "measurements": [{"name": "pH"}, {"name": "Temperature"}, {"name": "Potential"}],
       "sampleSize": 4,
       "signals": [{"kind": "sine", "amplitude": 50, "period": 40, "offset": 700}]}
    ]})";
}

// Sensors whose names are longer than any short-string buffer, for the labels.
inline std::string benchWithLongNames(bool logCalls) {
  return benchHead(logCalls) + R"(,
    "devices": [{"index": 0, "productId": 2}],
    "channels": [
      {"sensorName": "Voltage Sensor with a long descriptive name",
       "measurements": [{"name": "Voltage across the probe"}, {"name": "Voltage ratio of inputs"},
                        {"name": "Current through the shunt"}],
       "signals": [{"kind": "constant", "value": 100}]},
      {"exist": 0}, {"exist": 0}]})";
}

// The same sensors with no interface listed: start-up scans every index twice.
inline std::string benchWithoutInterface(bool logCalls) {
  return benchHead(logCalls) + R"(, "devices": [],
    "channels": [{"measurements": [{"name": "Voltage"}]}, null, null]})";
}

inline void useBench(const std::string& json) {
  std::string error;
  if (!simulator::loadScenarioJson(json, &error)) {
    std::fprintf(stderr, "bench refused: %s\n", error.c_str());
    std::exit(2);
  }
}

// A module loaded as the load handler does it.
inline void loadModule() {
  modacq::driver = modacq::DriverState{};
  modacq::attachModule();
}

// The caller's own buffers for the floor paths.
inline char vendorText[modacq::nameBufferSize];
inline uint8_t vendorFrame[1001];

inline int32_t frameBytes(int32_t sampleSize) {
  const int64_t wanted = 3 * static_cast<int64_t>(sampleSize);
  return wanted <= 0 ? 0 : static_cast<int32_t>(std::min<int64_t>(wanted, 1001));
}

// One acquisition on a channel.
inline int32_t floorRead(int32_t handle, int32_t device, int32_t channel) {
  PasGetDevices(handle, vendorText, modacq::nameBufferSize);
  const int32_t count = PasGetNumMeasurements(handle, device, channel);
  const int32_t size = PasStartContinuousSampling(handle, device, channel, 20);
  PasMSsleep(60);
  PasGetSampleData(handle, device, channel, count, vendorFrame, frameBytes(size));
  PasStopContinuousSampling(handle, device, channel);
  return vendorFrame[1];
}

// The device scan: from index -10 to the first that answers, asked twice there.
inline int32_t floorScan(int32_t handle) {
  PasGetDevices(handle, vendorText, modacq::nameBufferSize);
  int32_t i = -10;
  while (i < 10000 && PasGetDeviceProductID(handle, i) == -1) ++i;
  if (i < 10000 || PasGetDeviceProductID(handle, i) != -1) PasGetDeviceProductID(handle, i);
  return i;
}

inline int32_t floorMeasurementName(int32_t handle, int32_t device, int32_t channel,
                                    int32_t measurement) {
  PasGetDevices(handle, vendorText, modacq::nameBufferSize);
  floorScan(handle);
  PasGetNumChannels(handle, device);
  if (PasGetDeviceProductID(handle, device) == -1) return 0;
  return PasGetMeasurementName(handle, device, channel, measurement, vendorText,
                               modacq::nameBufferSize);
}

// The label of a measurement on a present channel, as read now, after an acquisition on
// currentChannel.
inline int32_t floorLabel(int32_t handle, int32_t device, int32_t currentChannel,
                          int32_t channel, int32_t measurement) {
  if (PasGetDeviceProductID(handle, device) != -1) {
    PasGetDevices(handle, vendorText, modacq::nameBufferSize);
    PasGetName(handle, device, currentChannel, vendorText, modacq::nameBufferSize);
  }
  return floorMeasurementName(handle, device, channel, measurement);
}

// The label learnt at load: one product query.
inline int32_t floorStoredLabel(int32_t handle, int32_t device) {
  return PasGetDeviceProductID(handle, device);
}

// Start-up: the handle, the two scans, the channels and the names of the present channels.
inline int32_t floorStartup() {
  const int32_t handle = PasInit();
  PasStart(handle);
  PasGetDevices(handle, vendorText, modacq::nameBufferSize);
  PasGetNumChannels(handle, floorScan(handle));
  const int32_t device = floorScan(handle);
  bool present[modacq::channelCount];
  for (int32_t channel = 0; channel < modacq::channelCount; ++channel)
    present[channel] = PasGetExistChannel(handle, device, channel) > 0;
  for (int32_t n = 0; n < modacq::inputCount; ++n)
    if (present[n / 3]) floorMeasurementName(handle, device, n / 3, n % 3);
  return handle;
}

// The vendor calls a path makes, as the stand-in logs them, on a freshly loaded bench.
inline std::vector<std::string> callsMadeBy(const std::string& bench,
                                            const std::function<void()>& prepare,
                                            const std::function<void()>& path) {
  useBench(bench);
  prepare();
  simulator::clearCallLog();
  path();
  return simulator::callLog();
}

// Stops the program when a floor path does not make exactly the vendor calls of the module path
// it stands beside: the comparison would be meaningless.
inline void requireSameCalls(const char* what, const std::string& bench,
                             const std::function<void()>& prepare,
                             const std::function<void()>& modulePath,
                             const std::function<void()>& floorPath, bool vendorCalls = true) {
  const std::vector<std::string> module = callsMadeBy(bench, prepare, modulePath);
  const std::vector<std::string> floor = callsMadeBy(bench, prepare, floorPath);
  if (module != floor || module.empty() == vendorCalls) {
    std::fprintf(stderr, "%s: the floor path does not make the module's vendor calls "
                 "(%zu calls against %zu)\n", what, floor.size(), module.size());
    for (std::size_t i = 0; i < std::max(module.size(), floor.size()); ++i) {
      const std::string m = i < module.size() ? module[i] : "-";
      const std::string f = i < floor.size() ? floor[i] : "-";
      if (m != f) {
        std::fprintf(stderr, "  first difference at call %zu: module \"%s\", floor \"%s\"\n",
                     i, m.c_str(), f.c_str());
        break;
      }
    }
    std::exit(3);
  }
}

}  // namespace modacq_bench
