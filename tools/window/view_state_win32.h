// The main window's state, one record that its window, its layout and its table's presentation
// are handed; and the few ways they reach its controls.
#pragma once

#include <windows.h>

#include <string>

#include "tools/window/assistant_panel_win32.h"
#include "tools/window/benchmark_win32.h"
#include "tools/view/calibration_in_force.h"
#include "tools/view/lost_interface.h"
#include "tools/window/plot_win32.h"
#include "tools/window/reader_win32.h"
#include "tools/view/reading_history.h"
#include "tools/window/readings_export_win32.h"
#include "tools/view/view_ids.h"
#include "tools/view/view_options.h"
#include "tools/window/window_colours_win32.h"
#include "tools/window/window_frame_win32.h"

namespace modacq_view {

// Where the content is: the columns' widths and the widest line of text (they only grow while a
// driver stays loaded, so that a number that changes does not move the table) and how far it is
// scrolled, down and across.
struct ViewLayout {
  int columnWidth[columnCount] = {};
  int widestLine = 0;     // the widest of the lines above and below the table, in the font
  int scrollTop = 0;      // how far the content is scrolled up
  int contentHeight = 0;  // the whole content's height, as last laid out
  int scrollLeft = 0;     // how far the content is scrolled to the left
  int contentWidth = 0;   // the whole content's width, as last laid out
  int steadinessRows = 2;  // the most rows the assistant's steadiness has taken (only grows)
  bool placing = false;   // a layout is under way: a resize meanwhile asks for another pass
  bool placeAgain = false;
};

struct ViewState {
  WindowFrame frame;
  ViewOptions options;
  ReaderControl reader;
  History history;
  bool chosen[inputCount] = {};
  bool present[inputCount] = {};
  PlotData plot;
  int generation = 0;
  AssistantContext assistant;
  CalibrationInForce calibration;
  ReadingsKept kept;  // the table as shown and the rounds beside the history
  ReadingsExport readingsExport;
  WindowBenchmark benchmark;
  // What the reading thread last posted, for the timer that says when the interface stops
  // answering; the values are shown old (greyed) meanwhile.
  ReaderHeard heard;
  int lastRound = 0;
  std::wstring loadProblem;  // the status line the load gave
  bool valuesOld = false;
  ViewLayout layout;
  WindowColours colours;  // the theme's, read again when it changes
};

inline HWND control(const ViewState& state, int id) { return GetDlgItem(state.frame.window, id); }

inline int scaled(const ViewState& state, int pixels) { return scaled(state.frame, pixels); }

}  // namespace modacq_view
