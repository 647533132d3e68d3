/*
 * Builds an over-long prefixed label in the heap string, reserving once so the append never
 * reallocates; a failed allocation leaves it cleared.
 */
#include "driver/labels/prefixed_label.h"

namespace modacq {

void keepLongPrefixedLabel(PrefixedLabel& text, int32_t index, std::string_view label) noexcept {
  text.chars[0] = '\0';
  try {
    text.longer.reserve(channelPrefixSize + label.size());
    text.longer.assign(channelPrefixes[channelOfInput(index)]).append(label);
  } catch (...) {
    text.longer.clear();
  }
}

}  // namespace modacq
