#!/usr/bin/env bash
# Builds both configurations and runs every test: the native unit tests (ASan and UBSan), the
# Windows tests of the real DLL under Wine, the release package's reproducibility, then a short
# run of each fuzz target.
set -euo pipefail
cd "$(dirname "$0")/.."
bash scripts/setup.sh
for preset in native win32; do
  cmake --preset "$preset" >/dev/null
  cmake --build --preset "$preset"
  ctest --preset "$preset"
done
# The release package built twice from the last commit, elsewhere and at another time: the same bytes.
bash scripts/check-reproducible.sh
FUZZ_SEED=1 bash tests/fuzz/run.sh 10
echo "run-tests: all passed; $(bash scripts/execution-kind.sh)"
