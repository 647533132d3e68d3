// The dpi of the screen a window is on, and what follows it: the message font at that dpi, the
// system's metrics and a window's frame. Windows 10 answers per screen; older systems answer
// for the whole system, and the functions that differ are looked up at run time, so that the
// program still starts there.
#pragma once

#include <windows.h>

namespace modacq_view {

// The dpi of the screen the window is on (the system's where Windows cannot say).
int dpiOfWindow(HWND window);

// The system's message font at the size the user chose, for a screen of `dpi`.
HFONT messageFontAt(int dpi);

// GetSystemMetrics for a screen of `dpi`.
int systemMetricAt(int index, int dpi);

// The window's outer rectangle around the client's `rect` on a screen of `dpi`.
void adjustWindowRectAt(RECT& rect, DWORD style, DWORD extendedStyle, int dpi);

}  // namespace modacq_view
