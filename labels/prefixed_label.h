// nead's texts: an input's label after its channel prefix, NUL-terminated, kept so that nead
// hands out a text without making it each time. Written only by the label functions of
// input_labels.h.
#pragma once

#include <cstddef>
#include <cstdint>
#include <cstring>
#include <string>
#include <string_view>

#include "contract/driver_contract.h"

namespace modacq {

// The library reports names of at most this many bytes.
constexpr int nameBufferSize = 1000;

// In place when the label is no longer than the names the library reports, which is every
// label but a calibration file's longer ones; those are kept whole beside it.
struct PrefixedLabel {
  static constexpr std::size_t capacity = channelPrefixSize + nameBufferSize;
  bool made = false;
  char chars[capacity + 1] = {};
  std::string longer;
  const char* text() const { return longer.empty() ? chars : longer.c_str(); }
};

inline bool fitsInPlace(std::string_view label) {
  return label.size() <= PrefixedLabel::capacity - channelPrefixSize;
}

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
  std::memcpy(text.chars, channelPrefixes[index / 3].data(), channelPrefixSize);
  if (!label.empty()) std::memcpy(text.chars + channelPrefixSize, label.data(), label.size());
  text.chars[channelPrefixSize + label.size()] = '\0';
}

}  // namespace modacq
