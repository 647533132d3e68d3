// Numbers and texts between the window's controls and the driver: numbers shown exactly,
// numbers typed by a teacher (a point or a comma), and labels typed in UTF-16 for a
// Windows-1252 file. Portable.
#pragma once

#include <string>
#include <string_view>

namespace modacq_view {

// The shortest text that reads back as the same double; plain digits for the magnitudes
// sensors give, "NaN", "+Inf", "-Inf".
std::wstring numberText(double value);

// A number typed in an edit control: blanks around it ignored, a comma taken as the decimal
// point. False for anything else (empty, "1 000", "2.5V", two separators).
bool typedNumber(std::wstring_view typed, double& value);

// The UTF-16 text in Windows-1252 bytes. False when a character has no Windows-1252 byte.
bool windows1252FromUtf16(std::wstring_view text, std::string& bytes);

// Windows-1252 bytes as UTF-16 (every byte has its character; the five unused ones map to
// themselves, as Windows does).
std::wstring utf16FromWindows1252Bytes(std::string_view bytes);

// UTF-8 (the system's messages, folder names) as UTF-16; a byte that starts no character shows as
// a question mark.
std::wstring utf16FromUtf8(std::string_view text);

}  // namespace modacq_view
