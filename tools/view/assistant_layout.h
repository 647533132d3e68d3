// Where the calibration assistant's controls go: rows of controls scaled to the window's dpi,
// the buttons as wide as their texts need, the details taking the height left. Portable: the
// panel's Win32 file measures the texts and moves the controls.
#pragma once

#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "tools/view/layout_box.h"

namespace modacq_view {

struct Placement {
  int id = 0;  // the control's number (view_ids.h)
  Box box;
};

// The widths of the texts of the buttons and captions sized by them, in the window's font.
struct AssistantTextWidths {
  int take1 = 0, take2 = 0, setAside = 0;
  int preview = 0, write = 0, undo = 0, elevate = 0;
  int inputCaption = 0, folderCaption = 0;
  int valueCaption = 0;  // the wider of the two references' captions
  int labelCaption = 0, reset = 0;
};

// `line`: one row of controls in the window's font; `steadinessRows`: the rows the steadiness's
// sentence needs across the panel (two at least).
struct AssistantMetrics {
  int dpi = 96;
  int line = 20;
  AssistantTextWidths texts;
  int steadinessRows = 2;
};

// Every control of the assistant in `area`, its group box filling it.
std::vector<Placement> assistantPlacements(const AssistantMetrics& metrics, const Box& area);

// The height and the width the placements need at least: below them, rows overlap.
int assistantHeightNeeded(const AssistantMetrics& metrics);
int assistantWidthNeeded(const AssistantMetrics& metrics);

// A button's text as measured: its mnemonic's mark left out.
std::wstring withoutMnemonic(std::wstring_view text);

}  // namespace modacq_view
