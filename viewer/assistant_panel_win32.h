// The calibration assistant's part of the window: its controls, their layout, and what it does
// with each load, round of readings and finished file job.
#pragma once

#include <windows.h>

#include "viewer/calibration_in_force.h"
#include "viewer/file_worker_win32.h"
#include "viewer/reader_win32.h"
#include "viewer/view_format.h"

namespace modacq_view {

struct AssistantContext {
  HWND window = nullptr;
  HFONT font = nullptr;
  int dpi = 96;
  int line = 20;  // one row of controls, scaled
  Language language = Language::English;
  ReaderControl* reader = nullptr;
};

void createAssistant(const AssistantContext& context);

// The height and the width the assistant needs at least.
int assistantMinimumHeight(const AssistantContext& context);
int assistantMinimumWidth(const AssistantContext& context);

// Places the assistant's controls in area (its group box fills it).
void layoutAssistant(const AssistantContext& context, const RECT& area);

// The driver loaded; `calibration`: the file's values in force, for the readings in the
// input's own unit.
void assistantLoaded(const AssistantContext& context, const LoadReport& report,
                     const CalibrationInForce& calibration);
void assistantRound(const AssistantContext& context, const RoundReport& report);

// A file job of the assistant ended (messageFileJobDone).
bool assistantFileJobDone(const AssistantContext& context, const FileJobDone& done);

// WM_CTLCOLORSTATIC for the assistant's outcome line (a failure in red); null for other controls.
HBRUSH assistantControlColour(const AssistantContext& context, HWND control, HDC dc);

// A file job runs; the line in view shows a failure.
bool assistantBusy();
bool assistantShowsFailure();

// True when the command was the assistant's.
bool assistantCommand(const AssistantContext& context, int id, int code);

// The button Enter presses, 0 for none.
int assistantDefaultButton();

}  // namespace modacq_view
