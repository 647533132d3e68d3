// Every sequence of calls the module makes into the vendor library, each in one place and named
// for what it does. Hosts and interfaces rely on them call for call, so each makes all of its
// calls, in its order and with its arguments, those that look redundant included (a refresh
// before a scan, a whole scan before a name, a product query before a sensor name). Those on a
// read's path are inline, so that a read makes no call into the module for them.
#pragma once

#include <algorithm>
#include <cstdint>
#include <string>
#include <string_view>

#include "driver/connection/driver_state.h"
#include "driver/connection/pasco_api.h"

namespace modacq {

// Start-up's calls: PasInit and PasStart, a refresh and a scan, the channel count, a scan
// again, whether each channel carries a sensor (channelPresent), then the measurement names of
// the present channels' inputs, each read live as below.
void startVendorAndReadNames(DriverState& s);

// The device scan: refreshes the device list, asks the product ID of indices -10 to 10000 in
// turn up to the first that answers, stores it as deviceIndex, and names the interface (title
// and description) after the index's second answer. Returns deviceIndex.
//
// The scan and the live name read work on the module's record itself: they run out of line on
// every nea and many times at start-up, where a record handed down would cost a push and a
// register on each call.
int32_t findDevice();

// A measurement name read live, as nea and start-up read it: a refresh, then a whole scan
// (which may change deviceIndex and the title), then the channel count and a product query of
// the `device` given (not of the scan's), then the name. The name is in the state's name
// buffer until the buffer's next use, or a constant text: "Rien !" when `device` answers no
// product, empty when the library reports no name.
std::string_view rescanThenReadMeasurementName(int32_t handle, int32_t device, int32_t channel,
                                               int32_t measurement);
// The same name, copied.
std::string fetchMeasurementName(int32_t handle, int32_t device, int32_t channel,
                                 int32_t measurement);

// The sensor name of a channel, as nea refreshes it for the channel read last and nead then
// looks at for the pH sensor's labels: a product query first ("XX" when the device answers
// none), a refresh, then the name of a present channel ("xx" for a channel without sensor).
inline void refreshSensorName(DriverState& s, int32_t handle, int32_t device, int32_t channel) {
  if (PasGetDeviceProductID(handle, device) == -1) {
    s.sensorName = "XX";
    return;
  }
  PasGetDevices(handle, s.nameBuffer, nameBufferSize);
  // The channel comes from the latest acquisition, always 0 to 2.
  if (channel < 0 || channel >= channelCount || !s.channelPresent[channel]) {
    s.sensorName = "xx";
    return;
  }
  const int32_t length = PasGetName(handle, device, channel, s.nameBuffer, nameBufferSize);
  if (length <= 0) {
    s.sensorName = std::string_view{};
  } else {
    s.sensorName = std::string_view(s.nameBuffer,
                                    static_cast<std::size_t>(std::min(length, nameBufferSize)));
  }
}

// nead's one call: the product ID of the device found, which says how many channels it has.
inline int32_t productIdNow(const DriverState& s) {
  return PasGetDeviceProductID(s.apiHandle, s.deviceIndex);
}

// The bytes of one acquisition: byte 0, then three per measurement.
constexpr int sampleFrameSize = 1001;

// The byte count asked of the library: three times the sample size, bounded by the frame, and
// 0 when that is 0 or less.
inline int32_t sampleByteCount(int32_t sampleSize) {
  const int64_t wanted = 3 * static_cast<int64_t>(sampleSize);
  if (wanted <= 0) return 0;
  return wanted > sampleFrameSize ? sampleFrameSize : static_cast<int32_t>(wanted);
}

// One acquisition on a channel, into `frame` (sampleFrameSize bytes): the channel becomes the
// one read last (currentChannel, whose sensor name nea refreshes), then a refresh, the
// measurement count, continuous sampling started at rate 20, 60 ms of waiting, the sample bytes
// fetched, and the sampling stopped.
inline void acquireSampleBytes(DriverState& s, int32_t channel, uint8_t* frame) {
  s.currentChannel = channel;
  PasGetDevices(s.apiHandle, s.nameBuffer, nameBufferSize);
  s.measurementCount = PasGetNumMeasurements(s.apiHandle, s.deviceIndex, s.currentChannel);
  s.sampleSize = PasStartContinuousSampling(s.apiHandle, s.deviceIndex, s.currentChannel, 20);
  PasMSsleep(60);
  PasGetSampleData(s.apiHandle, s.deviceIndex, s.currentChannel, s.measurementCount, frame,
                   sampleByteCount(s.sampleSize));
  PasStopContinuousSampling(s.apiHandle, s.deviceIndex, s.currentChannel);
}

}  // namespace modacq
