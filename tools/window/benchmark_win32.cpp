#include "tools/window/benchmark_win32.h"

#include <cstdio>

namespace modacq_view {

namespace {

constexpr double acquisitionMs = 60;  // what one driver read waits for its samples

// psapi.dll's GetProcessMemoryInfo, from the system folder (Windows XP's kernel32 has no K32
// twin of it), looked up at the benchmark's first round: the window needs it for nothing else.
WindowBenchmark::MemoryQuery findMemoryQuery() {
  wchar_t folder[MAX_PATH];
  const UINT length = GetSystemDirectoryW(folder, MAX_PATH);
  if (length == 0 || length >= MAX_PATH) return nullptr;
  const std::wstring path = std::wstring(folder, length) + L"\\psapi.dll";
  HMODULE psapi = LoadLibraryW(path.c_str());
  if (psapi == nullptr) return nullptr;
  return reinterpret_cast<WindowBenchmark::MemoryQuery>(
      reinterpret_cast<void*>(GetProcAddress(psapi, "GetProcessMemoryInfo")));
}

// The handle values below 65536 that name an open handle. Wine's GetProcessHandleCount answers
// 0 whatever is open; Windows and Wine both give out the lowest free values first.
int openHandleValues() {
  int open = 0;
  for (ULONG_PTR value = 4; value < 65536; value += 4) {
    DWORD flags = 0;
    if (GetHandleInformation(reinterpret_cast<HANDLE>(value), &flags)) ++open;
  }
  return open;
}

ULONGLONG processorTime() {
  FILETIME created, exited, kernel, user;
  GetProcessTimes(GetCurrentProcess(), &created, &exited, &kernel, &user);
  return (static_cast<ULONGLONG>(kernel.dwHighDateTime) << 32 | kernel.dwLowDateTime) +
         (static_cast<ULONGLONG>(user.dwHighDateTime) << 32 | user.dwLowDateTime);
}

// The sample's own time (the reading thread waits meanwhile) is left out of the account.
void sample(WindowBenchmark& b, const History& history) {
  const ULONGLONG cpuBefore = processorTime();
  const DWORD ticksBefore = GetTickCount();
  WindowBenchmark::Sample& sample = b.samples[b.samplesTaken++];
  sample.round = b.rounds;
  sample.seconds = static_cast<double>(ticksBefore - b.ticksAtFirstRound) / 1000.0;
  // PagefileUsage is the commit charge, the process's private memory (PrivateUsage, from
  // Windows XP SP2 on, is the same figure). Wine leaves PrivateUsage 0 and gives here the
  // process's anonymous memory in use.
  PROCESS_MEMORY_COUNTERS counters{};
  counters.cb = sizeof counters;
  if (b.memoryQuery != nullptr && b.memoryQuery(GetCurrentProcess(), &counters, sizeof counters)) {
    sample.privateBytes = counters.PagefileUsage;
    sample.workingSet = counters.WorkingSetSize;
  }
  GetProcessHandleCount(GetCurrentProcess(), &sample.handles);
  sample.handlesOpen = openHandleValues();
  for (const auto& samples : history.inputs) sample.plotSamples += samples.size();
  b.cpuAtFirstRound += processorTime() - cpuBefore;
  b.ticksAtFirstRound += GetTickCount() - ticksBefore;
}

void write(const WindowBenchmark& b, const ViewOptions& options) {
  const double cpuMs = static_cast<double>(processorTime() - b.cpuAtFirstRound) / 10000.0;
  const double wallMs = static_cast<double>(GetTickCount() - b.ticksAtFirstRound);
  const double readsMs = b.acquisitions * acquisitionMs;
  if (FILE* out = _wfopen(options.benchmarkFile.c_str(), L"w")) {
    std::fprintf(out, "rounds %d\nacquisitions %d\nreads_ms %.1f\nrounds_ms %.1f\n"
                      "ratio %.4f\nworst_round_ratio %.4f\nwall_ms %.1f\ncpu_ms %.1f\n"
                      "cpu_share %.4f\n",
                 b.rounds, b.acquisitions, readsMs,
                 b.elapsedMs, b.elapsedMs / readsMs,
                 b.worstRatio, wallMs, cpuMs, wallMs > 0 ? cpuMs / wallMs : 0.0);
    const WindowBenchmark::Sample& first = b.samples[0];
    const WindowBenchmark::Sample& last = b.samples[b.samplesTaken - 1];
    std::fprintf(out, "private_bytes_start %lu\nprivate_bytes_end %lu\nhandles_start %lu\n"
                      "handles_end %lu\nhandles_open_start %d\nhandles_open_end %d\n",
                 static_cast<unsigned long>(first.privateBytes),
                 static_cast<unsigned long>(last.privateBytes),
                 static_cast<unsigned long>(first.handles),
                 static_cast<unsigned long>(last.handles), first.handlesOpen, last.handlesOpen);
    std::fprintf(out, "samples: round seconds private_bytes working_set handles handles_open "
                      "plot_samples\n");
    for (int i = 0; i < b.samplesTaken; ++i) {
      const WindowBenchmark::Sample& sample = b.samples[i];
      std::fprintf(out, "%d %.1f %lu %lu %lu %d %lu\n", sample.round, sample.seconds,
                   static_cast<unsigned long>(sample.privateBytes),
                   static_cast<unsigned long>(sample.workingSet),
                   static_cast<unsigned long>(sample.handles), sample.handlesOpen,
                   static_cast<unsigned long>(sample.plotSamples));
    }
    std::fclose(out);
  }
}

}  // namespace

bool countBenchmarkRound(WindowBenchmark& b, const RoundReport& round, const ViewOptions& options,
                         const History& history) {
  if (options.benchmarkRounds == 0 || round.acquisitions == 0) return false;
  if (round.round == 1) {
    // The first round pays for the window's own start; the account starts after it.
    b.cpuAtFirstRound = processorTime();
    b.ticksAtFirstRound = GetTickCount();
    b.memoryQuery = findMemoryQuery();
    sample(b, history);
    return false;
  }
  ++b.rounds;
  b.elapsedMs += round.elapsedMs;
  b.acquisitions += round.acquisitions;
  const double ratio = round.elapsedMs / (round.acquisitions * acquisitionMs);
  if (ratio > b.worstRatio) b.worstRatio = ratio;
  // Each tenth of the run, the last one being its end.
  const long long tenths = 10LL * b.rounds / options.benchmarkRounds;
  if (tenths >= b.samplesTaken && b.samplesTaken < WindowBenchmark::sampleRoom)
    sample(b, history);
  if (b.rounds != options.benchmarkRounds) return false;
  write(b, options);
  return true;
}

}  // namespace modacq_view
