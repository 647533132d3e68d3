// Numbers between the window's controls and the driver (tools/client/conversions/reading_text.h), and the plot's
// tick labels. Portable.
#pragma once

#include <string>
#include <string_view>

#include "tools/client/conversions/reading_text.h"
#include "tools/client/conversions/text_encoding.h"
#include "tools/client/text_table/texts.h"
#include "tools/client/language/ui_language.h"

namespace modacq_view {

// A plot tick's label: plot_scale's tickText (the decimals the step needs) with the language's
// decimal separator.
std::wstring tickLabel(double value, double step, modacq_client::Language language);

// The client's texts and conversions, which the window uses throughout.
using modacq_client::decimalSeparator;
using modacq_client::decimalsForGain;
using modacq_client::exactText;
using modacq_client::numberText;
using modacq_client::readingText;
using modacq_client::typedNumber;
using modacq_client::fillIn;
using modacq_client::Language;
using modacq_client::Text;
using modacq_client::textOf;
using modacq_client::utf16FromUtf8;
using modacq_client::utf16FromWindows1252;
using modacq_client::utf8FromUtf16;
using modacq_client::windows1252FromUtf16;

}  // namespace modacq_view
