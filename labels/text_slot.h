// Texts handed to the host. A constant text lives as long as the module; a text built for a
// call lives in the calling entry's own slot until that entry's next call.
#pragma once

#include <initializer_list>
#include <string>
#include <string_view>

namespace modacq {

using TextSlot = std::string;

// Fills the slot with the pieces run together and returns it as a NUL-terminated text. Should
// memory run out, the slot is left empty: the host gets the empty text, never a fault.
const char* buildText(TextSlot& slot, std::initializer_list<std::string_view> pieces);

}  // namespace modacq
