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
source "$(dirname "$0")/screen_run.sh"
trap 'set_dpi 96' EXIT
failed=0
for config in "1024x600 96 fr" "1366x768 144 fr"; do
  read -r screen dpi language <<<"$config"
  if ! run_on_screen "$screen" "$dpi" plotReach "$language"; then
    echo "plot_reach_test: FAILED at $screen, $dpi dpi"
    failed=1
  fi
done
[ "$failed" = 0 ] && echo "plot_reach_test: all passed"
exit "$failed"
