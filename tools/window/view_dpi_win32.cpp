/*
 * Moves the main window to a new dpi. setFrameDpi makes the font for it, the frame copies in the
 * plot, assistant and export are refreshed, every child gets the new font, and only then is the
 * old font deleted. Column widths are forgotten so the next layout measures in the new font.
 */
#include "tools/window/view_dpi_win32.h"

#include "tools/window/view_layout_win32.h"

namespace modacq_view {

namespace {

BOOL CALLBACK giveFont(HWND child, LPARAM font) {
  SendMessageW(child, WM_SETFONT, static_cast<WPARAM>(font), TRUE);
  return TRUE;
}

}  // namespace

void setViewDpi(ViewState& state, int dpi) {
  WindowFrame& frame = state.frame;
  HFONT old = setFrameDpi(frame, dpi);
  state.plot.frame = frame;
  state.assistant.frame = frame;
  state.readingsExport.frame = frame;
  EnumChildWindows(frame.window, giveFont, reinterpret_cast<LPARAM>(frame.font));
  if (old != nullptr) DeleteObject(old);
  forgetColumnWidths(state);
}

void onDpiChanged(ViewState& state, int dpi, const RECT& suggested) {
  // Read before setViewDpi changes the frame: it is MulDiv's divisor, so a scrollTop of 300 going
  // from 96 to 144 dpi becomes 450.
  const int before = state.frame.dpi;
  if (dpi <= 0) return;
  setViewDpi(state, dpi);
  // The same part of the content in view, at the new scale.
  state.layout.scrollTop = MulDiv(state.layout.scrollTop, dpi, before);
  state.layout.scrollLeft = MulDiv(state.layout.scrollLeft, dpi, before);
  SetWindowPos(state.frame.window, nullptr, suggested.left, suggested.top,
               suggested.right - suggested.left, suggested.bottom - suggested.top,
               SWP_NOZORDER | SWP_NOACTIVATE);
  layout(state);
  showControl(state, GetFocus());
  InvalidateRect(control(state, idPlot), nullptr, FALSE);
}

}  // namespace modacq_view
