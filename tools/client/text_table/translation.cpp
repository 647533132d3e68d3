/*
 * Fills a pattern's numbered places from a list of values, in narrow or wide text, and tells which
 * characters a pattern may hold.
 */
#include "tools/client/text_table/translation.h"

namespace modacq_client {

template <class Char>
std::basic_string<Char> fillIn(std::basic_string_view<Char> pattern,
                               std::span<const std::basic_string_view<Char>> values) {
  std::basic_string<Char> out;
  out.reserve(pattern.size());
  for (std::size_t i = 0; i < pattern.size();) {
    const Place place = pattern[i] == Char('{') ? placeAt(pattern, i) : Place{};
    // Numbers count from 1: with two values, {2} takes values[1], while {3} fails here and is
    // copied character by character, brace first.
    if (place.length != 0 && static_cast<std::size_t>(place.number) <= values.size()) {
      out.append(values[static_cast<std::size_t>(place.number) - 1]);
      i += place.length;
    } else {
      out += pattern[i++];
    }
  }
  return out;
}

template std::string fillIn(std::string_view, std::span<const std::string_view>);
template std::wstring fillIn(std::wstring_view, std::span<const std::wstring_view>);

bool isPortableCharacter(wchar_t c) {
  const auto code = static_cast<unsigned long>(c);
  // Tab, carriage return, DEL and 0x80 to 0x9F are left out.
  return (code >= 0x20 && code < 0x7F) || code == L'\n' || (code >= 0xA0 && code <= 0xFF);
}

}  // namespace modacq_client
