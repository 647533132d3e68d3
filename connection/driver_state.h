// The one record that holds everything the module knows, from load to unload.
#pragma once

#include <cstdint>
#include <string>

namespace modacq {

// Fixed results of the operations.
constexpr int32_t badIndexValue = -777;      // an index outside the accepted range
constexpr int32_t refusedValue = 777;        // an output or line operation with nothing to report
constexpr int32_t absentChannelValue = -33;  // an input whose channel carries no sensor

constexpr int inputCount = 9;        // three measurements on each of three channels
constexpr int stateEntries = 12;     // per-input tables; entries 9 to 11 belong to no input
constexpr int channelCount = 3;
constexpr int nameBufferSize = 1000;
constexpr int outputSlotCount = 10;

// Texts are single-byte Windows-1252 strings handled by length: a NUL byte inside is an
// ordinary byte.
struct DriverState {
  int32_t apiHandle = 0;
  int32_t deviceIndex = 0;
  std::string deviceTypeName;
  int32_t currentChannel = 0;
  bool channelPresent[channelCount] = {};
  std::string measurementNames[stateEntries];
  std::string inputLabels[stateEntries];
  double gain[stateEntries] = {};
  double offset[stateEntries] = {};
  double previousValue[stateEntries] = {};
  bool outlierGuardOn = false;
  std::string sensorName;
  int32_t measurementCount = 0;
  int32_t sampleSize = 0;
  int32_t outputSlots[outputSlotCount] = {};  // 0-7 digital outputs, 8 never written, 9 analog
  double analogOutputValue = 0.0;
  char nameBuffer[nameBufferSize] = {};
  // Texts handed out as they are and rebuilt only when what they are made of changes: the
  // prefixed input labels, the title and the description.
  std::string inputLabelTexts[inputCount];
  std::string titleText;
  std::string detailText;
};

// The module's instance, static storage.
extern DriverState driver;

}  // namespace modacq
