/*
 * Registers the main window's class with an arrow cursor, the given icon and the button-face
 * background, and reads the screen's dpi for scaling.
 */
#include "tools/window/window_class_win32.h"

namespace modacq_view {

bool registerWindowClass(HINSTANCE instance, WNDPROC procedure, const wchar_t* name, LPCWSTR icon) {
  WNDCLASSW windowClass{};
  windowClass.lpfnWndProc = procedure;
  windowClass.hInstance = instance;
  windowClass.hCursor = LoadCursorW(nullptr, reinterpret_cast<LPCWSTR>(IDC_ARROW));
  windowClass.hIcon = LoadIconW(nullptr, icon);
  // A system colour index plus one is how a class names a system colour as its background brush.
  windowClass.hbrBackground = reinterpret_cast<HBRUSH>(COLOR_BTNFACE + 1);
  windowClass.lpszClassName = name;
  return RegisterClassW(&windowClass) != 0;
}

int screenDpi() {
  HDC screen = GetDC(nullptr);
  const int dpi = GetDeviceCaps(screen, LOGPIXELSY);
  ReleaseDC(nullptr, screen);
  // A device that reports no dpi falls back to 96, the standard unscaled dpi.
  return dpi > 0 ? dpi : 96;
}

}  // namespace modacq_view
