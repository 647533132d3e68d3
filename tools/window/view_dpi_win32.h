// The main window's frame (font, dpi, row) shared with every part that keeps a copy of it, and
// the window laid out again on a screen of another dpi.
#pragma once

#include <windows.h>

#include "tools/window/view_state_win32.h"

namespace modacq_view {

// The frame for the screen of `dpi` given to the plot, the assistant, the export and every
// control (its font); the old font deleted once no control has it.
void setViewDpi(ViewState& state, int dpi);

// WM_DPICHANGED: the frame at the new dpi, the window in the rectangle Windows suggests, laid
// out again with the focused control kept in view.
void onDpiChanged(ViewState& state, int dpi, const RECT& suggested);

}  // namespace modacq_view
