#!/usr/bin/env bash
# A long run of the window: modacq-view on the stand-in's built-in bench without its sleep (each
# read answers at once) reads ROUNDS rounds after the first, then writes the refresh figures,
# its private memory and handle count at the first round, at each tenth of the run and at the
# end, beside the plot's samples (five minutes of readings, kept by design).
#
# Usage: bench/view_long_run.sh [ROUNDS]   (build/win32 must be built; default 100000 rounds)
set -euo pipefail
here=$(cd "$(dirname "$0")/.." && pwd)
rounds=${1:-100000}
out=$(mktemp -d)
trap 'rm -rf "$out"' EXIT
# The built-in bench as the stand-in holds it, its sleep switched off.
sed -n '/R"({/,/})"/p' "$here/vendor_stand_in/default_scenario.cpp" |
  sed -e '1s/.*R"(//' -e '$s/)".*//' -e 's/"sleep": true/"sleep": false/' >"$out/bench.json"
grep -q '"sleep": false' "$out/bench.json" || { echo "no sleep field in the built-in bench" >&2; exit 1; }
cd "$here/build/win32/bin"
PASCO_SIM_SCENARIO="Z:${out//\//\\}\\bench.json" \
  xvfb-run -a -s "-screen 0 1280x1024x24" ../wine-run.sh modacq-view.exe --lang en \
  --benchmark "$rounds" "Z:${out//\//\\}\\long_run.txt" >/dev/null 2>&1
cat "$out/long_run.txt"
