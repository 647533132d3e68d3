#include "connection/startup.h"

#include <algorithm>

#include "connection/pasco_api.h"
#include "connection/driver_state.h"

namespace modacq {
namespace {

void releaseText(std::string& text) { std::string().swap(text); }

}  // namespace

int32_t findDevice() {
  DriverState& s = driver;
  PasGetDevices(s.apiHandle, s.nameBuffer, nameBufferSize);
  // Indices -10 to 10000 in turn, up to the first that answers; the index is stored once the
  // scan ends, as no vendor call reads the state. The last index is asked like the others.
  const int32_t handle = s.apiHandle;
  int32_t i = -10;
  while (i < 10000 && PasGetDeviceProductID(handle, i) == -1) ++i;
  const bool answered = i < 10000 || PasGetDeviceProductID(handle, i) != -1;
  s.deviceIndex = i;
  // The second answer is the one that names the interface.
  if (answered) {
    if (const InterfaceNaming* naming = productNaming(PasGetDeviceProductID(handle, i))) {
      nameInterface(s, *naming);
    }
  }
  return s.deviceIndex;
}

std::string_view readMeasurementName(int32_t handle, int32_t device, int32_t channel,
                                     int32_t measurement) {
  DriverState& s = driver;
  PasGetDevices(handle, s.nameBuffer, nameBufferSize);
  findDevice();
  PasGetNumChannels(handle, device);
  if (PasGetDeviceProductID(handle, device) == -1) return "Rien !";
  const int32_t length = PasGetMeasurementName(handle, device, channel, measurement,
                                               s.nameBuffer, nameBufferSize);
  if (length <= 0) return {};
  // Taken by the reported count, never beyond the buffer.
  return {s.nameBuffer, static_cast<std::size_t>(std::min(length, nameBufferSize))};
}

std::string fetchMeasurementName(int32_t handle, int32_t device, int32_t channel,
                                 int32_t measurement) {
  return std::string(readMeasurementName(handle, device, channel, measurement));
}

void startDriver() {
  DriverState& s = driver;
  // The calibration defaults come first, before anything that can fail.
  for (int n = 0; n < inputCount; ++n) {
    s.gain[n] = 1.0;
    s.offset[n] = 0.0;
  }
  for (bool& present : s.channelPresent) present = false;
  s.deviceIndex = -1;
  s.sampleSize = -1;
  s.currentChannel = 0;
  s.measurementCount = 0;
  nameInterface(s, noInterfaceFound);

  s.apiHandle = PasInit();
  PasStart(s.apiHandle);
  PasGetDevices(s.apiHandle, s.nameBuffer, nameBufferSize);
  findDevice();
  PasGetNumChannels(s.apiHandle, s.deviceIndex);
  findDevice();
  for (int32_t channel = 0; channel < channelCount; ++channel) {
    s.channelPresent[channel] = PasGetExistChannel(s.apiHandle, s.deviceIndex, channel) > 0;
  }
  for (int32_t n = 0; n < inputCount; ++n) {
    const int32_t channel = n / 3;
    // Copied straight from the name buffer, with no text in between.
    if (s.channelPresent[channel]) {
      s.measurementNames[n].assign(
          readMeasurementName(s.apiHandle, s.deviceIndex, channel, n % 3));
    } else {
      s.measurementNames[n].clear();
    }
  }
}

void releaseDriver() {
  DriverState& s = driver;
  nameInterface(s, unnamedInterface);
  s.sensorName = std::string_view{};
  for (std::string& text : s.measurementNames) releaseText(text);
}

}  // namespace modacq
