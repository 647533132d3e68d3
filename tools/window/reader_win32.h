// The reading thread: it alone loads, calls and unloads the driver, as a host calls it from
// one thread, and posts what it read to the window. The window asks for a new load (after a
// calibration file is written) and says when it has taken a round, so that rounds never pile
// up in its queue.
#pragma once

#include <windows.h>

#include <string>

#include "tools/view/reports.h"

namespace modacq_view {

inline constexpr UINT messageLoaded = WM_APP + 1;  // lParam: LoadReport*, the window deletes it
inline constexpr UINT messageRound = WM_APP + 2;   // lParam: RoundReport*, the window deletes it

// The system's calls the thread makes to reach the window, which a test can make fail.
using PostToWindow = BOOL(WINAPI*)(HWND, UINT, WPARAM, LPARAM);
using MakeWakeEvent = HANDLE (*)();
HANDLE makeAutoResetEvent();

struct ReaderControl {
  PostToWindow post = PostMessageW;
  MakeWakeEvent makeEvent = makeAutoResetEvent;
  CRITICAL_SECTION lock;
  HANDLE wake = nullptr;  // auto-reset: something for the thread to look at; none if not made
  HANDLE thread = nullptr;
  HWND window = nullptr;
  std::wstring driverFolder;
  // Under the lock:
  bool stop = false;
  bool reloadWanted = false;
  std::wstring reloadFolder;
  int reloadCheckInput = -1;  // read right after the load (ea, ead, ea, nead), -1 for none
  bool roundPending = false;  // posted, not yet taken by the window
};

// Starts the thread, which loads the driver from driverFolder in the current folder.
bool startReader(ReaderControl& control, HWND window, const std::wstring& driverFolder);

// The window has taken a round: the next may come.
void roundTaken(ReaderControl& control);

// Unload, make folder the current folder, load again, as a host started there would; then read
// checkInput (unless -1) at once, for the load's report.
void reloadFrom(ReaderControl& control, const std::wstring& folder, int checkInput);

// Ends the thread (after the round it is in) and unloads the driver; false when the thread did
// not end within `milliseconds` (a vendor call that never returns): the driver is then left
// loaded, as it must be while a thread is inside it.
bool stopReader(ReaderControl& control, DWORD milliseconds);

}  // namespace modacq_view
