#!/usr/bin/env bash
# Pictures of the window, modacq-view, on the stand-in's bench: at rest (its six inputs
# plotted), with three inputs of ranges orders of magnitude apart plotted (the pH calibrated),
# and during a calibration, in English and in French, each inside a Wine desktop (for the
# frame) on a display of its own (Xvfb); then the same at 150 % (144 dpi, the desktop half as
# large again), named view-WHAT-LANG-150.png; then at rest in a high-contrast theme (the
# prefix's colours made dark for it, the window's --high-contrast, and a failure said),
# view-contrast-LANG.png. The end-to-end test runs the same core (--check) at 100 % and looks
# at the pictures.
#
# Usage: scripts/screenshots.sh [OUT_DIR]     build/win32 must be built; default docs/images
#        [SHOT_DESKTOP=WxH SHOT_SUFFIX=S SHOT_POSES="WHAT..."] scripts/screenshots.sh --check
#          OUT_DIR WINE_RUN BIN_DIR         the core, inside a display
set -euo pipefail

desktop=${SHOT_DESKTOP:-1180x860}
suffix=${SHOT_SUFFIX:-}
poses=${SHOT_POSES:-bench plot calibration}
if [ "${1:-}" != "--check" ]; then
  here=$(cd "$(dirname "$0")/.." && pwd)
  out=$(realpath -m "${1:-$here/docs/images}")
  mkdir -p "$out"
  wine_run=$here/build/win32/wine-run.sh
  prefix=$(sed -n 's/^export WINEPREFIX="\(.*\)"$/\1/p' "$wine_run")
  source "$here/tests/view/screen_run.sh"  # set_dpi: the prefix's DPI, for the next Wine server
  xvfb-run -a -s "-screen 0 1280x1024x24" bash "$0" --check "$out" "$wine_run" \
    "$here/build/win32/bin"
  WINEPREFIX=$prefix wineserver -w 2>/dev/null || true
  trap 'set_dpi 96' EXIT
  set_dpi 144
  SHOT_DESKTOP=1770x1290 SHOT_SUFFIX=-150 xvfb-run -a -s "-screen 0 1920x1400x24" \
    bash "$0" --check "$out" "$wine_run" "$here/build/win32/bin"
  set_dpi 96
  source "$here/tests/view/dark_colours.sh"
  trap 'restore_colours; set_dpi 96' EXIT
  dark_colours "$wine_run"
  SHOT_POSES=contrast xvfb-run -a -s "-screen 0 1280x1024x24" \
    bash "$0" --check "$out" "$wine_run" "$here/build/win32/bin"
  exit 0
fi
out=$2 wine_run=$3 bin=$(realpath "$4")

windows_path() { printf 'Z:%s' "${1//\//\\}"; }

markers=$(mktemp -d)
trap 'rm -rf "$markers"' EXIT
for language in en fr; do
  for what in $poses; do
    ready=$markers/$what-$language.ready done=$markers/$what-$language.done
    name=modacq-$what-$language
    "$wine_run" explorer "/desktop=$name,$desktop" "$(windows_path "$bin/view_driver.exe")" \
      pose "$what" "$language" "$(windows_path "$ready")" "$(windows_path "$done")" \
      >/dev/null 2>&1 &
    driver=$!
    for _ in $(seq 1 240); do
      [ -e "$ready" ] && break
      sleep 0.5
    done
    if [ ! -e "$ready" ]; then
      echo "screenshots: the window did not reach its pose ($what, $language)" >&2
      touch "$done"
      wait "$driver" || true
      exit 1
    fi
    # The Wine desktop's own X window, whose title is the desktop's name.
    window=$(xwininfo -root -children | awk -v name="\"$name\"" 'index($0, name) {print $1; exit}')
    picture=$out/view-$what-$language$suffix.png
    if [ -n "$window" ]; then
      import -window "$window" "$picture"
    else
      import -window root -crop "$desktop+0+0" "$picture"
    fi
    touch "$done"
    wait "$driver" || true
    echo "screenshots: $picture"
  done
done
