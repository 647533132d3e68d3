#include "labels/input_labels.h"

#include <algorithm>
#include <string>

#include "connection/driver_state.h"
#include "connection/pasco_api.h"
#include "connection/startup.h"
#include "labels/identification.h"

namespace modacq {
namespace {

const char* const emptyText = "";
const char* const absentText = "--";
const char* const channelPrefixes[channelCount] = {"C0:", "C1:", "C2:"};

constexpr std::string_view phSensorName = "ph/ORP/ISE Temperature Sensor";
const char* const phLabels[5] = {"tension (brute)", "temp\xE9rature (brute)", "mV", "pH",
                                 "Temp \xB0" "C"};

}  // namespace

void refreshSensorName(int32_t handle, int32_t device, int32_t channel) {
  DriverState& s = driver;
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
    s.sensorName.clear();
  } else {
    s.sensorName.assign(s.nameBuffer,
                        static_cast<std::size_t>(std::min(length, nameBufferSize)));
  }
}

const char* nea(int32_t index, TextSlot& slot) {
  DriverState& s = driver;
  refreshSensorName(s.apiHandle, s.deviceIndex, s.currentChannel);
  if (index < 0 || index > 8) return emptyText;
  const int32_t channel = index / 3;
  if (!s.channelPresent[channel]) return absentText;
  return buildText(slot, channelPrefixes[channel],
                   readMeasurementName(s.apiHandle, s.deviceIndex, channel, index % 3));
}

const char* nead(int32_t index) {
  DriverState& s = driver;
  const int32_t productId = PasGetDeviceProductID(s.apiHandle, s.deviceIndex);
  const int32_t lastIndex = productId <= 2 ? 2 : 8;  // up to ID 2 the interface has one channel
  const bool phNamed = s.sensorName.size() == phSensorName.size() &&
                       sameBytes(s.sensorName.data(), phSensorName.data(), phSensorName.size());
  if (phNamed && index >= 0 && index <= 4) return phLabels[index];
  if (index < 0 || index > lastIndex) return emptyText;
  const int32_t channel = index / 3;
  if (!s.channelPresent[channel]) return absentText;
  // Kept in the state and rebuilt only when the label is no longer the one it was made of.
  return keepText(s.inputLabelTexts[index], channelPrefixes[channel], s.inputLabels[index]);
}

void prepareLabelTexts() {
  DriverState& s = driver;
  // Room for any name the library can report, so that naming a sensor never allocates.
  s.sensorName.reserve(nameBufferSize);
  for (int32_t index = 0; index < inputCount; ++index) {
    keepText(s.inputLabelTexts[index], channelPrefixes[index / 3], s.inputLabels[index]);
  }
  // The title and description as well, with room for any interface's name.
  s.titleText.reserve(titleHead.size() + productNameCapacity);
  s.detailText.reserve(detailHead.size() + productNameCapacity + detailTail.size());
  titre();
  detail();
}

}  // namespace modacq
