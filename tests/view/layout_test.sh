#!/usr/bin/env bash
# The window's layout on small and large screens at 100, 150 and 200 %, and with the largest text
# size Windows offers (225 %): for each, the prefix's DPI is set (LogPixels) and its message font
# (WindowMetrics MessageFont, which Wine keeps at 96 dpi and scales to the DPI), a display of that
# size is started (Xvfb), and view_driver checks from the window itself that it fits the screen,
# that every control lies inside the content it scrolls through, down and across, and none over
# another, and that every text fits its control. The prefix's DPI and font are put back.
#
# Usage: layout_test.sh WINE_RUN BIN_DIR
set -uo pipefail
wine_run=$1 bin=$2
source "$(dirname "$0")/screen_run.sh"
metrics='HKCU\Control Panel\Desktop\WindowMetrics'
message_font=$("$wine_run" reg query "$metrics" /v MessageFont 2>/dev/null | tr -d '\r' |
               awk '$1 == "MessageFont" {print $3}')
# The message font as the prefix has it, its height (lfHeight, the first four bytes) made -$1
# pixels at 96 dpi; the next Wine server reads it.
set_font_height() {
  [ -n "$message_font" ] || return 0
  local height
  height=$(printf '%08X' $(( (1 << 32) - $1 )))
  local little=${height:6:2}${height:4:2}${height:2:2}${height:0:2}
  "$wine_run" reg add "$metrics" /v MessageFont /t REG_BINARY /d "$little${message_font:8}" /f \
    >/dev/null 2>&1
}
put_back() {
  [ -n "$message_font" ] &&
    "$wine_run" reg add "$metrics" /v MessageFont /t REG_BINARY /d "$message_font" /f >/dev/null 2>&1
  set_dpi 96
}
trap put_back EXIT
failed=0
# screen dpi language [font]: the school laptop, a small netbook, 1920 x 1080 at 150 %, 200 % on
# the smallest screen it supports, a large screen, the laptop at 200 %, and the laptop with text
# at 225 % (the font's height at 96 dpi: 11, as a new prefix has it, times 2.25).
for config in "1024x600 96 en" "1366x768 96 fr" "1920x1080 144 fr" "2048x1200 192 en" \
              "1280x1024 96 en" "1366x768 192 fr" "1366x768 96 fr 25" "1366x768 96 en 25"; do
  read -r screen dpi language font <<<"$config"
  if [ -n "$font" ]; then set_font_height "$font"; else put_back; fi
  if ! run_on_screen "$screen" "$dpi" layout "$language"; then
    echo "layout_test: FAILED at $screen, $dpi dpi${font:+, text $font pixels high}"
    failed=1
  fi
done
[ "$failed" = 0 ] && echo "layout_test: all passed"
exit "$failed"
