// The plot: the calibrated values of the chosen inputs over the last minutes, with a time axis
// and a value axis and their ticks, drawn with GDI into a child window of its own class.
#pragma once

#include <windows.h>

#include "viewer/reading_history.h"
#include "viewer/view_texts.h"

namespace modacq_view {

struct PlotData {
  const History* history = nullptr;
  const bool* chosen = nullptr;  // inputCount flags
  double nowSeconds = 0;         // the right end of the time axis
  HFONT font = nullptr;
  int dpi = 96;
  Language language = Language::English;
};

// The colour of an input's line, the same in the plot and beside its check box.
COLORREF inputColour(int input);

bool registerPlotClass(HINSTANCE instance);

// The plot window draws from data, which must outlive it.
HWND createPlot(HWND parent, int id, PlotData* data);

}  // namespace modacq_view
