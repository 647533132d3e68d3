#!/usr/bin/env bash
# The window in a high-contrast theme, in both languages: the prefix given a dark theme's system
# colours (Wine cannot turn high contrast itself on), view_driver's contrast checks run with the
# window's --high-contrast, and the prefix's colours put back.
#
# Usage: contrast_test.sh WINE_RUN BIN_DIR
set -uo pipefail
wine_run=$1 bin=$2
source "$(dirname "$0")/dark_colours.sh"
trap restore_colours EXIT
dark_colours "$wine_run"
failed=0
for language in en fr; do
  output=$("$wine_run" "$bin/view_driver.exe" contrast "$language" 2>&1 | tr -d '\r')
  status=${PIPESTATUS[0]}
  printf '%s\n' "$output" | grep -v '^$'
  if [ "$status" != 0 ]; then
    echo "contrast_test: FAILED: view_driver contrast $language"
    failed=1
  fi
done
[ "$failed" = 0 ] && echo "contrast_test: all passed"
exit "$failed"
