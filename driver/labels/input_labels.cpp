#include "driver/labels/input_labels.h"

#include <algorithm>
#include <string>
#include <string_view>

#include "driver/connection/driver_state.h"
#include "driver/connection/vendor_sequences.h"
#include "driver/labels/identification.h"
#include "driver/labels/prefixed_label.h"

namespace modacq {
namespace {

const char* const emptyText = "";
const char* const absentText = absentChannelLabel.data();

constexpr std::string_view phSensorName = "ph/ORP/ISE Temperature Sensor";
// "\xB0\x43" is the degree sign and C: "\xB0" followed by a C would read as one escape.
constexpr int phLabelCount = 5;
const char* const phLabels[phLabelCount] = {"tension (brute)", "temp\xE9rature (brute)", "mV",
                                            "pH", "Temp \xB0\x43"};

// Out of the way of nead's common path, which only picks the text.
[[gnu::noinline]] const char* makeLabelText(DriverState& s, int32_t index) {
  keepPrefixedLabel(s.inputLabelTexts[index], index, s.inputLabels[index]);
  return s.inputLabelTexts[index].text();
}

// nead's kept text of a label just written: made again at once when the label is too long to
// sit in place (so that only start-up and the calibration file allocate for it, never an
// entry), else on nead's next call.
void keepLabelText(DriverState& s, int32_t index) noexcept {
  if (index >= inputCount) return;  // entries 9 to 11 have no text of nead's
  PrefixedLabel& text = s.inputLabelTexts[index];
  if (fitsInPlace(s.inputLabels[index])) [[likely]] {
    text.made = false;
  } else {
    keepPrefixedLabel(text, index, s.inputLabels[index]);
  }
}

}  // namespace

void setInputLabel(DriverState& s, int32_t index, const std::string& label) {
  s.inputLabels[index] = label;
  keepLabelText(s, index);
}

void setInputLabel(DriverState& s, int32_t index, std::string&& label) noexcept {
  s.inputLabels[index].swap(label);
  keepLabelText(s, index);
}

void labelInputsByName(DriverState& s) {
  for (int32_t n = 0; n < stateEntries; ++n) s.inputLabels[n] = s.measurementNames[n];
  // A name is at most the name buffer long, so every text sits in place: made on nead's next
  // call, as keepLabelText would have it.
  for (PrefixedLabel& text : s.inputLabelTexts) text.made = false;
}

void releaseInputLabels(DriverState& s) {
  for (PrefixedLabel& label : s.inputLabelTexts) {
    label.made = false;
    label.chars[0] = '\0';
    std::string().swap(label.longer);
  }
  for (std::string& text : s.inputLabels) std::string().swap(text);
}

const char* nea(int32_t index, TextSlot& slot) {
  DriverState& s = driver;
  refreshSensorName(s, s.apiHandle, s.deviceIndex, s.currentChannel);
  if (index < 0 || index > highestInput) return emptyText;
  const int32_t channel = channelOfInput(index);
  if (!s.channelPresent[channel]) return absentText;
  return buildText(slot, channelPrefixes[channel],
                   rescanThenReadMeasurementName(s.apiHandle, s.deviceIndex, channel,
                                                 measurementOfInput(index)));
}

const char* nead(int32_t index) {
  DriverState& s = driver;
  const int32_t productId = productIdNow(s);
  // Up to ID 2 the interface has one channel.
  const int32_t lastIndex = productId <= 2 ? measurementsPerChannel - 1 : highestInput;
  const bool phNamed = s.sensorName.length == phSensorName.size() &&
                       sameBytes(s.sensorName.chars, phSensorName.data(), phSensorName.size());
  if (phNamed && index >= 0 && index < phLabelCount) return phLabels[index];
  if (index < 0 || index > lastIndex) return emptyText;
  const int32_t channel = channelOfInput(index);
  if (!s.channelPresent[channel]) return absentText;
  // Made from the label once, and again only after the label changes.
  const PrefixedLabel& text = s.inputLabelTexts[index];
  return text.made ? text.text() : makeLabelText(s, index);
}

}  // namespace modacq
