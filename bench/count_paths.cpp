// A fixed number of runs of one module path or of its floor, for instruction counts under
// callgrind: run with --collect-atstart=no --toggle-collect=modacq_count_once, so that only the
// runs are counted, not the program's start, the loading of the bench nor, for start-up, the
// fresh state each load starts from.
//
//   count_paths PATH module|floor COUNT
//   count_paths --list            the paths, one per line
//
// The inputs are the costly ordinary ones: reads of input 2, whose calibration has a gain and an
// offset that make its value non-integer, with the index given as 2, 2.0 or "2"; labels of
// measurements whose names are longer than any short-string buffer; number texts of the
// magnitudes that cost most.
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <limits>
#include <string>
#include <type_traits>
#include <vector>

#include "driver/acquisition/calibrated_input.h"
#include "driver/acquisition/calibration_file.h"
#include "driver/acquisition/sampling.h"
#include "bench/bench_support.h"
#include "driver/exports/entries.h"
#include "driver/exports/number_conversions.h"
#include "driver/labels/identification.h"
#include "driver/labels/input_labels.h"

namespace {

using namespace modacq_bench;

modacq::TextSlot slot;
volatile long sink;
volatile double sinkDouble;

enum class Bench { reads, longNames, bare };

struct Path {
  std::string name;
  Bench bench;
  bool startup;  // the path is the load itself, each on a fresh state
  void (*module)();
  void (*floor)();  // noFloor: the path makes no vendor call
};

constexpr int readIndex = 2;  // channel 0, measurement 2
long readFloor() { return floorRead(7, 0, readIndex / 3); }

template <class R> void consume(R result) {
  if constexpr (std::is_pointer_v<R>) {
    sink = static_cast<long>(*result);
  } else {
    sinkDouble = static_cast<double>(result);
  }
}

// Every entry that reaches ea or ead, called with input 2 in its own argument type.
template <class R> void callRead(R (*entry)(int32_t)) { consume(entry(readIndex)); }
template <class R> void callRead(R (*entry)(double)) { consume(entry(readIndex)); }
template <class R> void callRead(R (*entry)(const char*)) { consume(entry("2")); }
// Rows that reach neither operation are never called; a read form of any other shape would stop
// the count here rather than count nothing.
template <class F> void callRead(F) { std::abort(); }

void noFloor() {}

// A mebibyte of the lines a teacher writes, matching and not matching the bench's names.
const std::string& calibrationText() {
  static const std::string text = [] {
    const char* const lines[] = {"Voltage:2:0.5\r\n", "Voltage==>U (V)::\r\n",
                                 "pH==>pH corrected:1.02:-0.05\n",
                                 "Temperature==>Temp (K):1:273.15\r\n",
                                 "Current==>I (mA):1000:0\r", "Raw voltage:1.5\r\n",
                                 "Force sensor (push positive)==>F (N):-1:0.002\r\n"};
    std::string made;
    for (std::size_t i = 0; made.size() < (std::size_t{1} << 20); ++i) made += lines[i % 7];
    return made;
  }();
  return text;
}

std::vector<Path> allPaths() {
  std::vector<Path> paths = {
      {"ea", Bench::reads, false, [] { sink = modacq::ea(readIndex); },
       [] { sink = readFloor(); }},
      {"ead", Bench::reads, false, [] { sinkDouble = modacq::ead(readIndex); },
       [] { sink = readFloor(); }},
  };
#define ENTRY(name, ordinal, convention, layout, result, operation, fpu)                          \
  if (std::strcmp(#operation, "ea") == 0 || std::strcmp(#operation, "ead") == 0) {            \
    paths.push_back({"entry_" #name, Bench::reads, false, [] { callRead(&entry_##name); },    \
                     [] { sink = readFloor(); }});                                            \
  }
#include "driver/exports/entry_table.h"
#undef ENTRY
  const std::vector<Path> others = {
      {"nea", Bench::longNames, false, [] { sink = *modacq::nea(readIndex, slot); },
       [] { sink = floorLabel(7, 0, 0, 0, readIndex); }},
      {"entry_stdnea", Bench::longNames, false, [] { sink = *entry_stdnea(readIndex); },
       [] { sink = floorLabel(7, 0, 0, 0, readIndex); }},
      {"nead", Bench::longNames, false, [] { sink = *modacq::nead(readIndex); },
       [] { sink = floorStoredLabel(7, 0); }},
      {"entry_stdnead", Bench::longNames, false, [] { sink = *entry_stdnead(readIndex); },
       [] { sink = floorStoredLabel(7, 0); }},
      {"titre", Bench::reads, false, [] { sink = *modacq::titre(); }, noFloor},
      {"detail", Bench::reads, false, [] { sink = *modacq::detail(); }, noFloor},
      {"entry_titre", Bench::reads, false, [] { sink = *entry_titre(); }, noFloor},
      {"entry_detail", Bench::reads, false, [] { sink = *entry_detail(); }, noFloor},
      {"numberToText(2/3)", Bench::reads, false,
       [] { sink = modacq::numberToText(2.0 / 3.0).chars[3]; }, noFloor},
      {"numberToText(1e-300)", Bench::reads, false,
       [] { sink = modacq::numberToText(1e-300).chars[3]; }, noFloor},
      {"numberToText(5e-324)", Bench::reads, false,
       [] { sink = modacq::numberToText(std::numeric_limits<double>::denorm_min()).chars[3]; },
       noFloor},
      {"numberToText(max)", Bench::reads, false,
       [] { sink = modacq::numberToText(std::numeric_limits<double>::max()).chars[3]; },
       noFloor},
      {"textToNumber(\"2\")", Bench::reads, false,
       [] { sinkDouble = modacq::textToNumber("2"); }, noFloor},
      {"calibration(1 MiB)", Bench::reads, false,
       [] {
         modacq::DriverState target = modacq::driver;
         modacq::applyCalibrationText(calibrationText(), target);
         sinkDouble = target.gain[0];
       },
       noFloor},
      {"startup", Bench::reads, true, [] { modacq::attachModule(); },
       [] { sink = floorStartup(); }},
      {"startup-bare", Bench::bare, true, [] { modacq::attachModule(); },
       [] { sink = floorStartup(); }},
  };
  paths.insert(paths.end(), others.begin(), others.end());
  return paths;
}

std::string benchFor(Bench bench, bool logCalls) {
  switch (bench) {
    case Bench::reads: return benchWithInterface(logCalls);
    case Bench::longNames: return benchWithLongNames(logCalls);
    case Bench::bare: return benchWithoutInterface(logCalls);
  }
  return {};
}

// The module as loaded for the reads: input 2 calibrated to a non-integer value.
void loadCalibrated() {
  loadModule();
  modacq::applyCalibrationText("Current:1.5:0.25", modacq::driver);
}

}  // namespace

extern "C" __attribute__((noinline)) void modacq_count_once(void (*path)()) {
  path();
  __asm__ volatile("" ::: "memory");
}

int main(int argc, char** argv) {
  const std::vector<Path> paths = allPaths();
  if (argc == 2 && std::strcmp(argv[1], "--list") == 0) {
    for (const Path& p : paths) std::printf("%s %s\n", p.name.c_str(), p.startup ? "startup" : "call");
    return 0;
  }
  if (argc != 4 || (std::strcmp(argv[2], "module") != 0 && std::strcmp(argv[2], "floor") != 0)) {
    std::fprintf(stderr, "usage: %s PATH module|floor COUNT, or %s --list\n", argv[0], argv[0]);
    return 2;
  }
  for (const Path& p : paths) {
    if (p.name != argv[1]) continue;
    const auto fresh = [] { modacq::driver = modacq::DriverState{}; };
    requireSameCalls(p.name.c_str(), benchFor(p.bench, true),
                     p.startup ? std::function<void()>(fresh) : loadCalibrated, p.module, p.floor,
                     p.floor != noFloor);
    useBench(benchFor(p.bench, false));
    loadCalibrated();
    const bool module = std::strcmp(argv[2], "module") == 0;
    const long count = std::atol(argv[3]);
    for (long i = 0; i < count; ++i) {
      if (p.startup && module) fresh();
      modacq_count_once(module ? p.module : p.floor);
    }
    modacq::detachModule();
    return 0;
  }
  std::fprintf(stderr, "unknown path %s\n", argv[1]);
  return 2;
}
