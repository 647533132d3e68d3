// A child control of the window, made in the window's font: the one way the window and its
// assistant panel make their controls; and that font.
#pragma once

#include <windows.h>

#include <string>
#include <string_view>

namespace modacq_view {

// Made visible at a placeholder size; the layout places it.
HWND makeChildControl(HWND parent, HFONT font, const wchar_t* className, std::wstring_view text,
                      DWORD style, int id, DWORD extendedStyle = 0);

// A control's whole text, however long.
std::wstring textOfControl(HWND control);
// The system's message font, which the window and the administrator's own window use.
HFONT messageFont();

}  // namespace modacq_view
