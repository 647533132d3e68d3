#!/usr/bin/env bash
# Makes the release package: builds the Windows configuration, then
# build/win32/release/modacq_pasco_usblink-VERSION-win32.zip and its symbols archive beside it.
set -euo pipefail
cd "$(dirname "$0")/.."
bash tools/setup.sh
cmake --preset win32 >/dev/null
cmake --build --preset win32 --target release_package
ls -l build/win32/release/*.zip
# The same commit built anywhere gives these same sums (tools/check-reproducible.sh).
sha256sum build/win32/release/*.zip
