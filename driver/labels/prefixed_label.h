// The making of nead's texts (driver/connection/state_texts.h's PrefixedLabel): an input's label after
// its channel prefix. Called only by the label functions of input_labels.h.
#pragma once

#include <cstdint>
#include <cstring>
#include <string_view>

#include "contract/driver_contract.h"
#include "driver/connection/state_texts.h"

namespace modacq {

// Makes the prefixed label of input `index` (0 to 8) from its label; never throws: should memory
// run out for a long label, it reads as the empty text. A label that fits in place never
// allocates.
void keepLongPrefixedLabel(PrefixedLabel& text, int32_t index, std::string_view label) noexcept;
inline void keepPrefixedLabel(PrefixedLabel& text, int32_t index, std::string_view label) {
  text.made = true;
  if (!fitsInPlace(label)) [[unlikely]] {
    keepLongPrefixedLabel(text, index, label);
    return;
  }
  if (!text.longer.empty()) text.longer.clear();
  std::memcpy(text.chars, channelPrefixes[channelOfInput(index)].data(), channelPrefixSize);
  if (!label.empty()) std::memcpy(text.chars + channelPrefixSize, label.data(), label.size());
  text.chars[channelPrefixSize + label.size()] = '\0';
}

}  // namespace modacq
