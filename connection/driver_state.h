// The one record that holds everything the module knows, from load to unload.
#pragma once

#include <cstddef>
#include <cstdint>
#include <cstring>
#include <string>
#include <string_view>

#include "connection/fixed_results.h"
#include "connection/interface_names.h"

namespace modacq {

constexpr int stateEntries = 12;     // per-input tables; entries 9 to 11 belong to no input
constexpr int nameBufferSize = 1000;
constexpr int outputSlotCount = 10;

// A text of at most N bytes kept in place: for texts whose longest form is known, so that
// writing one never allocates.
template <std::size_t N> struct FixedText {
  std::size_t length = 0;
  char chars[N] = {};

  FixedText& operator=(std::string_view text) {
    length = text.size() < N ? text.size() : N;
    if (length > 0) std::memcpy(chars, text.data(), length);
    return *this;
  }
  std::size_t size() const { return length; }
  std::string_view view() const { return {chars, length}; }
  friend bool operator==(const FixedText& a, std::string_view b) { return a.view() == b; }
};

// A channel prefix and an input's label, NUL-terminated: in place when the label is no longer
// than the names the library reports, which is every label but a calibration file's longer
// ones; those are kept whole beside it. Made on first use, or at once for a long label, and made
// again whenever the label changes (`made` is cleared or the text remade by its writers).
struct PrefixedLabel {
  static constexpr std::size_t capacity = channelPrefixSize + nameBufferSize;
  bool made = false;
  char chars[capacity + 1] = {};
  std::string longer;
  const char* text() const { return longer.empty() ? chars : longer.c_str(); }
};

// Makes the prefixed label of input `index` (0 to 8) from its label; never throws: should memory
// run out for a long label, it reads as the empty text. A label that fits in place never
// allocates.
void keepLongPrefixedLabel(PrefixedLabel& text, int32_t index, std::string_view label) noexcept;
inline void keepPrefixedLabel(PrefixedLabel& text, int32_t index, std::string_view label) {
  text.made = true;
  if (label.size() > PrefixedLabel::capacity - channelPrefixSize) [[unlikely]] {
    keepLongPrefixedLabel(text, index, label);
    return;
  }
  if (!text.longer.empty()) text.longer.clear();
  std::memcpy(text.chars, channelPrefixes[index / 3].data(), channelPrefixSize);
  if (!label.empty()) std::memcpy(text.chars + channelPrefixSize, label.data(), label.size());
  text.chars[channelPrefixSize + label.size()] = '\0';
}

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
  // The labels of inputs 0 to 8 with their channel's prefix, as nead hands them out.
  PrefixedLabel inputLabelTexts[inputCount];
};

inline void nameInterface(DriverState& s, const InterfaceNaming& naming) {
  s.deviceTypeName = naming.name.view();
  s.titleText = naming.title.chars;
  s.detailText = naming.detail.chars;
}

// The module's instance, static storage.
extern DriverState driver;

}  // namespace modacq
