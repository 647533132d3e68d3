// A text of a tool in its two languages, and what turns it into the text shown: the pattern's
// numbered places ({1}, {2}, ...) filled in, its characters in the encoding of the output. The
// patterns are wide literals; their characters are ASCII or Latin-1 letters and signs
// (U+00A0 to U+00FF), which Windows-1252 and the OEM code page of a French console (850) both
// hold, so a raster font shows them too.
#pragma once

#include <initializer_list>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "client/text_encoding.h"
#include "client/ui_language.h"

namespace modacq_client {

struct Translation {
  std::wstring_view english;
  std::wstring_view french;
};

std::wstring_view inLanguage(const Translation& text, Language language);

// The pattern with each {n} replaced by the n-th value (1-based), in one pass: a value is never
// read as a pattern. A place without a value stays as written.
std::string fillIn(std::string_view pattern, std::span<const std::string_view> values);
inline std::string fillIn(std::string_view pattern,
                          std::initializer_list<std::string_view> values) {
  return fillIn(pattern, std::span(values.begin(), values.size()));
}

// The numbers of the places of a pattern, in the order they appear.
std::vector<int> placesOf(std::wstring_view pattern);

// Whether a pattern's character is one the texts may use: printable ASCII, a line end, or
// U+00A0 to U+00FF.
bool isPortableCharacter(wchar_t c);

}  // namespace modacq_client
