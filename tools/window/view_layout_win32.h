// The main window's layout: the columns sized to their texts, everything placed from the top for
// the client's width, the content scrolled when it is taller than the client, and the sizes the
// window may take.
#pragma once

#include <windows.h>

#include "tools/window/view_state_win32.h"

namespace modacq_view {

// The width each column needs for its header and cells; true when one grew.
bool fitColumns(ViewState& state);

// A new load measures its texts afresh.
void forgetColumnWidths(ViewState& state);

// Title, status, the calibration file's line, the table with the plot beside it (or below it
// when there is no room), the outputs, the assistant and the buttons; never one over another.
void layout(ViewState& state);

// The scroll bar's messages and the mouse wheel.
void onVerticalScroll(ViewState& state, WPARAM wParam);
void onMouseWheel(ViewState& state, WPARAM wParam);

// WM_GETMINMAXINFO: as narrow as the content allows, but never wider than the screen.
void limitWindowSize(const ViewState& state, MINMAXINFO& limits);

// The size the content wants, the plot beside the table, within the screen's work area, centred.
void sizeAtStart(ViewState& state);

}  // namespace modacq_view
