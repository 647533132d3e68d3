#include "driver/connection/vendor_sequences.h"

namespace modacq {

void startVendorAndReadNames(DriverState& s) {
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
    const int32_t channel = channelOfInput(n);
    // Copied straight from the name buffer, with no text in between.
    if (s.channelPresent[channel]) {
      s.measurementNames[n].assign(
          rescanThenReadMeasurementName(s.apiHandle, s.deviceIndex, channel,
                                        measurementOfInput(n)));
    } else {
      s.measurementNames[n].clear();
    }
  }
}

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

std::string_view rescanThenReadMeasurementName(int32_t handle, int32_t device, int32_t channel,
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
  return std::string(rescanThenReadMeasurementName(handle, device, channel, measurement));
}

}  // namespace modacq
