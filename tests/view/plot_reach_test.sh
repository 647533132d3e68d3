#!/usr/bin/env bash
# Nine inputs plotted on the screens where the plot is shortest (the French window at 1024 x 600
# at 100 %, and at 150 % on 1366 x 768: the table is wider, the plot goes below it): for each,
# the prefix's DPI is set (LogPixels), a display of that size is started (Xvfb), and view_driver
# checks that every strip is drawn and reached by scrolling the plot. The prefix is put back to
# 96 dpi.
#
# Usage: plot_reach_test.sh WINE_RUN BIN_DIR
set -uo pipefail
wine_run=$1 bin=$2
prefix=$(sed -n 's/^export WINEPREFIX="\(.*\)"$/\1/p' "$wine_run")
set_dpi() {
  for key in 'HKCU\Control Panel\Desktop' 'HKCC\Software\Fonts'; do
    "$wine_run" reg add "$key" /v LogPixels /t REG_DWORD /d "$1" /f >/dev/null 2>&1
  done
  # A running Wine server keeps the DPI and the display it started with.
  WINEPREFIX=$prefix wineserver -w 2>/dev/null
}
trap 'set_dpi 96' EXIT
failed=0
for config in "1024x600 96 fr" "1366x768 144 fr"; do
  read -r screen dpi language <<<"$config"
  WINEPREFIX=$prefix wineserver -w 2>/dev/null
  set_dpi "$dpi"
  output=$(xvfb-run -a -s "-screen 0 ${screen}x24" \
             "$wine_run" "$bin/view_driver.exe" plotReach "$language" 2>&1 | tr -d '\r')
  status=${PIPESTATUS[0]}
  printf '%s\n' "$output" | grep -v '^$'
  if [ "$status" != 0 ] || ! grep -q "at $screen, $dpi dpi" <<<"$output"; then
    echo "plot_reach_test: FAILED at $screen, $dpi dpi"
    failed=1
  fi
done
[ "$failed" = 0 ] && echo "plot_reach_test: all passed"
exit "$failed"
