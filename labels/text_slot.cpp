/*
 * Rebuilds a text from head, part and tail in the string's own storage; should memory run out
 * mid-append, it is emptied rather than left half-built.
 */
#include "labels/text_slot.h"

#include <cstring>
#include <new>

namespace modacq {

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
