// The assistant's file work off the window's thread: one job at a time on a thread of its own,
// its result posted back to the window. A write this account may not make can be handed to the
// same program started as administrator (ShellExecuteEx, verb runas), which proves and writes
// the planned bytes itself and gives its result as its exit code.
#pragma once

#include <windows.h>

#include <string>

#include "assistant/calibration_session.h"

namespace modacq_view {

inline constexpr UINT messageFileJobDone = WM_APP + 3;  // lParam: FileJobDone*, deleted by the window

struct FileJobDone {
  modacq_assistant::FileJob job;
  modacq_assistant::FileJobResult result;
  bool elevated = false;
  bool elevationDeclined = false;   // the teacher said no to the rights asked
  std::string elevationError;       // UTF-8: the program could not be started so
};

// Starts the job; false if one still runs (the caller keeps the job then).
bool startFileJob(HWND window, const modacq_assistant::FileJob& job, bool elevated);

// Waits for a job that writes here to end (at most `milliseconds`); a job waiting for an
// elevated program is not waited for: that program writes on its own.
void waitForFileJob(DWORD milliseconds);

// The program run as administrator: `--write-elevated JOB`. Returns the exit code.
int runElevatedWrite(const std::wstring& jobPath);

}  // namespace modacq_view
