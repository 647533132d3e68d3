// How much room a text takes in a font, for layouts that make room for their texts.
#pragma once

#include <windows.h>

#include <string_view>

namespace modacq_view {

// The width of one line of text.
int textWidthIn(HWND window, HFONT font, std::wstring_view text);

// The height of the text wrapped at word breaks within `width`.
int wrappedHeightIn(HWND window, HFONT font, std::wstring_view text, int width);

}  // namespace modacq_view
