#include "tools/window/child_control_win32.h"

#include <algorithm>
#include <cstddef>
#include <string>

namespace modacq_view {

HWND makeChildControl(HWND parent, HFONT font, const wchar_t* className, std::wstring_view text,
                      DWORD style, int id, DWORD extendedStyle) {
  HWND made = CreateWindowExW(extendedStyle, className, std::wstring(text).c_str(),
                              WS_CHILD | WS_VISIBLE | style, 0, 0, 10, 10, parent,
                              reinterpret_cast<HMENU>(static_cast<INT_PTR>(id)),
                              GetModuleHandleW(nullptr), nullptr);
  SendMessageW(made, WM_SETFONT, reinterpret_cast<WPARAM>(font), FALSE);
  return made;
}

std::wstring textOfControl(HWND control) {
  // The length may count more than the text holds (never less): the copy says how much it was.
  const int length = GetWindowTextLengthW(control);
  std::wstring value(static_cast<std::size_t>(std::max(length, 0)) + 1, L'\0');
  const int copied = GetWindowTextW(control, value.data(), static_cast<int>(value.size()));
  value.resize(static_cast<std::size_t>(std::max(copied, 0)));
  return value;
}

HFONT messageFont() {
  NONCLIENTMETRICSW metrics{};
  // The size Windows XP knows: without the padded border field added by Vista.
#if WINVER >= 0x0600
  metrics.cbSize = offsetof(NONCLIENTMETRICSW, iPaddedBorderWidth);
#else
  metrics.cbSize = sizeof metrics;
#endif
  if (SystemParametersInfoW(SPI_GETNONCLIENTMETRICS, metrics.cbSize, &metrics, 0)) {
    return CreateFontIndirectW(&metrics.lfMessageFont);
  }
  return static_cast<HFONT>(GetStockObject(DEFAULT_GUI_FONT));
}

}  // namespace modacq_view
