#!/usr/bin/env bash
# Builds the bench preset (native, Release, no sanitizers), runs the benchmarks, then counts the
# instructions of the module paths and of their vendor floors under callgrind, and prints the
# tables that docs/performance.md shows.
#
#   bash bench/run.sh                 all of it
#   BENCH_REPETITIONS=9 bash bench/run.sh
#   BENCH_SKIP_WALL=1 bash bench/run.sh      the instruction counts only
set -euo pipefail

root=$(cd "$(dirname "$0")/.." && pwd)
cd "$root"
cmake --preset bench >/dev/null
cmake --build --preset bench
bin=$root/build/bench/bin

# Run from an empty folder: no calibration file is read at start-up.
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
cd "$work"

reps=${BENCH_REPETITIONS:-5}
common=(--benchmark_color=false --benchmark_repetitions="$reps"
        --benchmark_report_aggregates_only=true)

if [[ -z ${BENCH_SKIP_WALL:-} ]]; then
  echo "== Wall clock: reads and labels (median of $reps) =="
  "$bin/bench_entries" "${common[@]}"
  echo
  echo "== Wall clock: start-up (median of $reps) =="
  "$bin/bench_startup" "${common[@]}"
  echo
  echo "== Wall clock: calibration file (median of 3) =="
  "$bin/bench_calibration" --benchmark_color=false --benchmark_repetitions=3 \
    --benchmark_report_aggregates_only=true
  echo
fi

if ! command -v valgrind >/dev/null; then
  echo "valgrind is not installed: no instruction counts" >&2
  exit 1
fi

# Instructions of COUNT runs of one side of a path, the program's start and the bench's loading
# left out (only modacq_count_once is collected).
instructions() {
  local path=$1 side=$2 count=$3
  valgrind --tool=callgrind --collect-atstart=no --toggle-collect=modacq_count_once \
    --callgrind-out-file="$work/callgrind.out" "$bin/count_paths" "$path" "$side" "$count" \
    >/dev/null 2>"$work/valgrind.log" || { cat "$work/valgrind.log" >&2; exit 1; }
  awk '/^summary:/ { print $2 }' "$work/callgrind.out"
}

echo "== Instructions (callgrind), per call =="
printf '%-16s %7s %14s %14s %8s %10s\n' path runs module floor ratio "own share"
for row in "ea 1000" "ead 1000" "nea 1000" "nead 1000" "entry_ea 1000" "entry_stdead 1000" \
           "entry_stdeadstr 1000" "entry_cnea 1000" "entry_nead 1000" "startup 200" \
           "startup-bare 5"; do
  read -r path count <<<"$row"
  module=$(instructions "$path" module "$count")
  floor=$(instructions "$path" floor "$count")
  awk -v p="$path" -v n="$count" -v m="$module" -v f="$floor" 'BEGIN {
    printf "%-16s %7d %14.1f %14.1f %8.3f %9.1f%%\n", p, n, m / n, f / n, m / f, 100 * (m - f) / f
  }'
done
