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

std::string utf8Of(std::wstring_view text) {
  std::string out;
  out.reserve(text.size());
  for (const wchar_t c : text) {
    const auto code = static_cast<unsigned long>(c);
    if (code < 0x80) {
      out += static_cast<char>(code);
    } else if (code < 0x800) {
      out += static_cast<char>(0xC0 | (code >> 6));
      out += static_cast<char>(0x80 | (code & 0x3F));
    } else {  // the texts hold no character beyond the first plane
      out += static_cast<char>(0xE0 | ((code >> 12) & 0x0F));
      out += static_cast<char>(0x80 | ((code >> 6) & 0x3F));
      out += static_cast<char>(0x80 | (code & 0x3F));
    }
  }
  return out;
}

std::string windows1252Of(std::wstring_view text) {
  std::string out;
  out.reserve(text.size());
  for (const wchar_t c : text) {
    const auto code = static_cast<unsigned long>(c);
    // Windows-1252 is Latin-1 but for 0x80 to 0x9F, which the texts do not use.
    out += (code < 0x80 || (code >= 0xA0 && code <= 0xFF)) ? static_cast<char>(code) : '?';
  }
  return out;
}

}  // namespace modacq_client
