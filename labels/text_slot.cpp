#include "labels/text_slot.h"

#include <new>

namespace modacq {

const char* buildText(TextSlot& slot, std::initializer_list<std::string_view> pieces) {
  try {
    slot.clear();
    for (std::string_view piece : pieces) slot.append(piece);
  } catch (const std::bad_alloc&) {
    slot.clear();
  }
  return slot.c_str();
}

}  // namespace modacq
