/*
 * Converts text between Windows-1252 bytes, wide strings and UTF-8, one code point at a time.
 * codePointAt decodes a wide string, whether wchar_t holds UTF-16 units or whole code points, and
 * utf8CharacterAt decodes and validates UTF-8. appendUtf8, appendWide and windows1252Byte encode.
 * Where a conversion can fail, it comes in two forms. The strict one returns false and leaves its
 * output argument untouched. The lenient one puts '?' or U+FFFD in place of what cannot be
 * carried.
 */
#include "tools/client/conversions/text_encoding.h"

#include <cstddef>
#include <cstdint>
#include <type_traits>
#include <utility>

namespace modacq_client {

namespace {

// Bytes 0x80 to 0x9F of Windows-1252; 0 where the code page has no character.
constexpr char16_t high1252[32] = {
    0x20AC, 0, 0x201A, 0x0192, 0x201E, 0x2026, 0x2020, 0x2021, 0x02C6, 0x2030, 0x0160,
    0x2039, 0x0152, 0, 0x017D, 0, 0, 0x2018, 0x2019, 0x201C, 0x201D, 0x2022,
    0x2013, 0x2014, 0x02DC, 0x2122, 0x0161, 0x203A, 0x0153, 0, 0x017E, 0x0178};

constexpr char32_t replacementCharacter = 0xFFFD;
constexpr bool wideIsUtf16 = sizeof(wchar_t) == 2;

bool isSurrogate(char32_t code) { return code >= 0xD800 && code <= 0xDFFF; }

// The byte of a character, or -1 when Windows-1252 has none.
int windows1252Byte(char32_t code) {
  // Bytes below 0x80 and from 0xA0 to 0xFF share their number with their character; the rest come
  // from the table. Its zero slots match nothing, so the characters numbered like the unused bytes
  // get -1.
  if (code < 0x80 || (code >= 0xA0 && code <= 0xFF)) return static_cast<int>(code);
  for (int i = 0; i < 32; ++i) {
    if (high1252[i] != 0 && high1252[i] == code) return 0x80 + i;
  }
  return -1;
}

// The code point at `i` of a wide text, and how many units it takes.
char32_t codePointAt(std::wstring_view text, std::size_t i, std::size_t& units) {
  units = 1;
  // Going through the unsigned type keeps a signed wchar_t's bits from sign-extending into a huge
  // char32_t.
  const auto unit = static_cast<char32_t>(static_cast<std::make_unsigned_t<wchar_t>>(text[i]));
  if (!wideIsUtf16) return unit > 0x10FFFF || isSurrogate(unit) ? replacementCharacter : unit;
  // A high surrogate followed by a low one is one character over two units: D83D DE00 gives
  // 0x10000 + (0x3D << 10) + 0x200 = 0x1F600.
  if (unit >= 0xD800 && unit <= 0xDBFF && i + 1 < text.size()) {
    const auto low = static_cast<char32_t>(static_cast<std::make_unsigned_t<wchar_t>>(text[i + 1]));
    if (low >= 0xDC00 && low <= 0xDFFF) {
      units = 2;
      return 0x10000 + ((unit - 0xD800) << 10) + (low - 0xDC00);
    }
  }
  // A lone half, or a high half at the very end, becomes U+FFFD over one unit, so the next unit is
  // read on its own.
  return isSurrogate(unit) ? replacementCharacter : unit;
}

// The range picks the byte count, and each continuation byte carries six bits: U+00E9 gives 0xC0|3
// then 0x80|0x29, that is C3 A9.
void appendUtf8(std::string& out, char32_t code) {
  if (code < 0x80) {
    out += static_cast<char>(code);
  } else if (code < 0x800) {
    out += static_cast<char>(0xC0 | (code >> 6));
    out += static_cast<char>(0x80 | (code & 0x3F));
  } else if (code < 0x10000) {
    out += static_cast<char>(0xE0 | (code >> 12));
    out += static_cast<char>(0x80 | ((code >> 6) & 0x3F));
    out += static_cast<char>(0x80 | (code & 0x3F));
  } else {
    out += static_cast<char>(0xF0 | (code >> 18));
    out += static_cast<char>(0x80 | ((code >> 12) & 0x3F));
    out += static_cast<char>(0x80 | ((code >> 6) & 0x3F));
    out += static_cast<char>(0x80 | (code & 0x3F));
  }
}

// On UTF-16 a code above 0xFFFF is split back into a pair: 0x1F600 less 0x10000 is 0xF600, which
// gives D83D and DE00.
void appendWide(std::wstring& out, char32_t code) {
  if (wideIsUtf16 && code >= 0x10000) {
    code -= 0x10000;
    out += static_cast<wchar_t>(0xD800 + (code >> 10));
    out += static_cast<wchar_t>(0xDC00 + (code & 0x3FF));
  } else {
    out += static_cast<wchar_t>(code);
  }
}

// The UTF-8 character at `i`: its code point and length, or a length of 0 when the bytes there
// are no well-formed character.
std::size_t utf8CharacterAt(std::string_view text, std::size_t i, char32_t& code) {
  const auto lead = static_cast<unsigned char>(text[i]);
  std::size_t length = 0;
  char32_t least = 0;
  if (lead < 0x80) {
    code = lead;
    return 1;
  } else if ((lead & 0xE0) == 0xC0) {
    length = 2, least = 0x80, code = lead & 0x1F;
  } else if ((lead & 0xF0) == 0xE0) {
    length = 3, least = 0x800, code = lead & 0x0F;
  } else if ((lead & 0xF8) == 0xF0) {
    length = 4, least = 0x10000, code = lead & 0x07;
  } else {
    return 0;
  }
  // A sequence cut off by the text's end fails here rather than being read past it.
  if (i + length > text.size()) return 0;
  for (std::size_t k = 1; k < length; ++k) {
    const auto next = static_cast<unsigned char>(text[i + k]);
    if ((next & 0xC0) != 0x80) return 0;
    code = (code << 6) | (next & 0x3F);
  }
  // The bits gathered are refused when an overlong form falls below the least code of its length
  // (C0 80 gives 0), when they go beyond U+10FFFF, or when they are a surrogate.
  if (code < least || code > 0x10FFFF || isSurrogate(code)) return 0;
  return length;
}

}  // namespace

std::wstring utf16FromWindows1252(std::string_view bytes) {
  std::wstring out;
  out.reserve(bytes.size());
  for (const char b : bytes) {
    const auto byte = static_cast<unsigned char>(b);
    // An unused slot leaves the byte as the control character of the same number, so each byte
    // yields exactly one unit and the reserve is exact.
    const bool high = byte >= 0x80 && byte <= 0x9F && high1252[byte - 0x80] != 0;
    out += static_cast<wchar_t>(high ? high1252[byte - 0x80] : byte);
  }
  return out;
}

std::string utf8FromWindows1252(std::string_view bytes) {
  return utf8FromUtf16(utf16FromWindows1252(bytes));
}

bool windows1252FromUtf16(std::wstring_view text, std::string& bytes) {
  std::string out;
  out.reserve(text.size());
  for (std::size_t i = 0, units = 1; i < text.size(); i += units) {
    const int byte = windows1252Byte(codePointAt(text, i, units));
    if (byte < 0) return false;
    out += static_cast<char>(byte);
  }
  bytes = std::move(out);
  return true;
}

std::string windows1252Of(std::wstring_view text) {
  std::string out;
  out.reserve(text.size());
  for (std::size_t i = 0, units = 1; i < text.size(); i += units) {
    const int byte = windows1252Byte(codePointAt(text, i, units));
    out += byte < 0 ? '?' : static_cast<char>(byte);
  }
  return out;
}

std::string utf8FromUtf16(std::wstring_view text) {
  std::string out;
  out.reserve(text.size());
  for (std::size_t i = 0, units = 1; i < text.size(); i += units) {
    appendUtf8(out, codePointAt(text, i, units));
  }
  return out;
}

bool utf8FromUtf16(std::wstring_view text, std::string& utf8) {
  std::string out;
  out.reserve(text.size());
  for (std::size_t i = 0, units = 1; i < text.size(); i += units) {
    const char32_t code = codePointAt(text, i, units);
    // A real U+FFFD typed is kept; one that stands for a lone surrogate is not.
    if (code == replacementCharacter && static_cast<char32_t>(text[i]) != replacementCharacter) {
      return false;
    }
    appendUtf8(out, code);
  }
  utf8 = std::move(out);
  return true;
}

bool utf16FromUtf8(std::string_view text, std::wstring& wide) {
  std::wstring out;
  out.reserve(text.size());
  for (std::size_t i = 0; i < text.size();) {
    char32_t code = 0;
    const std::size_t length = utf8CharacterAt(text, i, code);
    if (length == 0) return false;
    appendWide(out, code);
    i += length;
  }
  wide = std::move(out);
  return true;
}

std::wstring utf16FromUtf8(std::string_view text) {
  std::wstring out;
  out.reserve(text.size());
  for (std::size_t i = 0; i < text.size();) {
    char32_t code = 0;
    const std::size_t length = utf8CharacterAt(text, i, code);
    appendWide(out, length == 0 ? U'?' : code);
    i += length == 0 ? 1 : length;
  }
  return out;
}

}  // namespace modacq_client
