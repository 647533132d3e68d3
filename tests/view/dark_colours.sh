# Sourced: dark_colours WINE_RUN sets a dark high-contrast theme's system colours in the prefix
# (HKCU\Control Panel\Colors, Windows' high-contrast black) and restarts the Wine server so that
# the next program reads them; restore_colours puts back the values it found.
dark_theme=(
  "Window=0 0 0" "WindowText=255 255 255" "ButtonFace=0 0 0" "ButtonText=255 255 255"
  "GrayText=63 242 63" "Hilight=26 235 255" "HilightText=0 0 0" "Background=0 0 0"
  "Menu=0 0 0" "MenuText=255 255 255" "InfoWindow=0 0 0" "InfoText=255 255 255"
  "ButtonHilight=255 255 255" "ButtonLight=255 255 255" "ButtonShadow=255 255 255"
  "ButtonDkShadow=255 255 255" "WindowFrame=255 255 255" "Scrollbar=0 0 0"
)
colours_key='HKCU\Control Panel\Colors'
colours_wine_run=
colours_saved=()

colours_prefix() { sed -n 's/^export WINEPREFIX="\(.*\)"$/\1/p' "$colours_wine_run"; }

set_colour() {  # set_colour NAME VALUE
  "$colours_wine_run" reg add "$colours_key" /v "$1" /t REG_SZ /d "$2" /f >/dev/null 2>&1
}

dark_colours() {
  colours_wine_run=$1
  WINEPREFIX=$(colours_prefix) wineserver -w 2>/dev/null || true
  colours_saved=()
  local entry name old
  for entry in "${dark_theme[@]}"; do
    name=${entry%%=*}
    old=$("$colours_wine_run" reg query "$colours_key" /v "$name" 2>/dev/null | tr -d '\r' |
            sed -n "s/^ *$name *REG_SZ *//p" || true)
    [ -n "$old" ] && colours_saved+=("$name=$old")
    set_colour "$name" "${entry#*=}"
  done
  # A running Wine server keeps the colours it started with.
  WINEPREFIX=$(colours_prefix) wineserver -w 2>/dev/null || true
}

restore_colours() {
  [ -n "$colours_wine_run" ] || return 0
  WINEPREFIX=$(colours_prefix) wineserver -w 2>/dev/null || true
  local entry
  for entry in "${colours_saved[@]}"; do set_colour "${entry%%=*}" "${entry#*=}"; done
  WINEPREFIX=$(colours_prefix) wineserver -w 2>/dev/null || true
  colours_wine_run=
}
