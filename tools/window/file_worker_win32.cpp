/*
 * Runs one FileJob per window on a thread of its own. startFileJob allocates a FileJobDone and a
 * Work, and the thread either runs the job here or starts this same program as administrator and
 * waits for it. The FileJobDone goes back through messageFileJobDone, whose handler owns it from
 * then on; if the post fails or the wait was stopped, the thread deletes it instead. The
 * manual-reset stopWaiting event is created once per FileWorker and is not closed here;
 * waitForFileJob sets it to end an elevated wait at the window's close.
 */
#include "tools/window/file_worker_win32.h"

#include <shellapi.h>

#include <string>

#include "tools/assistant/elevated_request.h"
#include "tools/assistant/file_system.h"
#include "tools/assistant/elevation_texts.h"

namespace modacq_view {

namespace {

namespace ca = modacq_assistant;

struct Work {
  HWND window;
  FileJobDone* done;
  modacq_client::Language language;
  HANDLE stopWaiting;  // the worker's own: set when the window closes
};

std::wstring parametersOf(const ca::FileJob& job, modacq_client::Language language) {
  ca::ElevatedRequest request;
  // Undo wins over the request's fields; otherwise the reset flag chooses Reset over Write.
  request.kind = job.kind == ca::FileJob::Undo          ? ca::ElevatedRequest::Undo
                 : job.request.resetToDefaults ? ca::ElevatedRequest::Reset
                                               : ca::ElevatedRequest::Write;
  request.french = language == modacq_client::Language::French;
  request.folder = job.folder;
  request.input = job.request.input;
  request.gain = job.request.gain;
  request.offset = job.request.offset;
  request.label = job.request.label;
  // Plain ASCII without blanks: joined by spaces, no quoting needed.
  std::wstring parameters;
  for (const std::string& argument : ca::elevatedArguments(request)) {
    if (!parameters.empty()) parameters += L' ';
    // Each byte is widened to one wide character, which matches ASCII text.
    parameters.append(argument.begin(), argument.end());
  }
  return parameters;
}

// The request asked of this program started as administrator; false when the window closed
// meanwhile (nothing is posted then).
bool runElevated(FileJobDone& done, modacq_client::Language language, HANDLE stopWaiting) {
  wchar_t program[MAX_PATH * 2] = {};
  GetModuleFileNameW(nullptr, program, MAX_PATH * 2);
  const std::wstring parameters = parametersOf(done.job, language);
  SHELLEXECUTEINFOW run{};
  run.cbSize = sizeof run;
  // NOCLOSEPROCESS returns the process handle to wait on; NOASYNC makes the call finish its work
  // before returning; FLAG_NO_UI keeps the shell's error boxes away.
  run.fMask = SEE_MASK_NOCLOSEPROCESS | SEE_MASK_FLAG_NO_UI | SEE_MASK_NOASYNC;
  run.lpVerb = L"runas";
  run.lpFile = program;
  run.lpParameters = parameters.c_str();
  run.nShow = SW_SHOWNORMAL;
  ca::ElevationRun& outcome = done.run;
  // A null process handle, with success, means nothing can be waited on, so it is handled as a
  // failure to start.
  if (!ShellExecuteExW(&run) || run.hProcess == nullptr) {
    const DWORD error = GetLastError();
    // ERROR_CANCELLED is what the elevation prompt gives when it is declined.
    outcome.kind = error == ERROR_CANCELLED ? ca::ElevationRun::Declined : ca::ElevationRun::NotStarted;
    outcome.windowsError = error;
    return true;
  }
  HANDLE waitFor[2] = {run.hProcess, stopWaiting};
  // The wait ends on whichever comes first: the program's exit, the window's close, or
  // elevationWaitMinutes * 60000 milliseconds (600000 for 10 minutes).
  const DWORD waited =
      WaitForMultipleObjects(2, waitFor, FALSE, static_cast<DWORD>(elevationWaitMinutes) * 60000);
  if (waited == WAIT_OBJECT_0) {
    DWORD code = 0;
    GetExitCodeProcess(run.hProcess, &code);
    outcome.kind = ca::ElevationRun::Ended;
    outcome.exitCode = code;
  } else {
    // A time-out or the window's close; the program may still be running.
    outcome.kind = ca::ElevationRun::NoAnswer;
  }
  CloseHandle(run.hProcess);
  // The window is gone, so the folder is not read and nothing is posted.
  if (waited == WAIT_OBJECT_0 + 1) return false;
  // What the folder holds now, as this window reads it: the copies named by what exists.
  outcome.after = ca::readFolderAfter(ca::platformFileSystem(), done.job.folder);
  return true;
}

DWORD WINAPI workerThread(void* parameter) {
  Work* work = static_cast<Work*>(parameter);
  bool post = true;
  if (work->done->elevated) {
    post = runElevated(*work->done, work->language, work->stopWaiting);
  } else {
    work->done->result = ca::runFileJob(ca::platformFileSystem(), work->done->job);
  }
  // PostMessageW fails once the window is destroyed; the thread then keeps ownership and frees the
  // result itself.
  if (!post ||
      !PostMessageW(work->window, messageFileJobDone, 0, reinterpret_cast<LPARAM>(work->done))) {
    delete work->done;
  }
  // Work is always freed here; its event handle belongs to the FileWorker and stays open.
  delete work;
  return 0;
}

}  // namespace

bool startFileJob(FileWorker& worker, HWND window, const ca::FileJob& job, bool elevated,
                  modacq_client::Language language) {
  if (worker.running != nullptr) {
    // A job still running refuses the new one; a finished thread's handle is closed so the slot
    // can be reused.
    if (WaitForSingleObject(worker.running, 0) != WAIT_OBJECT_0) return false;
    CloseHandle(worker.running);
    worker.running = nullptr;
  }
  if (worker.stopWaiting == nullptr) {
    // Created once, unsignalled; being manual-reset, it stays set once set, which only happens at
    // the window's close.
    worker.stopWaiting = CreateEventW(nullptr, TRUE, FALSE, nullptr);
  }
  // Only the elevated wait needs the event; a job run here starts even without it.
  if (elevated && worker.stopWaiting == nullptr) return false;
  // result and run start value-initialised; the thread fills the one that matches elevated.
  auto* done = new FileJobDone{job, {}, elevated, {}};
  auto* work = new Work{window, done, language, worker.stopWaiting};
  DWORD id = 0;
  worker.running = CreateThread(nullptr, 0, workerThread, work, 0, &id);
  if (worker.running == nullptr) {
    delete done;
    delete work;
    return false;
  }
  // Read by waitForFileJob to choose between stopping the wait and waiting for the write.
  worker.runningElevated = elevated;
  return true;
}

void waitForFileJob(FileWorker& worker, DWORD milliseconds) {
  if (worker.running == nullptr) return;
  if (worker.runningElevated) {
    // The worker only waits: it ends at once, posting nothing.
    SetEvent(worker.stopWaiting);
    // At most one second for the thread to see the event and return.
    WaitForSingleObject(worker.running, 1000);
    return;
  }
  WaitForSingleObject(worker.running, milliseconds);
}

}  // namespace modacq_view
