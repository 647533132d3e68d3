// The reader's report of a load after the assistant wrote or undid: what the session checks the
// driver's answers against, the one mapping the window and its tests use. Portable.
#pragma once

#include "tools/assistant/calibration_session.h"
#include "tools/view/reports.h"

namespace modacq_view {

// Loaded: the folder became the current folder and the driver loaded there; then inputRead when
// the reader read the input it was asked for (its sensor still there). A load that failed keeps
// its reason in the language: the folder's, or the load's problem as the status line says it.
modacq_assistant::ReloadCheck reloadCheckOf(const LoadReport& report, Language language);

}  // namespace modacq_view
