#include "connection/startup.h"

#include "connection/driver_state.h"
#include "connection/vendor_sequences.h"

namespace modacq {
namespace {

void releaseText(std::string& text) { std::string().swap(text); }

}  // namespace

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

  startVendorAndFindChannels(s);
  for (int32_t n = 0; n < inputCount; ++n) {
    const int32_t channel = n / 3;
    // Copied straight from the name buffer, with no text in between.
    if (s.channelPresent[channel]) {
      s.measurementNames[n].assign(
          rescanThenReadMeasurementName(s.apiHandle, s.deviceIndex, channel, n % 3));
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
