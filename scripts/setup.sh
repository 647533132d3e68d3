#!/usr/bin/env bash
# Prepares this machine for both builds: the native toolchain and test libraries, the i686
# mingw-w64 cross compiler, and Wine running 32-bit Windows programs (under qemu-user where the
# kernel cannot execute 32-bit x86 code). Idempotent: quiet when everything is already there.
#
# Usage: scripts/setup.sh [WINEPREFIX]   (default: build/wineprefix in the source tree)
set -euo pipefail

here=$(cd "$(dirname "$0")/.." && pwd)
prefix=${1:-$here/build/wineprefix}

say() { printf 'setup: %s\n' "$*" >&2; }
fail() { say "FAILED: $*"; exit 1; }

as_root() {
  if [ "$(id -u)" = 0 ]; then "$@"; else sudo "$@"; fi
}

apt_updated=0
apt_update() {
  if [ "$apt_updated" = 0 ]; then
    say "refreshing the package lists"
    as_root apt-get update -qq >/dev/null || fail "apt-get update did not succeed"
    apt_updated=1
  fi
}

missing_packages() {
  local p
  for p in "$@"; do
    dpkg-query -W -f='${Status}\n' "$p" 2>/dev/null | grep -q '^install ok installed$' || echo "$p"
  done
}

install_packages() {
  local need
  need=$(missing_packages "$@")
  [ -z "$need" ] && return 0
  apt_update
  say "installing:" $need
  # shellcheck disable=SC2086
  DEBIAN_FRONTEND=noninteractive as_root apt-get install -y -qq --no-install-recommends $need \
    >/dev/null || fail "could not install: $need"
}

# --- 1. Native build and test tools -----------------------------------------------------------
install_packages cmake ninja-build python3 g++ g++-multilib clang libclang-rt-14-dev libgtest-dev googletest \
  libbenchmark-dev nlohmann-json3-dev valgrind

# A French locale, in which scripts/check-reproducible.sh builds once: the tools then speak French.
install_packages locales
if ! locale -a 2>/dev/null | grep -qix 'fr_FR\.utf-\?8'; then
  say "generating the fr_FR.UTF-8 locale"
  as_root sed -i 's/^# *\(fr_FR\.UTF-8 UTF-8\)/\1/' /etc/locale.gen
  grep -q '^fr_FR\.UTF-8 UTF-8' /etc/locale.gen ||
    echo 'fr_FR.UTF-8 UTF-8' | as_root tee -a /etc/locale.gen >/dev/null
  as_root locale-gen >/dev/null || fail "could not generate the fr_FR.UTF-8 locale"
fi

# --- 2. The 32-bit architecture, the cross compiler and Wine ------------------------------------
if ! dpkg --print-foreign-architectures | grep -qx i386; then
  say "adding the i386 architecture"
  as_root dpkg --add-architecture i386
  apt_updated=0
fi
install_packages g++-mingw-w64-i686 binutils-mingw-w64-i686 wine wine32:i386 wine64 \
  libgcc-s1:i386
# The window's tests and screenshots: a display without a screen, its window list, PNG pictures.
install_packages xvfb xauth x11-utils imagemagick
# The release package's checks: the PE readers of antivirus and IT tools (pescan, readpe).
install_packages pev
# The Windows Installer package: wixl builds it, msibuild sets what wixl cannot, faketime stops
# the clock both write into the package.
install_packages wixl msitools faketime

# --- 3. qemu-user, for running 32-bit code on kernels that refuse it ---------------------------
tiny_elf=$(mktemp)
trap 'rm -f "$tiny_elf"' EXIT
# A 93-byte static i386 ELF executable that calls exit(0).
printf '\x7fELF\x01\x01\x01\x00\x00\x00\x00\x00\x00\x00\x00\x00\x02\x00\x03\x00\x01\x00\x00\x00\x54\x80\x04\x08\x34\x00\x00\x00\x00\x00\x00\x00\x00\x00\x00\x00\x34\x00\x20\x00\x01\x00\x00\x00\x00\x00\x00\x00\x01\x00\x00\x00\x00\x00\x00\x00\x00\x80\x04\x08\x00\x80\x04\x08\x5d\x00\x00\x00\x5d\x00\x00\x00\x05\x00\x00\x00\x00\x10\x00\x00\xb8\x01\x00\x00\x00\x31\xdb\xcd\x80' >"$tiny_elf"
chmod +x "$tiny_elf"

runs_32bit() { "$tiny_elf" 2>/dev/null; }

if ! runs_32bit; then
  backports=/etc/apt/sources.list.d/modacq-bookworm-backports.sources
  if [ ! -f "$backports" ]; then
    # Derive the backports entry from the machine's own Debian entry, so no archive address
    # is written anywhere but where the machine already keeps it.
    uris=$(awk '/^URIs:/ {u=$2} /^Suites:/ && $0 ~ /(^| )bookworm( |$)/ {print u; exit}' \
      /etc/apt/sources.list.d/debian.sources 2>/dev/null || true)
    if [ -z "$uris" ] && [ -f /etc/apt/sources.list ]; then
      uris=$(awk '$1=="deb" && $3=="bookworm" {print $2; exit}' /etc/apt/sources.list)
    fi
    if [ -n "$uris" ]; then
      say "adding the bookworm-backports suite"
      printf 'Types: deb\nURIs: %s\nSuites: bookworm-backports\nComponents: main\nSigned-By: /usr/share/keyrings/debian-archive-keyring.gpg\n' \
        "$uris" | as_root tee "$backports" >/dev/null
      apt_updated=0
    fi
  fi
  qemu_version=$(dpkg-query -W -f='${Version}' qemu-user-static 2>/dev/null || true)
  case "$qemu_version" in
    ""|1:7.*)
      apt_update
      if ! DEBIAN_FRONTEND=noninteractive as_root apt-get install -y -qq --no-install-recommends \
           -t bookworm-backports qemu-user-static >/dev/null 2>&1; then
        say "WARNING: qemu-user-static from bookworm-backports could not be had;"
        say "WARNING: using bookworm's own, with which every Wine start takes about a minute"
        install_packages qemu-user-static
      fi
      ;;
  esac
  qemu=/usr/bin/qemu-i386-static
  [ -x "$qemu" ] || fail "qemu-i386-static is missing after installation"
  if [ ! -e /proc/sys/fs/binfmt_misc/register ]; then
    as_root mount -t binfmt_misc binfmt_misc /proc/sys/fs/binfmt_misc \
      || fail "cannot mount binfmt_misc"
  fi
  entry=/proc/sys/fs/binfmt_misc/qemu-i386
  if [ -e "$entry" ] && ! grep -q "interpreter $qemu" "$entry"; then
    echo -1 | as_root tee "$entry" >/dev/null
  fi
  if [ ! -e "$entry" ]; then
    say "registering i386 executables with $qemu"
    printf '%s' ':qemu-i386:M::\x7fELF\x01\x01\x01\x00\x00\x00\x00\x00\x00\x00\x00\x00\x02\x00\x03\x00:\xff\xff\xff\xff\xff\xfe\xfe\x00\xff\xff\xff\xff\xff\xff\xff\xff\xfe\xff\xff\xff:'"$qemu"':F' \
      | as_root tee /proc/sys/fs/binfmt_misc/register >/dev/null \
      || fail "cannot register qemu-i386 in binfmt_misc"
  fi
  grep -q '^enabled' "$entry" || echo 1 | as_root tee "$entry" >/dev/null
  runs_32bit || fail "32-bit executables still do not run after registering qemu-i386"
fi

# --- 4. A 32-bit Wine prefix --------------------------------------------------------------------
export WINEARCH=win32 WINEPREFIX="$prefix" WINEDEBUG=-all WINEDLLOVERRIDES="mscoree=d;mshtml=d"
if [ ! -f "$prefix/system.reg" ] || [ ! -d "$prefix/drive_c/windows/system32" ]; then
  say "creating the 32-bit Wine prefix in $prefix"
  rm -rf "$prefix"
  mkdir -p "$(dirname "$prefix")"
  wineboot --init >/dev/null 2>&1 || fail "wineboot --init did not succeed"
  wineserver -w 2>/dev/null || true
  [ -f "$prefix/system.reg" ] || fail "the Wine prefix was not created in $prefix"
fi

# --- 5. A Free Pascal cross compiler for i386-win32 (the Pascal host tests) -------------------
# Debian ships Free Pascal for the host only; the cross compiler and its Windows run-time
# library are built once from Debian's sources into build/fpc-cross and reused.
install_packages fp-compiler-3.2.2 fp-utils-3.2.2 fpc-source-3.2.2 make
bash "$here/scripts/setup-fpc-cross.sh" "$here/build/fpc-cross"

say "$(bash "$here/scripts/execution-kind.sh")"
exit 0
