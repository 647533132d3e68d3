/*
 * Fills numbered places {1}, {2}... in patterns. placeAt recognises one place at a brace, fillIn
 * replaces each known place with its value, and placesOf lists the numbers it finds.
 * isPortableCharacter accepts printable ASCII, newline and codes 0xA0 to 0xFF.
 */
#include "client/translation.h"

namespace modacq_client {

namespace {

// The place that starts at the brace: sets its number and gives the length of "{n}", or 0 when
// the brace opens no place.
template <class Char>
std::size_t placeAt(std::basic_string_view<Char> text, std::size_t brace, int& number) {
  std::size_t end = brace + 1;
  number = 0;
  while (end < text.size() && text[end] >= Char('0') && text[end] <= Char('9') && number < 1000) {
    number = number * 10 + static_cast<int>(text[end] - Char('0'));
    ++end;
  }
  // Returns 0, which leaves the brace as plain text, for "{}", "{0}" or an unclosed place. Digits
  // stop being read once the number reaches 1000, so "{12345}" stops at 1234, meets '5' instead of
  // '}', and is rejected.
  if (end == brace + 1 || end >= text.size() || text[end] != Char('}') || number == 0) return 0;
  return end + 1 - brace;
}

}  // namespace

std::wstring_view inLanguage(const Translation& text, Language language) {
  return language == Language::French ? text.french : text.english;
}

std::string fillIn(std::string_view pattern, std::span<const std::string_view> values) {
  std::string out;
  out.reserve(pattern.size());
  for (std::size_t i = 0; i < pattern.size();) {
    int number = 0;
    const std::size_t length = pattern[i] == '{' ? placeAt(pattern, i, number) : 0;
    // A place numbered past the values given, e.g. {3} with two values, is copied unchanged.
    if (length != 0 && static_cast<std::size_t>(number) <= values.size()) {
      out.append(values[static_cast<std::size_t>(number) - 1]);
      i += length;
    } else {
      out += pattern[i++];
    }
  }
  return out;
}

std::vector<int> placesOf(std::wstring_view pattern) {
  std::vector<int> places;
  for (std::size_t i = 0; i < pattern.size(); ++i) {
    int number = 0;
    if (pattern[i] == L'{' && placeAt(pattern, i, number) != 0) places.push_back(number);
  }
  return places;
}

bool isPortableCharacter(wchar_t c) {
  const auto code = static_cast<unsigned long>(c);
  return (code >= 0x20 && code < 0x7F) || code == L'\n' || (code >= 0xA0 && code <= 0xFF);
}

}  // namespace modacq_client
