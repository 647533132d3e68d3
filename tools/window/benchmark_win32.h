// The window's benchmark (--benchmark ROUNDS FILE): the rounds' own time against the reads' time
// they should take, and what the process holds at the first round, at each tenth of the run and
// at its end, written to the file when the rounds are done.
#pragma once

#include <windows.h>
#include <psapi.h>  // PROCESS_MEMORY_COUNTERS; its function is looked up

#include <cstddef>

#include "tools/view/reading_history.h"
#include "tools/view/reports.h"
#include "tools/view/view_options.h"

namespace modacq_view {

struct WindowBenchmark {
  // What the process holds at one point: what a leak would grow (its private memory and its
  // handles) beside what the plot keeps by design (five minutes of readings).
  struct Sample {
    int round = 0;       // rounds counted so far
    double seconds = 0;  // since the first round
    SIZE_T privateBytes = 0;
    SIZE_T workingSet = 0;
    DWORD handles = 0;
    int handlesOpen = 0;
    std::size_t plotSamples = 0;
  };
  // Rounds taken, their own time, the reads' time they should take.
  int rounds = 0;
  double elapsedMs = 0;
  double worstRatio = 0;
  int acquisitions = 0;
  ULONGLONG cpuAtFirstRound = 0;
  DWORD ticksAtFirstRound = 0;
  static constexpr int sampleRoom = 11;  // the first round, each tenth, the end
  Sample samples[sampleRoom];
  int samplesTaken = 0;
  // psapi.dll's GetProcessMemoryInfo, looked up at the first round.
  using MemoryQuery = BOOL(WINAPI*)(HANDLE, PPROCESS_MEMORY_COUNTERS, DWORD);
  MemoryQuery memoryQuery = nullptr;
};

// Counts a round of the benchmark the options ask for; true when it is done and its file
// written, and the window may close.
bool countBenchmarkRound(WindowBenchmark& b, const RoundReport& round, const ViewOptions& options,
                         const History& history);

}  // namespace modacq_view
