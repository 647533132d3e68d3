#include "connection/startup.h"

#include <algorithm>

#include "acquisition/calibration_file.h"
#include "connection/pasco_api.h"
#include "connection/driver_state.h"
#include "labels/input_labels.h"
#include "labels/text_slot.h"

namespace modacq {
namespace {

// Product names by the product ID the library reports; IDs without a name leave the text as
// it was.
constexpr std::string_view productName(int32_t productId) {
  switch (productId) {
    case -1: return "rien";
    case 0: return "rien, z\xE9ro";
    case 1: return "USBLink (besoin firmware)";
    case 2: return "Pasco USBLink";
    case 3: return "Xplorer";
    case 5: return "PowerLink";
    case 6: return "XplorerGLX";
    case 7: return "AirLink";
    case 8: return "Spark";
    case 9: return "SparkLink";
    case 10: return "Digital Function Generator";
    case 11: return "AirLink2";
    default: return {};
  }
}

void releaseText(std::string& text) { std::string().swap(text); }

constexpr bool everyProductNameFits() {
  for (int32_t id = -1; id <= 12; ++id) {
    if (productName(id).size() > productNameCapacity) return false;
  }
  return true;
}
static_assert(everyProductNameFits());

}  // namespace

int32_t findDevice() {
  DriverState& s = driver;
  PasGetDevices(s.apiHandle, s.nameBuffer, nameBufferSize);
  for (int32_t i = -10; i <= 10000; ++i) {
    s.deviceIndex = i;
    if (PasGetDeviceProductID(s.apiHandle, i) == -1) continue;
    // The second answer is the one that names the interface; the name is written only when it
    // changes, which a scan rarely finds.
    const std::string_view name = productName(PasGetDeviceProductID(s.apiHandle, i));
    if (!name.empty() && !(s.deviceTypeName.size() == name.size() &&
                           sameBytes(s.deviceTypeName.data(), name.data(), name.size()))) {
      s.deviceTypeName = name;
    }
    break;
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
  s.deviceTypeName.reserve(productNameCapacity);  // a later scan then never allocates
  s.deviceTypeName = " rien ";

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
    s.measurementNames[n] =
        s.channelPresent[channel]
            ? fetchMeasurementName(s.apiHandle, s.deviceIndex, channel, n % 3)
            : std::string();
  }
  for (int n = 0; n < stateEntries; ++n) s.inputLabels[n] = s.measurementNames[n];
  loadCalibrationFile();
}

void releaseDriver() {
  DriverState& s = driver;
  releaseText(s.deviceTypeName);
  releaseText(s.sensorName);
  releaseText(s.titleText);
  releaseText(s.detailText);
  for (std::string& text : s.inputLabelTexts) releaseText(text);
  for (std::string& text : s.measurementNames) releaseText(text);
  for (std::string& text : s.inputLabels) releaseText(text);
}

void attachModule() {
  try {
    startDriver();
    prepareLabelTexts();
  } catch (...) {
    // Start-up is never refused (it can only run out of memory): what it could not finish
    // keeps its defaults, and the guard its first values.
  }
  for (int n = 0; n < inputCount; ++n) driver.previousValue[n] = 1.0;
}

void detachModule() { releaseDriver(); }

}  // namespace modacq
