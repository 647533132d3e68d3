// The plot's strips as they stand in its window: how high each is and how far they are
// scrolled, moved by the plot's own scroll bar, its keys when it has the focus and the mouse
// wheel over it.
#pragma once

#include <windows.h>

#include <vector>

#include "tools/view/plot_strips.h"
#include "tools/window/plot_win32.h"

namespace modacq_view {

struct PlotRows {
  int line = 0;      // a line of the plot's font: a tick label's height
  int titleRow = 0;  // a strip's title, above its values
  int top = 0;       // the strips' view, from here
  int bottom = 0;    // to here, above the time axis
  std::vector<int> plotted;  // the inputs with a strip, top to bottom
  StripStack stack;          // their bands, unscrolled
};

// The rows of the plot drawn in area, in the font selected in dc: each strip at least its title
// and room for two tick labels.
PlotRows plotRows(HDC dc, const RECT& area, const PlotData& data);

// The plot's scroll bar told how far the strips go and where they stand: shown only when they
// do not all fit.
void showStripScroll(HWND plot, const PlotRows& rows, int scrolled);

// The plot's scroll bar, keys (Up, Down, Page Up, Page Down, Home, End), mouse wheel, click and
// focus; false for any other message.
bool stripScrollMessage(HWND plot, PlotData& data, UINT message, WPARAM wParam, LPARAM lParam,
                        LRESULT& result);

}  // namespace modacq_view
