// A fixed number of runs of one module path or of its floor, for instruction counts under
// callgrind: run with --collect-atstart=no --toggle-collect=modacq_count_once, so that only the
// runs are counted, not the program's start, the loading of the bench nor, for start-up, the
// fresh state each load starts from.
//
//   count_paths PATH module|floor COUNT
//
// PATH: ea, ead, nea, nead (the operations), entry_ea, entry_stdead, entry_stdeadstr,
// entry_cnea, entry_nead (exported entries), startup, startup-bare (without interface).
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>

#include "acquisition/calibrated_input.h"
#include "acquisition/sampling.h"
#include "bench/bench_support.h"
#include "exports/entries.h"
#include "labels/input_labels.h"

namespace {

using namespace modacq_bench;

modacq::TextSlot slot;
volatile long sink;

struct Path {
  const char* name;
  bool startup;     // the path is the load itself, each on a fresh state
  bool bare;        // the bench without interface
  void (*module)();
  void (*floor)();
};

const Path paths[] = {
    {"ea", false, false, [] { sink = modacq::ea(0); }, [] { sink = floorRead(7, 0, 0); }},
    {"ead", false, false, [] { sink = static_cast<long>(modacq::ead(0)); },
     [] { sink = floorRead(7, 0, 0); }},
    {"nea", false, false, [] { sink = *modacq::nea(0, slot); },
     [] { sink = floorLabel(7, 0, 0, 0, 0); }},
    {"nead", false, false, [] { sink = *modacq::nead(0, slot); },
     [] { sink = floorStoredLabel(7, 0); }},
    {"entry_ea", false, false, [] { sink = entry_ea(0); }, [] { sink = floorRead(7, 0, 0); }},
    {"entry_stdead", false, false, [] { sink = static_cast<long>(entry_stdead(0)); },
     [] { sink = floorRead(7, 0, 0); }},
    {"entry_stdeadstr", false, false, [] { sink = *entry_stdeadstr("0"); },
     [] { sink = floorRead(7, 0, 0); }},
    {"entry_cnea", false, false, [] { sink = *entry_cnea(0); },
     [] { sink = floorLabel(7, 0, 0, 0, 0); }},
    {"entry_nead", false, false, [] { sink = *entry_nead(0); },
     [] { sink = floorStoredLabel(7, 0); }},
    {"startup", true, false, [] { modacq::attachModule(); }, [] { sink = floorStartup(); }},
    {"startup-bare", true, true, [] { modacq::attachModule(); }, [] { sink = floorStartup(); }},
};

}  // namespace

extern "C" __attribute__((noinline)) void modacq_count_once(void (*path)()) {
  path();
  __asm__ volatile("" ::: "memory");
}

int main(int argc, char** argv) {
  if (argc != 4 || (std::strcmp(argv[2], "module") != 0 && std::strcmp(argv[2], "floor") != 0)) {
    std::fprintf(stderr, "usage: %s PATH module|floor COUNT\n", argv[0]);
    return 2;
  }
  for (const Path& p : paths) {
    if (std::strcmp(p.name, argv[1]) != 0) continue;
    const std::string bench = p.bare ? benchWithoutInterface(false) : benchWithInterface(false);
    const std::string checked = p.bare ? benchWithoutInterface(true) : benchWithInterface(true);
    const auto fresh = [] { modacq::driver = modacq::DriverState{}; };
    requireSameCalls(p.name, checked, p.startup ? fresh : loadModule, p.module, p.floor);
    useBench(bench);
    loadModule();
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
