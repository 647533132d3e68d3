#!/usr/bin/env bash
# Builds the fuzz preset and runs each fuzz target for the given number of seconds (default 10)
# on a copy of its seed corpus. Exits non-zero when any target finds a fault; the input that
# caused it is left in the work folder printed at the end.
#
#   bash tests/fuzz/run.sh          # a short run of every target
#   bash tests/fuzz/run.sh 3600     # a long run: one hour per target
#   FUZZ_TARGETS="calibration" bash tests/fuzz/run.sh 600
#   FUZZ_SEED=1 bash tests/fuzz/run.sh    # the same random choices each run (0: a new seed)
set -euo pipefail

seconds="${1:-10}"
if ! [[ "$seconds" =~ ^[0-9]+$ ]] || (( seconds < 1 )); then
  echo "usage: $0 [seconds per target]" >&2
  exit 2
fi

root="$(cd "$(dirname "${BASH_SOURCE[0]}")/../.." && pwd)"
cd "$root"
if ! grep -q 'add_subdirectory(tests/fuzz)' CMakeLists.txt; then
  echo "the top-level CMakeLists.txt does not add tests/fuzz (under if(MODACQ_FUZZ))" >&2
  exit 2
fi
cmake --preset fuzz >/dev/null
cmake --build --preset fuzz

bin="$root/build/fuzz/bin"
targets="${FUZZ_TARGETS:-parse_decimal calibration calibration_line number_to_text text_entries calibration_plan}"
work="$(mktemp -d "${TMPDIR:-/tmp}/modacq-fuzz.XXXXXX")"

# Inputs above these sizes only slow the search down: the calibration file is a short text,
# the others a number or two.
max_len() {
  case "$1" in
    calibration) echo 4096 ;;
    number_to_text) echo 9 ;;
    *) echo 512 ;;
  esac
}

failed=()
for target in $targets; do
  corpus="$work/$target/corpus"
  artifacts="$work/$target/artifacts"
  mkdir -p "$corpus" "$artifacts"
  cp "$root/tests/fuzz/corpus/$target/"* "$corpus/"
  echo "=== $target: ${seconds}s"
  started=$SECONDS
  # Run from the work folder, so that no file of the checkout (such as a calibration file in
  # the current directory) is read by the module.
  if (cd "$work/$target" && "$bin/fuzz_$target" -max_total_time="$seconds" -seed="${FUZZ_SEED:-0}" \
        -max_len="$(max_len "$target")" -timeout=10 -rss_limit_mb=4096 \
        -artifact_prefix="$artifacts/" -print_final_stats=1 "$corpus" \
        >"$work/$target/log" 2>&1); then
    runs="$(grep -o 'stat::number_of_executed_units: *[0-9]*' "$work/$target/log" |
      grep -o '[0-9]*$' || true)"
    echo "    ok after $((SECONDS - started))s: $(ls "$corpus" | wc -l) inputs in the corpus," \
      "${runs:-?} runs"
  else
    echo "    FAULT after $((SECONDS - started))s; log: $work/$target/log"
    grep -A5 -m1 -E 'property broken|ERROR: |runtime error' "$work/$target/log" ||
      tail -20 "$work/$target/log"
    ls "$artifacts"/* 2>/dev/null | sed 's/^/    input: /' || true
    failed+=("$target")
  fi
done

if (( ${#failed[@]} )); then
  echo "faults in: ${failed[*]} (work folder $work)"
  exit 1
fi
rm -rf "$work"
echo "all targets ran ${seconds}s without a fault"
