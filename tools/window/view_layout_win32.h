// The main window's layout: the columns sized to their texts, everything placed from the top for
// the client's width, the content scrolled down and across when it is larger than the client,
// the focused control kept in view, and the sizes the window may take.
#pragma once

#include <windows.h>

#include "tools/window/view_state_win32.h"

namespace modacq_view {

// The width each column and the widest line need for their texts; true when one grew.
bool fitColumns(ViewState& state);

// fitColumns, and the assistant's steadiness measured: true when the layout no longer holds the
// texts as they are now.
bool fitTexts(ViewState& state);

// A new load, or a new font, measures its texts afresh.
void forgetColumnWidths(ViewState& state);

// Title, status, the calibration file's line, the table with the plot beside it (or below it
// when there is no room), the outputs, the assistant and the buttons; never one over another.
void layout(ViewState& state);

// The scroll bars' messages and the mouse wheel (with Shift, or tilted, across).
// `bar` SB_VERT or SB_HORZ; a positive `delta` moves toward the content's beginning.
void onScroll(ViewState& state, int bar, WPARAM wParam);
void onMouseWheel(ViewState& state, int bar, int delta);

// Scrolls the content so that the control, one of the window's, is in view.
void showControl(ViewState& state, HWND control);

// WM_GETMINMAXINFO: as narrow as the content allows, but never wider than the screen.
void limitWindowSize(const ViewState& state, MINMAXINFO& limits);

// The size the content wants, the plot beside the table, within the screen's work area, centred.
void sizeAtStart(ViewState& state);

}  // namespace modacq_view
