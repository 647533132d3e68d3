#!/usr/bin/env bash
# Builds the Windows module, the stand-in and the probe, and runs the probe under Wine on the
# stand-in's default bench: what a host program would see.
set -euo pipefail
cd "$(dirname "$0")/.."
bash scripts/setup.sh
cmake --preset win32 >/dev/null
cmake --build --preset win32 --target modacq-probe
cd build/win32/bin
# Through a pipe: run from a terminal, Wine gives the probe a console of its own, and the probe
# would then wait for Enter as after a double-click.
../wine-run.sh modacq-probe.exe | cat
