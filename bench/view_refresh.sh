#!/usr/bin/env bash
# What the window costs: modacq-view on the stand-in's bench (which sleeps its 60 ms per read
# for real) reads ROUNDS rounds after the first, then writes what the rounds took against the
# reads' own time (each read one 60 ms acquisition) and its processor time over that span.
#
# Usage: bench/view_refresh.sh [ROUNDS]   (build/win32 must be built; default 20 rounds)
set -euo pipefail
here=$(cd "$(dirname "$0")/.." && pwd)
rounds=${1:-20}
out=$(mktemp -d)
trap 'rm -rf "$out"' EXIT
cd "$here/build/win32/bin"
xvfb-run -a -s "-screen 0 1280x1024x24" ../wine-run.sh modacq-view.exe --lang en \
  --benchmark "$rounds" "Z:${out//\//\\}\\refresh.txt" >/dev/null 2>&1
cat "$out/refresh.txt"
