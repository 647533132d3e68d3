// What a window of the program and each of its parts share: the window, its font and dpi, the
// height of a row of controls, the language it speaks; and the one way lengths are scaled.
#pragma once

#include <windows.h>

#include "tools/client/language/ui_language.h"
#include "tools/view/scaled_length.h"

namespace modacq_view {

using modacq_client::Language;

struct WindowFrame {
  HWND window = nullptr;
  HFONT font = nullptr;
  int dpi = 96;
  int line = 20;  // one row of controls, scaled
  Language language = Language::English;
};

// A length given at 96 dpi, at the window's dpi.
inline int scaled(int pixels, int dpi) { return scaledLength(pixels, dpi); }
inline int scaled(const WindowFrame& frame, int pixels) { return scaled(pixels, frame.dpi); }

// The frame made for a screen of `dpi`: the message font at that dpi and the row of controls its
// height gives. Returns the font it had, which the caller deletes once no control uses it.
HFONT setFrameDpi(WindowFrame& frame, int dpi);

}  // namespace modacq_view
