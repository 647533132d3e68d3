// The assistant's file work off the window's thread: one job at a time on a thread of its own,
// its result posted back to the window. A write or undo this account may not make can be asked
// of the same program started as administrator (ShellExecuteEx, verb runas): its command line
// carries the request alone, it reads, plans, proves and asks in its own window, and its exit
// code says how it ended; the worker then reads the folder itself.
#pragma once

#include <windows.h>

#include "tools/assistant/calibration_session.h"
#include "tools/assistant/elevation_outcome.h"
#include "tools/client/language/ui_language.h"

namespace modacq_view {

inline constexpr UINT messageFileJobDone = WM_APP + 3;  // lParam: FileJobDone*, deleted by the window

struct FileJobDone {
  modacq_assistant::FileJob job;
  modacq_assistant::FileJobResult result;  // a job run here
  bool elevated = false;
  modacq_assistant::ElevationRun run;      // a job asked of the program run as administrator
};

// The one job at a time of a window: its thread, and the event that ends the wait for a program
// run as administrator when the window closes (the thread holds the event itself, never the
// record, which goes with the window; the event lives as long as the process). Only the
// window's thread touches the record.
struct FileWorker {
  HANDLE running = nullptr;
  bool runningElevated = false;
  HANDLE stopWaiting = nullptr;  // manual-reset
};

// Starts the job (elevated: asked of the program run as administrator, whose window speaks
// `language`); false if one still runs (the caller keeps the job then).
bool startFileJob(FileWorker& worker, HWND window, const modacq_assistant::FileJob& job, bool elevated,
                  modacq_client::Language language);

// At the window's close. A job that writes here is waited for (at most `milliseconds`); the
// wait for a program run as administrator stops at once: that program goes on in its own
// window, which writes only if the teacher confirms there.
void waitForFileJob(FileWorker& worker, DWORD milliseconds);

}  // namespace modacq_view
