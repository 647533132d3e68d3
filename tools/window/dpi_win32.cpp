/*
 * Answers questions that depend on a screen's dpi through user32 functions looked up by name, each
 * once, and kept in function-local statics; where a function is missing or fails, each answer
 * falls back on the system-wide one (screenDpi, messageFont, GetSystemMetrics,
 * AdjustWindowRectEx).
 */
#include "tools/window/dpi_win32.h"

#include <cstddef>

#include "tools/window/child_control_win32.h"
#include "tools/window/window_class_win32.h"

namespace modacq_view {

namespace {

// A function of user32 that only newer systems have, or null.
template <typename Function>
Function user32Function(const char* name) {
  // GetModuleHandleW neither loads the library nor adds a reference to it.
  HMODULE user32 = GetModuleHandleW(L"user32.dll");
  if (user32 == nullptr) return nullptr;
  return reinterpret_cast<Function>(reinterpret_cast<void*>(GetProcAddress(user32, name)));
}

}  // namespace

int dpiOfWindow(HWND window) {
  using GetDpi = UINT(WINAPI*)(HWND);
  static const auto getDpi = user32Function<GetDpi>("GetDpiForWindow");
  // GetDpiForWindow returns 0 for an invalid window, which also falls back to the system's dpi.
  const int dpi = getDpi != nullptr && window != nullptr ? static_cast<int>(getDpi(window)) : 0;
  return dpi > 0 ? dpi : screenDpi();
}

HFONT messageFontAt(int dpi) {
  using ParametersForDpi = BOOL(WINAPI*)(UINT, UINT, PVOID, UINT, UINT);
  static const auto forDpi = user32Function<ParametersForDpi>("SystemParametersInfoForDpi");
  if (forDpi != nullptr) {
    NONCLIENTMETRICSW metrics{};
    metrics.cbSize = sizeof metrics;
    // A failed call falls through to the scaled system font below.
    if (forDpi(SPI_GETNONCLIENTMETRICS, metrics.cbSize, &metrics, 0, static_cast<UINT>(dpi))) {
      return CreateFontIndirectW(&metrics.lfMessageFont);
    }
  }
  // The system's answer is at the system's dpi: the user's size, scaled once to this screen.
  HFONT systemFont = messageFont();
  const int systemDpi = screenDpi();
  // The system font is returned as is when no scaling is needed.
  if (dpi == systemDpi) return systemFont;
  LOGFONTW font{};
  const bool read = GetObjectW(systemFont, sizeof font, &font) == sizeof font;
  // If the font cannot be read, the unscaled font is better than none.
  if (!read) return systemFont;
  DeleteObject(systemFont);
  // A height of -12 at 96 dpi becomes -18 at 144 dpi; MulDiv keeps the sign, which selects a
  // character height rather than a cell height.
  font.lfHeight = MulDiv(font.lfHeight, dpi, systemDpi);
  return CreateFontIndirectW(&font);
}

int systemMetricAt(int index, int dpi) {
  using MetricsForDpi = int(WINAPI*)(int, UINT);
  static const auto forDpi = user32Function<MetricsForDpi>("GetSystemMetricsForDpi");
  if (forDpi != nullptr) return forDpi(index, static_cast<UINT>(dpi));
  // A metric of 17 at 96 dpi becomes MulDiv(17, 120, 96) = 21 at 120 dpi, rounded from 21.25.
  return MulDiv(GetSystemMetrics(index), dpi, screenDpi());
}

void adjustWindowRectAt(RECT& rect, DWORD style, DWORD extendedStyle, int dpi) {
  using AdjustForDpi = BOOL(WINAPI*)(LPRECT, DWORD, BOOL, DWORD, UINT);
  static const auto forDpi = user32Function<AdjustForDpi>("AdjustWindowRectExForDpi");
  // A failed per-dpi call falls back on the frame at the system's dpi.
  if (forDpi != nullptr && forDpi(&rect, style, FALSE, extendedStyle, static_cast<UINT>(dpi))) return;
  AdjustWindowRectEx(&rect, style, FALSE, extendedStyle);
}

}  // namespace modacq_view
