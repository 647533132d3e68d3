// The calibration assistant's part of the window: its controls bound to the panel's state
// (tools/view/assistant_panel_state.h, which decides what they say and allow), and their layout
// (assistant_layout_win32.cpp).
#pragma once

#include <windows.h>

#include "tools/view/assistant_panel_state.h"
#include "tools/window/file_worker_win32.h"
#include "tools/window/reader_win32.h"
#include "tools/window/window_frame_win32.h"

namespace modacq_view {

// The panel in the window: the window's frame, the reader it loads the driver again through,
// and the panel's state, which the window keeps and passes to each call.
struct AssistantContext {
  WindowFrame frame;
  ReaderControl* reader = nullptr;
  AssistantPanel panel;
  FileWorker worker;  // the panel's file jobs, one at a time
};

void createAssistant(AssistantContext& context);

// The rows of text the steadiness's sentence takes as it is now, the assistant `width` wide (two
// at least); the height the assistant needs with that many, and the width it needs at least.
int assistantSteadinessRows(const AssistantContext& context, int width);
int assistantMinimumHeight(const AssistantContext& context, int steadinessRows);
int assistantMinimumWidth(const AssistantContext& context);

// Places the assistant's controls in area (its group box fills it).
void layoutAssistant(const AssistantContext& context, const RECT& area, int steadinessRows);

// The driver loaded; `calibration`: the file's values in force, for the readings in the
// input's own unit.
void assistantLoaded(AssistantContext& context, const LoadReport& report,
                     const CalibrationInForce& calibration);
void assistantRound(AssistantContext& context, const RoundReport& report);

// A file job of the assistant ended (messageFileJobDone).
bool assistantFileJobDone(AssistantContext& context, const FileJobDone& done);

// WM_CTLCOLORSTATIC for the assistant's outcome line (a failure in the colour `failure`, red
// outside high contrast); null for other controls.
HBRUSH assistantControlColour(const AssistantContext& context, HWND control, HDC dc, COLORREF failure);

// True when the command was the assistant's.
bool assistantCommand(AssistantContext& context, int id, int code);

// The button Enter presses, 0 for none.
int assistantDefaultButton();

}  // namespace modacq_view
