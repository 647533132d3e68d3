// Numbers as a teacher reads and types them: exactly or to the decimals one raw count is worth,
// with the language's decimal separator, and typed with a point or a comma. Portable.
#pragma once

#include <string>
#include <string_view>

#include "tools/client/language/ui_language.h"

namespace modacq_client {

// Characters of the ASCII range as UTF-16.
std::wstring widened(std::string_view ascii);

// Every point of the text made the language's decimal separator.
std::wstring withDecimalSeparator(std::wstring text, Language language);

// The shortest text that reads back as the same double; plain digits for the magnitudes
// sensors give, "NaN", "+Inf", "-Inf".
std::wstring numberText(double value);

// The decimal separator of the language: a point in English, a comma in French.
wchar_t decimalSeparator(Language language);

// The exact value (numberText) with the language's decimal separator: what a tooltip shows.
std::wstring exactText(double value, Language language);

// How many decimals make one raw count show when a count is worth |gain|: the fewest d with
// 10^-d <= |gain| (0 for a gain of 1, 3 for 0.001, 4 for 0.0002); -1 when the gain is 0 or not
// finite, and one count's worth unknown.
int decimalsForGain(double gain);

// A calibrated reading as a teacher reads it: rounded to the decimals one raw count is worth,
// never more than the 17 significant digits a double holds, no "-0", the language's decimal
// separator. Exact (exactText) when the gain tells nothing, or beyond 1e15; "NaN", "+Inf", "-Inf".
std::wstring readingText(double value, double gain, Language language);

// A number typed in an edit control: blanks around it ignored, a comma taken as the decimal
// point. False for anything else (empty, "1 000", "2.5V", two separators).
bool typedNumber(std::wstring_view typed, double& value);

}  // namespace modacq_client
