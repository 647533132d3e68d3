#!/usr/bin/env bash
# Builds both configurations and runs every test: the native unit tests (ASan and UBSan), the
# Windows tests of the real DLL under Wine, then a short run of each fuzz target.
set -euo pipefail
cd "$(dirname "$0")/.."
bash tools/setup.sh
for preset in native win32; do
  cmake --preset "$preset" >/dev/null
  cmake --build --preset "$preset"
  ctest --preset "$preset"
done
FUZZ_SEED=1 bash tests/fuzz/run.sh 10
echo "run-tests: all passed; $(bash tools/execution-kind.sh)"
