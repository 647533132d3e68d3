// Texts handed to the host. A constant text lives as long as the module; a text built for a
// call lives in the calling entry's own slot until that entry's next call; a text made at load
// lives in the module's record until unload.
#pragma once

#include <cstddef>
#include <cstdint>
#include <cstring>
#include <string>
#include <string_view>

#include "contract/driver_contract.h"
#include "driver/connection/state_texts.h"

namespace modacq {

// A channel prefix and the longest name the vendor library can hand over, and the NUL: filled
// in place, never allocated.
struct TextSlot {
  static constexpr std::size_t capacity = channelPrefixSize + nameBufferSize;
  char chars[capacity + 1] = {};
};

// Fills the slot with a channel prefix and a name and returns it as a NUL-terminated text, cut
// at the slot's capacity.
inline const char* buildText(TextSlot& slot, std::string_view prefix, std::string_view name) {
  const std::size_t prefixLength = prefix.size() < TextSlot::capacity ? prefix.size()
                                                                      : TextSlot::capacity;
  const std::size_t room = TextSlot::capacity - prefixLength;
  const std::size_t nameLength = name.size() < room ? name.size() : room;
  std::memcpy(slot.chars, prefix.data(), prefixLength);
  if (nameLength > 0) std::memcpy(slot.chars + prefixLength, name.data(), nameLength);
  slot.chars[prefixLength + nameLength] = '\0';
  return slot.chars;
}

// Whether two runs of bytes are the same; short ones, as names are, four bytes at a time inline.
inline bool sameBytes(const char* a, const char* b, std::size_t count) {
  if (count > 32) return std::memcmp(a, b, count) == 0;
  std::size_t i = 0;
  for (; i + 4 <= count; i += 4) {
    uint32_t x, y;
    std::memcpy(&x, a + i, 4);
    std::memcpy(&y, b + i, 4);
    if (x != y) return false;
  }
  for (; i < count; ++i) {
    if (a[i] != b[i]) return false;
  }
  return true;
}

}  // namespace modacq
