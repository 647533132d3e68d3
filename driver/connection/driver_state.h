// The one record that holds everything the module knows, from load to unload.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>

#include "contract/driver_contract.h"
#include "driver/connection/interface_names.h"
#include "driver/connection/state_texts.h"

namespace modacq {

constexpr int stateEntries = 12;  // per-input tables; entries 9 to 11 belong to no input
constexpr int outputSlotCount = 10;

// Texts are single-byte Windows-1252 strings handled by length: a NUL byte inside is an
// ordinary byte.
struct DriverState {
  int32_t apiHandle = 0;
  int32_t deviceIndex = 0;
  // The interface's name, and the title and description that carry it: constants, written
  // together (nameInterface).
  std::string_view deviceTypeName = unnamedInterface.name.view();
  const char* titleText = unnamedInterface.title.chars;
  const char* detailText = unnamedInterface.detail.chars;
  int32_t currentChannel = 0;
  bool channelPresent[channelCount] = {};
  std::string measurementNames[stateEntries];
  std::string inputLabels[stateEntries];
  double gain[stateEntries] = {};
  double offset[stateEntries] = {};
  double previousValue[stateEntries] = {};
  bool outlierGuardOn = false;
  FixedText<nameBufferSize> sensorName;  // as long as the name buffer at most
  int32_t measurementCount = 0;
  int32_t sampleSize = 0;
  int32_t outputSlots[outputSlotCount] = {};  // 0-7 digital outputs, 8 never written, 9 analog
  double analogOutputValue = 0.0;
  char nameBuffer[nameBufferSize] = {};
  // The labels of inputs 0 to 8 with their channel's prefix, as nead hands them out; written
  // with inputLabels by the label functions of driver/labels/input_labels.h only.
  PrefixedLabel inputLabelTexts[inputCount];
};

inline void nameInterface(DriverState& s, const InterfaceNaming& naming) {
  s.deviceTypeName = naming.name.view();
  s.titleText = naming.title.chars;
  s.detailText = naming.detail.chars;
}

// The module's instance, static storage. Named by the base operations the host calls and by the
// load and unload handlers, which hand it down; and by the steps out of line on the paths of a
// read and of start-up (sampling.h, vendor_sequences.h, startup.h, calibration_file.h), where a
// record handed down would cost a push and a register on every call.
extern DriverState driver;

}  // namespace modacq
