#include "labels/text_slot.h"

#include <algorithm>
#include <cstring>
#include <new>

namespace modacq {

const char* buildText(TextSlot& slot, std::initializer_list<std::string_view> pieces) {
  std::size_t length = 0;
  for (std::string_view piece : pieces) {
    const std::size_t taken = std::min(piece.size(), TextSlot::capacity - length);
    if (taken > 0) std::memcpy(slot.chars + length, piece.data(), taken);
    length += taken;
  }
  slot.chars[length] = '\0';
  return slot.chars;
}

const char* rebuildText(std::string& text, std::string_view head, std::string_view part,
                        std::string_view tail) {
  try {
    text.clear();
    text.append(head).append(part).append(tail);
  } catch (const std::bad_alloc&) {
    text.clear();
  }
  return text.c_str();
}

}  // namespace modacq
