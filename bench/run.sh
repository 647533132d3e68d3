#!/usr/bin/env bash
# Builds the bench preset (native, Release, no sanitizers), runs the benchmarks, then counts the
# instructions of the module paths and of their vendor floors under callgrind, and prints the
# tables that docs/performance.md shows.
#
#   bash bench/run.sh                 all of it
#   BENCH_REPETITIONS=9 bash bench/run.sh
#   BENCH_SKIP_WALL=1 bash bench/run.sh      the instruction counts only
#   BENCH_BUILDS=bench bash bench/run.sh     the counts of one build only (bench32: 32-bit)
set -euo pipefail

root=$(cd "$(dirname "$0")/.." && pwd)
cd "$root"
cmake --preset bench >/dev/null
cmake --build --preset bench
# The module's sources for Linux i386 with the DLL's code generation (x87, non-PIC): the
# instructions of the code a host really runs, which valgrind can count.
cmake --preset bench32 >/dev/null
cmake --build --preset bench32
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
  local program=$1 path=$2 side=$3 count=$4
  valgrind --tool=callgrind --collect-atstart=no --toggle-collect=modacq_count_once \
    --callgrind-out-file="$work/callgrind.out" "$program" "$path" "$side" "$count" \
    >/dev/null 2>"$work/valgrind.log" || { cat "$work/valgrind.log" >&2; exit 1; }
  awk '/^summary:/ { print $2 }' "$work/callgrind.out"
}

# One table per build: module and floor per call, the module's own instructions (module minus
# floor) and the ratio. Paths without a vendor call have no floor run: their floor is the empty
# call that counting itself costs, measured once.
count_table() {
  local program=$1
  local empty
  empty=$(instructions "$program" "numberToText(2/3)" floor 1000)
  printf '| %-22s | %14s | %14s | %10s | %7s |\n' Path Module Floor Own Ratio
  printf '|%s|%s|%s|%s|%s|\n' ------------------------ ---------------: ---------------: \
    ------------: --------:
  # A path's name may hold blanks; its kind is the last word of the line.
  "$program" --list | while read -r line; do
    path=${line% *} kind=${line##* }
    case "$path:$kind" in
      startup-bare:*|calibration*) count=5 ;;
      *:startup) count=200 ;;
      *) count=1000 ;;
    esac
    module=$(instructions "$program" "$path" module "$count")
    case "$path" in
      numberToText*|textToNumber*|titre|detail|entry_titre|entry_detail|calibration*)
        floor=$empty; fcount=1000 ;;
      *) floor=$(instructions "$program" "$path" floor "$count"); fcount=$count ;;
    esac
    awk -v p="$path" -v n="$count" -v fn="$fcount" -v m="$module" -v f="$floor" 'BEGIN {
      mm = m / n; ff = f / fn
      printf "| %-22s | %14.1f | %14.1f | %10.1f | %7.3f |\n", p, mm, ff, mm - ff, mm / ff
    }'
  done
}

for build in ${BENCH_BUILDS:-bench32 bench}; do
  case "$build" in
    bench32) echo "== Instructions (callgrind), per call: the 32-bit x87 build hosts load ==" ;;
    bench) echo "== Instructions (callgrind), per call: the native x86-64 build ==" ;;
  esac
  count_table "$root/build/$build/bin/count_paths"
  echo
done
