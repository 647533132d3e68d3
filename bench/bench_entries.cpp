// Cost per call of the read and label operations and of their exported entries, beside the
// floor: the same vendor calls made directly. The stand-in neither sleeps nor logs.
#include <benchmark/benchmark.h>

#include <time.h>

#include <cstdint>
#include <functional>
#include <string>

#include "driver/acquisition/calibrated_input.h"
#include "driver/acquisition/sampling.h"
#include "bench/bench_support.h"
#include "bench/ratio_reporter.h"
#include "driver/exports/entries.h"
#include "driver/floating_point/fpu_guard.h"
#include "driver/labels/identification.h"
#include "driver/labels/input_labels.h"

namespace {

using namespace modacq_bench;

modacq::TextSlot slot;

constexpr int batch = 32;

void onLoadedModule(const std::function<void(benchmark::State&)>& body, benchmark::State& state) {
  useBench(benchWithInterface(false));
  loadModule();
  body(state);
  modacq::detachModule();
}

// A path timed beside its floor, on the bench with an interface, the module loaded.
template <class M, class F>
void add(RatioReporter& reporter, const std::string& name, F floor, M call) {
  benchmark::RegisterBenchmark(name.c_str(), [call, floor](benchmark::State& state) {
    onLoadedModule([&](benchmark::State& s) { timePair(s, batch, call, floor); }, state);
  })->Unit(benchmark::kNanosecond);
  reporter.show(name, true);
}

// A path that makes no vendor call: its time alone.
template <class M> void addAlone(RatioReporter& reporter, const std::string& name, M call) {
  benchmark::RegisterBenchmark(name.c_str(), [call](benchmark::State& state) {
    onLoadedModule([&](benchmark::State& s) {
      for (auto _ : s) benchmark::DoNotOptimize(call());
    }, state);
  })->Unit(benchmark::kNanosecond);
  reporter.show(name, false);
}

// The floating-point words a host may leave when it calls an entry.
struct HostWords {
  const char* name;
  uint16_t x87Control;
  uint16_t x87Flags;
  uint32_t mxcsr;
};

void setHostWords(const HostWords& words) {
  uint16_t environment[14];
  __asm__ volatile("fnstenv %0" : "=m"(environment));
  environment[0] = words.x87Control;
  environment[2] = static_cast<uint16_t>((environment[2] & ~0x80FFu) | words.x87Flags);
  __asm__ volatile("fldenv %0\n\tldmxcsr %1" : : "m"(environment), "m"(words.mxcsr) : "memory");
}

double threadCpuNanoseconds() {
  timespec now{};
  clock_gettime(CLOCK_THREAD_CPUTIME_ID, &now);
  return static_cast<double>(now.tv_sec) * 1e9 + static_cast<double>(now.tv_nsec);
}

// What one branch of the guard costs: batches of the same entry under the host's words and
// under the module's own (nothing to write on entry or on leaving), alternated within each
// iteration and timed in the thread's CPU time, so that other work on the machine weighs on
// neither. The entry gives the host's words back, so they are set once per batch.
template <class M>
void addGuardBranch(RatioReporter& reporter, const HostWords& host, const HostWords& own,
                    M call) {
  const std::string name = std::string("guard: ") + host.name;
  benchmark::RegisterBenchmark(name.c_str(), [host, own, call](benchmark::State& state) {
    onLoadedModule([&](benchmark::State& s) {
      double hostTime = 0, ownTime = 0;
      for (auto _ : s) {
        setHostWords(host);
        double start = threadCpuNanoseconds();
        for (int i = 0; i < batch; ++i) benchmark::DoNotOptimize(call());
        hostTime += threadCpuNanoseconds() - start;
        setHostWords(own);
        start = threadCpuNanoseconds();
        for (int i = 0; i < batch; ++i) benchmark::DoNotOptimize(call());
        ownTime += threadCpuNanoseconds() - start;
      }
      const double calls = static_cast<double>(s.iterations()) * batch;
      s.counters["module_ns"] = hostTime / calls;
      s.counters["floor_ns"] = ownTime / calls;
    }, state);
  })->Unit(benchmark::kNanosecond);
  reporter.show(name, true);
}

const auto readFloor = [] { return floorRead(7, 0, 0); };
const auto labelFloor = [] { return floorLabel(7, 0, 0, 0, 0); };
const auto storedFloor = [] { return floorStoredLabel(7, 0); };

}  // namespace

int main(int argc, char** argv) {
  benchmark::Initialize(&argc, argv);
  RatioReporter reporter;

  // Every floor path is first checked to make exactly the vendor calls of its module path.
  const std::string checked = benchWithInterface(true);
  requireSameCalls("ea", checked, loadModule, [] { modacq::ea(0); },
                   [] { floorRead(7, 0, 0); });
  requireSameCalls("ead", checked, loadModule, [] { modacq::ead(0); },
                   [] { floorRead(7, 0, 0); });
  requireSameCalls("nea", checked, loadModule, [] { modacq::nea(0, slot); },
                   [] { floorLabel(7, 0, 0, 0, 0); });
  requireSameCalls("nead", checked, loadModule, [] { modacq::nead(0); },
                   [] { floorStoredLabel(7, 0); });
  requireSameCalls("entry_pceas", checked, loadModule, [] { entry_pceas(0); },
                   [] { floorRead(7, 0, 0); });
  requireSameCalls("entry_cnea", checked, loadModule, [] { entry_cnea(0); },
                   [] { floorLabel(7, 0, 0, 0, 0); });

  // The base operations.
  add(reporter, "ea", readFloor, [] { return modacq::ea(0); });
  add(reporter, "ead", readFloor, [] { return modacq::ead(0); });
  add(reporter, "nea", labelFloor, [] { return modacq::nea(0, slot); });
  add(reporter, "nead", storedFloor, [] { return modacq::nead(0); });
  addAlone(reporter, "titre", [] { return modacq::titre(); });

  // The entries: register, stdcall and cdecl forms, double-, text- and address-typed ones.
  add(reporter, "entry_ea", readFloor, [] { return entry_ea(0); });
  add(reporter, "entry_stdea", readFloor, [] { return entry_stdea(0); });
  add(reporter, "entry_cea", readFloor, [] { return entry_cea(0); });
  add(reporter, "entry_ead", readFloor, [] { return entry_ead(0); });
  add(reporter, "entry_stdead", readFloor, [] { return entry_stdead(0); });
  add(reporter, "entry_cead", readFloor, [] { return entry_cead(0); });
  add(reporter, "entry_eadouble", readFloor, [] { return entry_eadouble(0.0); });
  add(reporter, "entry_stdeadouble", readFloor, [] { return entry_stdeadouble(0.0); });
  add(reporter, "entry_ceadouble", readFloor, [] { return entry_ceadouble(0.0); });
  add(reporter, "entry_stdeadstr", readFloor, [] { return entry_stdeadstr("0"); });
  add(reporter, "entry_ceadstr", readFloor, [] { return entry_ceadstr("0"); });
  add(reporter, "entry_pead", readFloor, [] { return entry_pead(0); });
  add(reporter, "entry_pstdead", readFloor, [] { return entry_pstdead(0); });
  add(reporter, "entry_pstdeas", readFloor, [] { return entry_pstdeas(0); });
  add(reporter, "entry_pceas", readFloor, [] { return entry_pceas(0); });
  add(reporter, "entry_nea", labelFloor, [] { return entry_nea(0); });
  add(reporter, "entry_stdnea", labelFloor, [] { return entry_stdnea(0); });
  add(reporter, "entry_cnea", labelFloor, [] { return entry_cnea(0); });
  add(reporter, "entry_nead", storedFloor, [] { return entry_nead(0); });
  add(reporter, "entry_stdnead", storedFloor, [] { return entry_stdnead(0); });
  add(reporter, "entry_cnead", storedFloor, [] { return entry_cnead(0); });
  add(reporter, "entry_neadouble", storedFloor, [] { return entry_neadouble(0.0); });
  add(reporter, "entry_stdneadouble", storedFloor, [] { return entry_stdneadouble(0.0); });
  add(reporter, "entry_cneadouble", storedFloor, [] { return entry_cneadouble(0.0); });
  add(reporter, "entry_stdneadstr", storedFloor, [] { return entry_stdneadstr("0"); });
  add(reporter, "entry_cneadstr", storedFloor, [] { return entry_cneadstr("0"); });
  addAlone(reporter, "entry_titre", [] { return entry_titre(); });
  addAlone(reporter, "entry_stdtitre", [] { return entry_stdtitre(); });
  addAlone(reporter, "entry_ctitre", [] { return entry_ctitre(); });

  // The guard's branches, which callgrind cannot show (valgrind models neither the x87 control
  // word nor MXCSR's flags): stdead under each host's words against the module's own words.
  const HostWords own = {"module's words", modacq::moduleX87Control, 0, modacq::moduleMxcsr};
  const HostWords hosts[] = {
      {"Delphi's x87 control word", 0x1332, 0, modacq::moduleMxcsr},
      {"x87 flags raised by the host", modacq::moduleX87Control, 0x0021, modacq::moduleMxcsr},
      {"MXCSR flags raised by the host", modacq::moduleX87Control, 0, 0x1FA1},
      {"MXCSR flush-to-zero", modacq::moduleX87Control, 0, 0x9FC0},
  };
  for (const HostWords& host : hosts) {
    addGuardBranch(reporter, host, own, [] { return entry_stdead(0); });
  }

  benchmark::RunSpecifiedBenchmarks(&reporter);
  benchmark::Shutdown();
  return 0;
}
