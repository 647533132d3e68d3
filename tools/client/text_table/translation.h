// What turns a text of the tools into the text shown: the pattern's numbered places ({1}, {2},
// ...) filled in, in narrow text (UTF-8 or Windows-1252, converted from the wide pattern first)
// or in wide text alike. The patterns are wide literals; their characters are ASCII or Latin-1
// letters and signs (U+00A0 to U+00FF), which Windows-1252 and the OEM code page of a French
// console (850) both hold, so a raster font shows them too.
#pragma once

#include <cstddef>
#include <cstdint>
#include <initializer_list>
#include <span>
#include <string>
#include <string_view>

namespace modacq_client {

// The place "{n}" (n from 1) that starts at the brace: its number, and its length, 0 when the
// brace opens no place.
struct Place {
  int number = 0;
  std::size_t length = 0;
};

template <class Char>
constexpr Place placeAt(std::basic_string_view<Char> text, std::size_t brace) {
  std::size_t end = brace + 1;
  int number = 0;
  while (end < text.size() && text[end] >= Char('0') && text[end] <= Char('9') && number < 1000) {
    number = number * 10 + static_cast<int>(text[end] - Char('0'));
    ++end;
  }
  if (end == brace + 1 || end >= text.size() || text[end] != Char('}') || number == 0) return {};
  return {number, end + 1 - brace};
}

// The numbers of a pattern's places as a set: bit n - 1 for {n}, bit 63 for {64} and beyond.
constexpr std::uint64_t placeSetOf(std::wstring_view pattern) {
  std::uint64_t places = 0;
  for (std::size_t i = 0; i < pattern.size(); ++i) {
    if (pattern[i] != L'{') continue;
    const Place place = placeAt(pattern, i);
    if (place.length != 0) places |= std::uint64_t{1} << (place.number < 64 ? place.number - 1 : 63);
  }
  return places;
}

// The pattern with each {n} replaced by the n-th value, in one pass: a value is never read as a
// pattern. A place without a value stays as written.
template <class Char>
std::basic_string<Char> fillIn(std::basic_string_view<Char> pattern,
                               std::span<const std::basic_string_view<Char>> values);
extern template std::string fillIn(std::string_view, std::span<const std::string_view>);
extern template std::wstring fillIn(std::wstring_view, std::span<const std::wstring_view>);

inline std::string fillIn(std::string_view pattern,
                          std::initializer_list<std::string_view> values) {
  return fillIn(pattern, std::span(values.begin(), values.size()));
}
inline std::wstring fillIn(std::wstring_view pattern,
                           std::initializer_list<std::wstring_view> values) {
  return fillIn(pattern, std::span(values.begin(), values.size()));
}

// Whether a pattern's character is one the texts may use: printable ASCII, a line end, or
// U+00A0 to U+00FF.
bool isPortableCharacter(wchar_t c);

}  // namespace modacq_client
