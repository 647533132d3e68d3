// Module paths timed beside their floors, and a console reporter that prints them as a table
// once every benchmark has run.
//
// A paired benchmark alternates short batches of the module path and of its floor within the
// same iterations, so that whatever else the machine does weighs on both alike; it reports the
// wall time per call of each as the counters module_ns and floor_ns. The table gives their
// medians over the repetitions, their ratio and the module's own share.
#pragma once

#include <benchmark/benchmark.h>

#include <chrono>
#include <cstdio>
#include <map>
#include <string>
#include <utility>
#include <vector>

namespace modacq_bench {

// One iteration: `batch` calls of the module path, then `batch` of the floor, each batch timed
// as a whole.
template <class Module, class Floor>
void timePair(benchmark::State& state, int batch, Module module, Floor floor) {
  using clock = std::chrono::steady_clock;
  clock::duration moduleTime{}, floorTime{};
  for (auto _ : state) {
    auto start = clock::now();
    for (int i = 0; i < batch; ++i) benchmark::DoNotOptimize(module());
    moduleTime += clock::now() - start;
    start = clock::now();
    for (int i = 0; i < batch; ++i) benchmark::DoNotOptimize(floor());
    floorTime += clock::now() - start;
  }
  const double calls = static_cast<double>(state.iterations()) * batch;
  state.counters["module_ns"] =
      std::chrono::duration<double, std::nano>(moduleTime).count() / calls;
  state.counters["floor_ns"] = std::chrono::duration<double, std::nano>(floorTime).count() / calls;
}

// The same for a path that needs a fresh state before each call: one call of each per
// iteration, the freshening untimed.
template <class Module, class Floor, class Fresh>
void timePairFresh(benchmark::State& state, Module module, Floor floor, Fresh fresh) {
  using clock = std::chrono::steady_clock;
  clock::duration moduleTime{}, floorTime{};
  for (auto _ : state) {
    fresh();
    auto start = clock::now();
    benchmark::DoNotOptimize(module());
    moduleTime += clock::now() - start;
    start = clock::now();
    benchmark::DoNotOptimize(floor());
    floorTime += clock::now() - start;
  }
  const double calls = static_cast<double>(state.iterations());
  state.counters["module_ns"] =
      std::chrono::duration<double, std::nano>(moduleTime).count() / calls;
  state.counters["floor_ns"] = std::chrono::duration<double, std::nano>(floorTime).count() / calls;
}

class RatioReporter : public benchmark::ConsoleReporter {
 public:
  // A benchmark to show in the table: paired (module_ns and floor_ns) or, for a path that makes
  // no vendor call, its time alone.
  void show(const std::string& name, bool paired) { rows_.emplace_back(name, paired); }

  void ReportRuns(const std::vector<Run>& runs) override {
    ConsoleReporter::ReportRuns(runs);
    for (const Run& run : runs) {
      if (run.error_occurred || run.iterations == 0) continue;
      if (!run.aggregate_name.empty() && run.aggregate_name != "median") continue;
      Row& row = results_[run.run_name.str()];
      const bool median = run.aggregate_name == "median";
      if (row.fromMedian && !median) continue;
      row.fromMedian = median;
      row.alone = run.GetAdjustedCPUTime() / benchmark::GetTimeUnitMultiplier(run.time_unit) * 1e9;
      if (auto m = run.counters.find("module_ns"); m != run.counters.end()) row.module = m->second;
      if (auto f = run.counters.find("floor_ns"); f != run.counters.end()) row.floor = f->second;
    }
  }

  void Finalize() override {
    ConsoleReporter::Finalize();
    std::printf("\n%-28s %14s %14s %9s %10s\n", "path", "module ns", "floor ns", "ratio",
                "own share");
    for (const auto& [name, paired] : rows_) {
      const auto it = results_.find(name);
      if (it == results_.end()) continue;
      const Row& r = it->second;
      if (!paired) {
        std::printf("%-28s %14.1f %14s %9s %10s\n", name.c_str(), r.alone, "no vendor call", "-",
                    "-");
      } else if (r.floor > 0) {
        std::printf("%-28s %14.1f %14.1f %9.3f %9.1f%%\n", name.c_str(), r.module, r.floor,
                    r.module / r.floor, 100.0 * (r.module - r.floor) / r.floor);
      }
    }
    std::fflush(stdout);
  }

 private:
  struct Row {
    bool fromMedian = false;
    double alone = 0, module = 0, floor = 0;
  };
  std::vector<std::pair<std::string, bool>> rows_;
  std::map<std::string, Row> results_;
};

}  // namespace modacq_bench
