// Time to apply a calibration file of 1, 10 and 50 MB of ordinary lines to the nine inputs of a
// loaded module: the time per megabyte stays flat when the growth is linear.
#include <benchmark/benchmark.h>

#include <cstdio>
#include <map>
#include <string>

#include "acquisition/calibration_file.h"
#include "bench/bench_support.h"

namespace {

using namespace modacq_bench;

// Lines of the kinds a teacher writes, matching and not matching the loaded names, with the
// three line ends.
const char* const lines[] = {
    "Voltage:2:0.5\r\n",
    "Voltage==>U (V)::\r\n",
    "pH==>pH corrected:1.02:-0.05\n",
    "Temperature==>Temp (K):1:273.15\r\n",
    "Current==>I (mA):1000:0\r",
    "Raw voltage:1.5\r\n",
    "Oxygen gas==>O2 (ppm):0.98:-1.2e-3\r\n",
    "Potential==>E (mV) electrode 3:1:-12.5\n",
    "mV:1,5:0\r\n",
    "Force sensor (push positive)==>F (N):-1:0.002\r\n",
};

const std::string& textOf(int megabytes) {
  static std::map<int, std::string> made;
  std::string& text = made[megabytes];
  if (text.empty()) {
    const std::size_t size = static_cast<std::size_t>(megabytes) << 20;
    text.reserve(size + 64);
    for (std::size_t i = 0; text.size() < size; ++i) text += lines[i % std::size(lines)];
  }
  return text;
}

void applyFile(benchmark::State& state) {
  useBench(benchWithInterface(false));
  loadModule();
  const std::string& text = textOf(static_cast<int>(state.range(0)));
  modacq::DriverState target = modacq::driver;
  for (auto _ : state) {
    modacq::applyCalibrationText(text, target);
    benchmark::DoNotOptimize(target.gain[0]);
  }
  state.SetBytesProcessed(static_cast<int64_t>(state.iterations()) *
                          static_cast<int64_t>(text.size()));
  state.counters["s_per_MB"] = benchmark::Counter(
      static_cast<double>(state.iterations()) * static_cast<double>(text.size()) / (1 << 20),
      benchmark::Counter::kIsRate | benchmark::Counter::kInvert);
  modacq::detachModule();
}

}  // namespace

BENCHMARK(applyFile)->Arg(1)->Arg(10)->Arg(50)->Unit(benchmark::kMillisecond);
BENCHMARK_MAIN();
