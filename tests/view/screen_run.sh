# Sourced: set_dpi DPI gives the prefix of $wine_run that DPI (LogPixels) for the next Wine
# server; run_on_screen SCREEN DPI MODE LANGUAGE runs view_driver's MODE in the bin folder $bin,
# with the prefix at DPI, on a display of that size of its own (Xvfb), prints what it said and
# returns its status, 1 as well when it did not say it ran at that DPI (" DPI dpi").
set_dpi() {
  local prefix
  prefix=$(sed -n 's/^export WINEPREFIX="\(.*\)"$/\1/p' "$wine_run")
  for key in 'HKCU\Control Panel\Desktop' 'HKCC\Software\Fonts'; do
    "$wine_run" reg add "$key" /v LogPixels /t REG_DWORD /d "$1" /f >/dev/null 2>&1
  done
  # A running Wine server keeps the DPI and the display it started with.
  WINEPREFIX=$prefix wineserver -w 2>/dev/null || true
  return 0
}

run_on_screen() {
  local screen=$1 dpi=$2 mode=$3 language=$4 output status
  set_dpi "$dpi"
  output=$(xvfb-run -a -s "-screen 0 ${screen}x24" \
             "$wine_run" "$bin/view_driver.exe" "$mode" "$language" 2>&1 | tr -d '\r')
  status=${PIPESTATUS[0]}
  printf '%s\n' "$output" | grep -v '^$'
  [ "$status" = 0 ] && grep -q " $dpi dpi" <<<"$output"
}
