#!/usr/bin/env bash
# The administrator's write under Wine, inside a display of its own (xvfb-run, from CTest): the
# program run as administrator started directly (a Unix symbolic link in the folder's path,
# which Wine shows as a reparse point, stands for a junction), then the window asking it itself
# from a copy installed under the prefix's Program Files. Under Wine "runas" only starts the
# program: there is no consent prompt and no other account, so this script makes the folder one
# this account may not write in (chattr +i) when view_driver asks, and lets it write again
# before the program run as administrator does.
#
# Usage: elevation_test.sh WINE_RUN BIN_DIR
set -uo pipefail
wine_run=$1 bin=$2
prefix=$(sed -n 's/^export WINEPREFIX="\(.*\)"$/\1/p' "$wine_run")
[ -n "$prefix" ] && WINEPREFIX=$prefix wineserver -w 2>/dev/null
work=$(mktemp -d /tmp/modacq_elevation.XXXXXX)
installed="$prefix/drive_c/Program Files/modacq-elevation-test"
cleanup() {
  chattr -i "$work/locked" 2>/dev/null
  rm -rf "$work" "$installed"
}
trap cleanup EXIT
mkdir -p "$work/real" "$work/locked" "$work/asks" "$installed"
ln -s "$work/real" "$work/link"
cp "$bin/modacq-view.exe" "$bin/modacq_pasco_usblink.dll" "$bin/pasco_api.dll" "$installed/"
if ! chattr +i "$work/locked" 2>/dev/null; then
  echo "elevation_test: chattr +i cannot make a folder this account may not write in: skipped"
  exit 77
fi
chattr -i "$work/locked"
windows() { local path=${1//\//\\}; printf 'Z:%s' "$path"; }
failed=0

output=$("$wine_run" "$bin/view_driver.exe" elevated fr "$(windows "$work/link")" \
  "$(windows "$work/real")" 2>&1 | tr -d '\r')
status=${PIPESTATUS[0]}
printf '%s\n' "$output" | grep -v '^$'
[ "$status" = 0 ] || { echo "elevation_test: FAILED: view_driver elevated"; failed=1; }

"$wine_run" "$bin/view_driver.exe" elevate en \
  'C:\Program Files\modacq-elevation-test\modacq-view.exe' "$(windows "$work/locked")" \
  "$(windows "$work/asks")" >"$work/elevate.txt" 2>&1 &
driver=$!
while kill -0 "$driver" 2>/dev/null; do
  for ask in "$work/asks"/*.ask; do
    [ -e "$ask" ] || continue
    name=$(basename "$ask" .ask)
    case $name in
      lock*) chattr +i "$work/locked" ;;
      unlock*) chattr -i "$work/locked" ;;
    esac
    rm -f "$ask"
    : >"$work/asks/$name.done"
  done
  sleep 0.2
done
wait "$driver"
status=$?
tr -d '\r' <"$work/elevate.txt" | grep -v '^$'
[ "$status" = 0 ] || { echo "elevation_test: FAILED: view_driver elevate"; failed=1; }
[ "$failed" = 0 ] && echo "elevation_test: all passed"
exit "$failed"
