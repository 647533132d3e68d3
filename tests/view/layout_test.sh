#!/usr/bin/env bash
# The window's layout on small and large screens at 100, 150 and 200 %: for each, the prefix's
# DPI is set (LogPixels), a display of that size is started (Xvfb), and view_driver checks from
# the window itself that it fits the screen, that every control lies inside the content and none
# over another, and that every text fits its control. The prefix is put back to 96 dpi.
#
# Usage: layout_test.sh WINE_RUN BIN_DIR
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
# screen dpi language: the school laptop, a small netbook, 1920 x 1080 at 150 %, 200 % on the
# smallest screen it supports, and a large screen.
for config in "1024x600 96 en" "1366x768 96 fr" "1920x1080 144 fr" "2048x1200 192 en" \
              "1280x1024 96 en"; do
  read -r screen dpi language <<<"$config"
  WINEPREFIX=$prefix wineserver -w 2>/dev/null
  set_dpi "$dpi"
  output=$(xvfb-run -a -s "-screen 0 ${screen}x24" \
             "$wine_run" "$bin/view_driver.exe" layout "$language" 2>&1 | tr -d '\r')
  status=${PIPESTATUS[0]}
  printf '%s\n' "$output" | grep -v '^$'
  if [ "$status" != 0 ] || ! grep -q "at $dpi dpi" <<<"$output"; then
    echo "layout_test: FAILED at $screen, $dpi dpi"
    failed=1
  fi
done
[ "$failed" = 0 ] && echo "layout_test: all passed"
exit "$failed"
