/*
 * Measures text in a given font on the window's screen DC, selecting the font in and the old one
 * back before the DC is released, for layouts that size controls to their texts.
 */
#include "tools/window/text_metrics_win32.h"

#include <algorithm>

namespace modacq_view {

int textWidthIn(HWND window, HFONT font, std::wstring_view text) {
  HDC dc = GetDC(window);
  HGDIOBJ old = SelectObject(dc, font);
  SIZE size{};
  GetTextExtentPoint32W(dc, text.data(), static_cast<int>(text.size()), &size);
  SelectObject(dc, old);
  ReleaseDC(window, dc);
  return size.cx;
}

int wrappedHeightIn(HWND window, HFONT font, std::wstring_view text, int width) {
  HDC dc = GetDC(window);
  HGDIOBJ old = SelectObject(dc, font);
  // Width at least 1 for a layout that has no room yet; DT_CALCRECT only measures, moving bottom
  // to the wrapped text's height.
  RECT r{0, 0, std::max(width, 1), 0};
  DrawTextW(dc, text.data(), static_cast<int>(text.size()), &r,
            DT_CALCRECT | DT_WORDBREAK | DT_NOPREFIX);
  SelectObject(dc, old);
  ReleaseDC(window, dc);
  return r.bottom - r.top;
}

}  // namespace modacq_view
