/*
 * Runs a file job off the window's thread and posts its FileJobDone back with messageFileJobDone,
 * one job at a time through the running handle. The thread either runs the job directly or, when
 * elevated, writes it to a temporary file, starts this program with runas, and decodes its exit
 * code as the result. runElevatedWrite is the started side: it reads the job file, runs the job,
 * and exits with the result's code.
 */
#include "viewer/file_worker_win32.h"

#include <shellapi.h>

#include <string>

#include "assistant/elevated_write.h"
#include "assistant/file_system.h"
#include "client/driver_client.h"

namespace modacq_view {

namespace {

namespace ca = modacq_assistant;

struct Work {
  HWND window;
  FileJobDone* done;
};

HANDLE running = nullptr;  // the worker thread, the window's thread alone touches it
// Lets waitForFileJob skip an elevated job.
bool runningElevated = false;


std::wstring uniqueTempPath(const wchar_t* prefix) {
  wchar_t folder[MAX_PATH + 1] = {};
  wchar_t path[MAX_PATH + 1] = {};
  GetTempPathW(MAX_PATH, folder);
  // A unique value of 0 makes GetTempFileName create the file; an empty path means it failed.
  if (GetTempFileNameW(folder, prefix, 0, path) == 0) return {};
  return path;
}

bool writeWhole(const std::wstring& path, const std::string& bytes) {
  HANDLE file = CreateFileW(path.c_str(), GENERIC_WRITE, 0, nullptr, CREATE_ALWAYS,
                            FILE_ATTRIBUTE_TEMPORARY, nullptr);
  if (file == INVALID_HANDLE_VALUE) return false;
  DWORD put = 0;
  // A short write counts as a failure.
  const bool ok = WriteFile(file, bytes.data(), static_cast<DWORD>(bytes.size()), &put, nullptr) &&
                  put == bytes.size();
  CloseHandle(file);
  return ok;
}

bool readWhole(const std::wstring& path, std::string& bytes) {
  const ca::FileSystem files = ca::platformFileSystem();
  return !ca::failed(files.readWhole(modacq_client::utf8FromUtf16(path), bytes));
}

// The job handed to this program started as administrator, and its result read back.
void runElevated(FileJobDone& done) {
  const std::wstring jobPath = uniqueTempPath(L"mqj");
  if (jobPath.empty() || !writeWhole(jobPath, ca::elevatedJobText(done.job))) {
    done.elevationError = "the temporary folder cannot be written";
    return;
  }
  wchar_t program[MAX_PATH * 2] = {};
  GetModuleFileNameW(nullptr, program, MAX_PATH * 2);
  // The job path is quoted so a temporary folder with spaces stays one argument.
  const std::wstring parameters = L"--write-elevated \"" + jobPath + L"\"";
  SHELLEXECUTEINFOW run{};
  run.cbSize = sizeof run;
  // The process handle is kept so it can be waited on; NO_UI keeps failures from showing dialogs.
  run.fMask = SEE_MASK_NOCLOSEPROCESS | SEE_MASK_FLAG_NO_UI;
  run.lpVerb = L"runas";
  run.lpFile = program;
  run.lpParameters = parameters.c_str();
  run.nShow = SW_HIDE;
  if (!ShellExecuteExW(&run) || run.hProcess == nullptr) {
    const DWORD error = GetLastError();
    // ERROR_CANCELLED is the user declining the elevation prompt; any other error is kept by its
    // number.
    if (error == ERROR_CANCELLED) done.elevationDeclined = true;
    else done.elevationError = "system error " + std::to_string(error);
  } else {
    WaitForSingleObject(run.hProcess, INFINITE);
    DWORD code = 0;
    GetExitCodeProcess(run.hProcess, &code);
    CloseHandle(run.hProcess);
    if (!ca::resultOfExitCode(code, done.result)) {
      done.elevationError = "the program run as administrator gave no result";
    } else {
      // The elevated program wrote the plan it was given: what the window shows of it.
      done.result.old = done.job.old;
      done.result.plan.plan = done.job.plan;
    }
  }
  DeleteFileW(jobPath.c_str());
}

DWORD WINAPI workerThread(void* parameter) {
  Work* work = static_cast<Work*>(parameter);
  if (work->done->elevated) {
    runElevated(*work->done);
  } else {
    work->done->result = ca::runFileJob(ca::platformFileSystem(), work->done->job);
  }
  // Once the message is posted the window owns done; if posting fails it is deleted here, and work
  // is always freed.
  if (!PostMessageW(work->window, messageFileJobDone, 0, reinterpret_cast<LPARAM>(work->done))) {
    delete work->done;
  }
  delete work;
  return 0;
}

}  // namespace

bool startFileJob(HWND window, const ca::FileJob& job, bool elevated) {
  if (running != nullptr) {
    // A previous thread still running refuses the new job; a finished one's handle is closed
    // first.
    if (WaitForSingleObject(running, 0) != WAIT_OBJECT_0) return false;
    CloseHandle(running);
    running = nullptr;
  }
  auto* work = new Work{window, new FileJobDone{job, {}, elevated, false, {}}};
  DWORD id = 0;
  running = CreateThread(nullptr, 0, workerThread, work, 0, &id);
  // No thread took them, so both allocations are freed here.
  if (running == nullptr) {
    delete work->done;
    delete work;
    return false;
  }
  runningElevated = elevated;
  return true;
}

void waitForFileJob(DWORD milliseconds) {
  // Returns at once when nothing runs or the job is elevated; otherwise waits up to the given
  // time.
  if (running == nullptr || runningElevated) return;
  WaitForSingleObject(running, milliseconds);
}

int runElevatedWrite(const std::wstring& jobPath) {
  std::string text;
  ca::FileJob job;
  std::string problem;
  const ca::FileSystem files = ca::platformFileSystem();
  // Anything but a whole job for an absolute folder is refused: exit code 1 is no result.
  if (!readWhole(jobPath, text) || !ca::readElevatedJob(text, job, problem) ||
      !files.isAbsolute(job.folder)) {
    return 1;
  }
  // The job's result leaves as the process exit code, which runElevated decodes with
  // resultOfExitCode.
  return static_cast<int>(ca::elevatedExitCode(ca::runFileJob(files, job)));
}

}  // namespace modacq_view
