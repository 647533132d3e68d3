// The window's reading thread on the real driver and the stand-in, its posts to the window
// taken by this program instead: a post the window's queue refuses (full, or the window gone)
// and an event that cannot be made must not stop the rounds.
//
//   reader_check      prints each failed check; exit code 1 if one failed
#include <windows.h>

#include <cstdio>
#include <deque>
#include <string>

#include "tools/client/binding/driver_client.h"
#include "tools/window/reader_win32.h"

namespace {

using namespace modacq_view;

int failures = 0;

void check(bool passed, const std::string& what) {
  if (passed) return;
  ++failures;
  std::printf("FAILED: %s\n", what.c_str());
  std::fflush(stdout);
}

// What the thread posted, in order, as the window's queue would hold it.
struct Posted {
  UINT message;
  void* report;
};

CRITICAL_SECTION queueLock;
std::deque<Posted> queue;
int postsToRefuse[2] = {};  // loads, rounds: how many more of each the "queue" refuses
int refused = 0;

BOOL WINAPI postToQueue(HWND, UINT message, WPARAM, LPARAM report) {
  EnterCriticalSection(&queueLock);
  int& left = postsToRefuse[message == messageLoaded ? 0 : 1];
  const bool refuse = left > 0;
  if (refuse) {
    --left;
    ++refused;
  } else {
    queue.push_back({message, reinterpret_cast<void*>(report)});
  }
  LeaveCriticalSection(&queueLock);
  return refuse ? FALSE : TRUE;
}

HANDLE noEvent() { return nullptr; }

struct Taken {
  int loads = 0, loaded = 0, rounds = 0;
};

// Takes what the thread posts, as the window does, until `done` or a minute has passed.
template <class Done>
Taken takeUntil(ReaderControl& control, Done done) {
  Taken taken;
  const DWORD start = GetTickCount();
  while (!done(taken) && GetTickCount() - start < 60000) {
    EnterCriticalSection(&queueLock);
    const bool any = !queue.empty();
    const Posted posted = any ? queue.front() : Posted{};
    if (any) queue.pop_front();
    LeaveCriticalSection(&queueLock);
    if (!any) {
      Sleep(20);
      continue;
    }
    if (posted.message == messageLoaded) {
      auto* report = static_cast<LoadReport*>(posted.report);
      ++taken.loads;
      if (report->loaded) ++taken.loaded;
      delete report;
    } else {
      delete static_cast<RoundReport*>(posted.report);
      ++taken.rounds;
      roundTaken(control);
    }
  }
  return taken;
}

void run(const std::string& what, MakeWakeEvent makeEvent, int loadsRefused, int roundsRefused) {
  // Left to a thread that does not end, never freed under it.
  auto& control = *new ReaderControl;
  control.post = postToQueue;
  control.makeEvent = makeEvent;
  postsToRefuse[0] = loadsRefused;
  postsToRefuse[1] = roundsRefused;
  refused = 0;
  check(startReader(control, nullptr, modacq_client::programFolder()), what + ": not started");
  const Taken first = takeUntil(control, [](const Taken& t) { return t.rounds >= 3; });
  check(first.loaded == 1, what + ": " + std::to_string(first.loaded) + " loads taken");
  check(first.rounds >= 3, what + ": " + std::to_string(first.rounds) + " rounds taken");
  check(refused == loadsRefused + roundsRefused,
        what + ": " + std::to_string(refused) + " posts refused");
  // Asked to load again, it does, and reads on.
  reloadFrom(control, L"", -1);
  const Taken again = takeUntil(control, [](const Taken& t) { return t.loads >= 1 && t.rounds >= 2; });
  check(again.loaded == 1 && again.rounds >= 2,
        what + ": after a new load " + std::to_string(again.loaded) + " loads and " +
            std::to_string(again.rounds) + " rounds taken");
  if (!stopReader(control, 30000)) {
    check(false, what + ": the thread did not end");
    return;
  }
  takeUntil(control, [](const Taken&) {
    EnterCriticalSection(&queueLock);
    const bool empty = queue.empty();
    LeaveCriticalSection(&queueLock);
    return empty;
  });
  delete &control;
}

}  // namespace

int main() {
  InitializeCriticalSection(&queueLock);
  // Beside the driver and the stand-in, whose bench it reads; a calibration file of the current
  // folder, none.
  SetEnvironmentVariableW(L"PASCO_SIM_SCENARIO", nullptr);
  wchar_t temp[MAX_PATH];
  GetTempPathW(MAX_PATH, temp);
  SetCurrentDirectoryW(temp);
  run("every post taken", makeAutoResetEvent, 0, 0);
  run("rounds refused", makeAutoResetEvent, 0, 3);
  run("the load refused", makeAutoResetEvent, 2, 0);
  run("no event", noEvent, 0, 0);
  run("no event, posts refused", noEvent, 1, 2);
  std::printf("reader_check: %s\n", failures == 0 ? "passed" : "FAILED");
  return failures == 0 ? 0 : 1;
}
