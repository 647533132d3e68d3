// The main window's controls as a screen reader reads them: the table's cells with their row
// and column headings, the plot's check boxes by their input, the plot with its text
// alternative, the assistant's details by what they are, its outcome line announced.
#pragma once

#include "tools/window/view_state_win32.h"

namespace modacq_view {

// Once the controls are made; `state` outlives them.
void makeViewAccessible(ViewState& state);

}  // namespace modacq_view
