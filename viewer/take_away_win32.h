// The window's readings to take away: the Copy table and Save readings buttons, Ctrl+C, the
// clipboard, the Save dialog and the file; and the tooltips that keep each calibrated cell's
// exact value at hand.
#pragma once

#include <windows.h>

#include <deque>
#include <string>

#include "viewer/take_away.h"

namespace modacq_view {

// What the window holds that is taken away; the window owns it, these functions read it.
struct TakeAwayContext {
  HWND window = nullptr;
  HFONT font = nullptr;
  int dpi = 96;
  Language language = Language::English;
  const TableRow* rows = nullptr;              // inputCount of them, as the table shows them
  const History* history = nullptr;
  const std::deque<RoundStamp>* stamps = nullptr;
  const bool* plotted = nullptr;               // inputCount: ticked and present
  std::wstring saveFile;                       // --save-readings: written without asking
};

// The two buttons, and the tooltips of the table's calibrated cells.
void createTakeAwayControls(const TakeAwayContext& context);

// The two buttons side by side from (x, y), each height high.
void placeTakeAwayButtons(const TakeAwayContext& context, int x, int y, int height);

// The calibrated cell's tooltip: the exact value, updated when it changed.
void setExactTip(const TakeAwayContext& context, int input, const std::wstring& exact);

// The table on the clipboard as text (CF_UNICODETEXT). False when the clipboard was held.
bool copyTable(const TakeAwayContext& context);

// The plotted history to a CSV file the teacher names (or the --save-readings file).
void saveReadings(const TakeAwayContext& context);

// True when the command was one of the two buttons.
bool takeAwayCommand(const TakeAwayContext& context, int id);

// Ctrl+C copies the table, unless the focus is in an edit control with a selection (which
// copies its own). True when the key was taken.
bool takeAwayKey(const TakeAwayContext& context, const MSG& message);

}  // namespace modacq_view
