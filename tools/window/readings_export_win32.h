// The window's readings to take away: the Copy table and Save readings buttons, Ctrl+C, the
// clipboard, the Save dialog and the file; and the tooltips that keep each calibrated cell's
// exact value at hand.
#pragma once

#include <windows.h>

#include <string>

#include "tools/view/readings_export.h"
#include "tools/window/window_frame_win32.h"

namespace modacq_view {

// The export's part of the window: what it reads of the window's readings (the window owns
// them) and its own tooltips.
struct ReadingsExport {
  WindowFrame frame;
  const ReadingsKept* kept = nullptr;
  const History* history = nullptr;
  std::wstring saveFile;                       // --save-readings: written without asking
  HWND tips = nullptr;
  std::wstring tipTexts[inputCount];           // as the tooltips hold them
};

// The two buttons, and the tooltips of the table's calibrated cells.
void createExportControls(ReadingsExport& context);

// The two buttons side by side from (x, y), each height high; and the width they take.
void placeExportButtons(const ReadingsExport& context, int x, int y, int height);
int exportButtonsWidth(const ReadingsExport& context);

// The calibrated cell's tooltip: the exact value, updated when it changed.
void setExactTip(ReadingsExport& context, int input, const std::wstring& exact);

// The table on the clipboard as text (CF_UNICODETEXT). False when the clipboard was held.
bool copyTable(const ReadingsExport& context);

// The plotted history to a CSV file the teacher names (or the --save-readings file).
void saveReadings(const ReadingsExport& context);

// True when the command was one of the two buttons.
bool exportCommand(const ReadingsExport& context, int id);

// Ctrl+C copies the table, unless the focus is in an edit control with a selection (which
// copies its own). True when the key was taken.
bool exportKey(const ReadingsExport& context, const MSG& message);

}  // namespace modacq_view
