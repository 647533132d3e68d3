// The plot: the calibrated values of the chosen inputs over the last minutes, one strip per
// input with its own label and value axis over a shared time axis, drawn with GDI into a child
// window of its own class, which scrolls the strips when they do not all fit; and the square of
// each input's colour beside its check box.
#pragma once

#include <windows.h>

#include <string>

#include "tools/view/plot_colours.h"
#include "tools/view/reading_history.h"
#include "tools/view/view_format.h"
#include "tools/window/window_frame_win32.h"

namespace modacq_view {

struct PlotData {
  const History* history = nullptr;
  const bool* chosen = nullptr;  // inputCount flags
  double nowSeconds = 0;         // the right end of the time axis
  WindowFrame frame;             // the main window's font, dpi and language
  std::wstring labels[inputCount] = {};  // each strip's title: the input's stored label (nead)
  WindowColours colours;  // the theme's: each input's colour, the same in the plot and its square
  int stripsScrolled = 0;  // rows of the strips scrolled up out of the plot's view
};

bool registerPlotClass(HINSTANCE instance);

// The plot window draws from data, which must outlive it. It is a tab stop: with the focus, its
// keys scroll the strips when they do not all fit.
HWND createPlot(HWND parent, int id, PlotData* data);

// The mouse wheel turned over the plot while the focus is elsewhere (wParam and lParam those of
// the window's WM_MOUSEWHEEL): true when the plot's strips scrolled with it.
bool plotTakesWheel(HWND plot, WPARAM wParam, LPARAM lParam);

// The squares of the inputs' colours, child windows of parent numbered swatchIdBase + input:
// filled when the input is chosen, outlined when not (read from data, which must outlive them).
inline constexpr int swatchIdBase = 900;
void createSwatches(HWND parent, const PlotData* data);

// Puts input's square at the right of its plot check box's cell (in parent's client
// coordinates); the check box keeps the cell's left part.
void placeSwatch(HWND parent, int input, const RECT& cell);

// Repaints the squares after the chosen inputs changed.
void showChoices(HWND parent);

}  // namespace modacq_view
