// The tools' text conversions, each written once: the driver's Windows-1252 bytes, the UTF-16
// of windows and of the console's wide calls, and the UTF-8 that files, pipes and paths carry.
// Portable: a wchar_t holds UTF-16 on Windows and a whole code point elsewhere, and both are
// handled.
#pragma once

#include <string>
#include <string_view>

namespace modacq_client {

// Windows-1252 bytes as UTF-16, as Windows converts them: every byte has its character, the five
// the code page leaves unused standing for the control character of the same number.
std::wstring utf16FromWindows1252(std::string_view bytes);
std::string utf8FromWindows1252(std::string_view bytes);

// The text in Windows-1252 bytes. False, `bytes` unchanged, when a character has no byte there
// (the five unused bytes are no letters either).
bool windows1252FromUtf16(std::wstring_view text, std::string& bytes);
// The same, with '?' for a character that has no byte.
std::string windows1252Of(std::wstring_view text);

// UTF-16 as UTF-8; a lone surrogate becomes U+FFFD, as Windows converts it.
std::string utf8FromUtf16(std::wstring_view text);
// The same, exactly. False, `utf8` unchanged, for a lone surrogate, which UTF-8 cannot carry: a
// name typed with one would become another name.
bool utf8FromUtf16(std::wstring_view text, std::string& utf8);

// UTF-8 as UTF-16. False, `wide` unchanged, for anything that is not UTF-8 (a stray or missing
// continuation byte, an overlong form, a surrogate, beyond U+10FFFF): a path must not change.
bool utf16FromUtf8(std::string_view text, std::wstring& wide);
// The same, showing a byte that starts no character as '?': for messages read by people.
std::wstring utf16FromUtf8(std::string_view text);

}  // namespace modacq_client
