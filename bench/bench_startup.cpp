// Cost of start-up at load (attachModule on a fresh state, as the load handler runs it, with no
// calibration file in the current folder; the clearing of the state to a fresh one is not timed) beside the floor: the vendor calls start-up makes,
// made directly. With an interface at index 0 and three sensors, and with no interface at all
// (two scans of 10,011 product queries, no names).
#include <benchmark/benchmark.h>

#include <string>

#include "bench/bench_support.h"
#include "bench/ratio_reporter.h"

namespace {

using namespace modacq_bench;

void registerPair(RatioReporter& reporter, const std::string& what, const std::string& bench) {
  const std::string name = "startup/" + what;
  benchmark::RegisterBenchmark(name.c_str(), [bench](benchmark::State& state) {
    useBench(bench);
    timePairFresh(
        state,
        [] {
          modacq::attachModule();
          return modacq::driver.deviceIndex;
        },
        floorStartup, [] { modacq::driver = modacq::DriverState{}; });
    modacq::detachModule();
  })->Unit(benchmark::kMicrosecond);
  reporter.show(name, true);
}

}  // namespace

int main(int argc, char** argv) {
  benchmark::Initialize(&argc, argv);
  RatioReporter reporter;
  const auto fresh = [] { modacq::driver = modacq::DriverState{}; };
  requireSameCalls("start-up with interface", benchWithInterface(true), fresh,
                   modacq::attachModule, [] { floorStartup(); });
  requireSameCalls("start-up without interface", benchWithoutInterface(true), fresh,
                   modacq::attachModule, [] { floorStartup(); });
  registerPair(reporter, "interface at 0", benchWithInterface(false));
  registerPair(reporter, "no interface", benchWithoutInterface(false));
  benchmark::RunSpecifiedBenchmarks(&reporter);
  benchmark::Shutdown();
  return 0;
}
