// Time to apply a calibration file of 1, 10 and 50 MB to the nine inputs of a loaded module, for
// three kinds of text: ordinary lines; a million short lines full of near misses of the names;
// and one line of repeated letters against names of a thousand bytes that almost match at every
// position. The time per megabyte stays flat when the growth is linear.
#include <benchmark/benchmark.h>

#include <cstdio>
#include <map>
#include <utility>
#include <string>

#include "driver/acquisition/calibration_file.h"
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

enum Kind { ordinary, nearMisses, almostMatchingNames };

// The names of the inputs for each kind of text.
void nameInputs(Kind kind, modacq::DriverState& s) {
  if (kind == almostMatchingNames) {
    for (int i = 0; i < modacq::inputCount; ++i) {
      s.measurementNames[i] =
          std::string(1000 - static_cast<std::size_t>(i), 'a') + static_cast<char>('b' + i);
    }
  } else if (kind == nearMisses) {
    const char* names[] = {"Voltage", "Current",  "Voltage ratio", "Temperature", "Light",
                           "Sound level", "Pressure", "Force", "Position"};
    for (int i = 0; i < modacq::inputCount; ++i) s.measurementNames[i] = names[i];
  }
  for (int i = 0; i < modacq::inputCount; ++i) s.inputLabels[i] = s.measurementNames[i];
}

std::string makeText(Kind kind, std::size_t size) {
  std::string text;
  text.reserve(size + 128);
  if (kind == almostMatchingNames) {
    text.assign(size, 'a');
    return text + "b==>found:2:3";
  }
  const std::string filler = "Voltag Curren Ligh ";
  for (std::size_t i = 0; text.size() < size; ++i) {
    if (kind == ordinary) {
      text += lines[i % std::size(lines)];
    } else if (i % 4 == 0) {
      text.append(filler).append("Voltage==>U").append(std::to_string(i % 97)).append(":2.5:0.125\r\n");
    } else if (i % 4 == 1) {
      text.append(filler).append("nothing to see here:1:2\n");
    } else if (i % 4 == 2) {
      text.append("Light meter and Force plate ==> both:3e0: 4 \r").append(filler).append("\n");
    } else {
      text.append(filler).append("no colon at all in this line\r\n");
    }
  }
  return text;
}

const std::string& textOf(Kind kind, int megabytes) {
  static std::map<std::pair<int, int>, std::string> made;
  std::string& text = made[{kind, megabytes}];
  if (text.empty()) text = makeText(kind, static_cast<std::size_t>(megabytes) << 20);
  return text;
}

void applyFile(benchmark::State& state, Kind kind) {
  useBench(benchWithInterface(false));
  loadModule();
  const std::string& text = textOf(kind, static_cast<int>(state.range(0)));
  modacq::DriverState target = modacq::driver;
  nameInputs(kind, target);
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

BENCHMARK_CAPTURE(applyFile, ordinary, ordinary)->Arg(1)->Arg(10)->Arg(50)
    ->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(applyFile, near_misses, nearMisses)->Arg(1)->Arg(10)->Arg(50)
    ->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(applyFile, almost_matching_names, almostMatchingNames)->Arg(1)->Arg(10)->Arg(50)
    ->Unit(benchmark::kMillisecond);
BENCHMARK_MAIN();
