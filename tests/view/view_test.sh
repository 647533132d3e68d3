#!/usr/bin/env bash
# The window end to end, run inside a display of its own (xvfb-run, from CTest): the checks of
# view_driver in both languages, then the screenshots' core, whose pictures must show a plot.
#
# Usage: view_test.sh WINE_RUN BIN_DIR SCREENSHOTS_SCRIPT
set -uo pipefail
wine_run=$1 bin=$2 screenshots=$3
failed=0
# A Wine server left by an earlier test keeps that test's desktop, made without this display:
# wait until it has ended, so that the window's own start makes the desktop here.
prefix=$(sed -n 's/^export WINEPREFIX="\(.*\)"$/\1/p' "$wine_run")
[ -n "$prefix" ] && WINEPREFIX=$prefix wineserver -w 2>/dev/null
run() {  # run CHECK...: one view_driver run, its output shown
  local output
  output=$("$wine_run" "$bin/view_driver.exe" "$@" 2>&1 | tr -d '\r')
  local status=${PIPESTATUS[0]}
  printf '%s\n' "$output" | grep -v '^$'
  if [ "$status" != 0 ]; then
    echo "view_test: FAILED: view_driver $*"
    failed=1
  fi
}
for language in en fr; do
  run bench "$language"
done
run copy en
run copy fr
run calibrate en
run calibrate fr
run sensorgone en
run sensorgone fr
run hang en
run hang fr
run names en
run names fr
run keyboard en
run keyboard fr
run screenReader en
run screenReader fr
run missing en
run missing fr
run heldOpen en
run heldOpen fr
run scenario fr noInterface
run scenario en noSensor
run unplug en
run dpi fr
run dpi en

shots=$(mktemp -d)
trap 'rm -rf "$shots"' EXIT
if bash "$screenshots" --check "$shots" "$wine_run" "$bin"; then
  for picture in "$shots"/*.png; do
    colours=$(identify -format '%k' "$picture")
    echo "view_test: $(basename "$picture"): $colours colours"
    if [ "$colours" -lt 16 ]; then
      echo "view_test: FAILED: $(basename "$picture") shows $colours colours only"
      failed=1
    fi
  done
else
  echo "view_test: FAILED: the screenshots could not be made"
  failed=1
fi
[ "$failed" = 0 ] && echo "view_test: all passed"
exit "$failed"
