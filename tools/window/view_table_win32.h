// The main window's presentation of what the reading thread posts: the load (title, status, the
// calibration file's line, the table's labels and plot boxes), each round (the values, the
// outputs, the round's line), and the interface's silence, greying the values.
#pragma once

#include "tools/view/reports.h"
#include "tools/window/view_state_win32.h"

namespace modacq_view {

void onLoaded(ViewState& state, const LoadReport& report);
void onRound(ViewState& state, const RoundReport& round);

// The timer's look at the reading thread: when no round has come back for a few seconds, the
// status line says since when the interface has not answered and for how long (again at each
// look, for as long as the thread stays away), and the values are shown old.
void lookForSilence(ViewState& state);

// A cell of the raw, calibrated or computed values: the ones greyed while they are old.
bool isValueCell(int id);

}  // namespace modacq_view
