#include "tools/window/window_frame_win32.h"

#include "tools/window/dpi_win32.h"

namespace modacq_view {

HFONT setFrameDpi(WindowFrame& frame, int dpi) {
  HFONT old = frame.font;
  frame.dpi = dpi;
  frame.font = messageFontAt(dpi);
  HDC dc = GetDC(nullptr);
  HGDIOBJ before = SelectObject(dc, frame.font);
  TEXTMETRICW metrics{};
  GetTextMetricsW(dc, &metrics);
  SelectObject(dc, before);
  ReleaseDC(nullptr, dc);
  // The row follows the font the user chose; its padding follows the screen.
  frame.line = metrics.tmHeight + scaled(frame, 7);
  return old;
}

}  // namespace modacq_view
