/*
 * Sets the record's calibration defaults and runs the vendor start-up at load, then puts the
 * interface's texts back to empty at unload.
 */
#include "driver/connection/startup.h"

#include "driver/connection/driver_state.h"
#include "driver/connection/vendor_sequences.h"

namespace modacq {
namespace {

// Swapping with an empty string gives its storage back, which clear would keep.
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
  // Stays -1 until the scan stores an index.
  s.deviceIndex = -1;
  s.sampleSize = -1;
  s.currentChannel = 0;
  s.measurementCount = 0;
  nameInterface(s, noInterfaceFound);

  startVendorAndReadNames(s);
}

void releaseDriver(DriverState& s) {
  nameInterface(s, unnamedInterface);
  s.sensorName = std::string_view{};
  for (std::string& text : s.measurementNames) releaseText(text);
}

}  // namespace modacq
