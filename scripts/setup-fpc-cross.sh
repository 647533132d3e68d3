#!/usr/bin/env bash
# Builds a Free Pascal cross compiler for i386-win32, and its run-time library, from Debian's
# Free Pascal 3.2.2 sources, once: a later run finds it complete and does nothing.
#
# Usage: scripts/setup-fpc-cross.sh DIR   (DIR/bin/ppcross386, DIR/units/i386-win32/rtl/*.ppu)
set -euo pipefail

dest=${1:?usage: setup-fpc-cross.sh DIR}
version=3.2.2
sources=/usr/share/fpcsrc/$version
messages=$(dpkg -L fp-compiler-$version 2>/dev/null | grep '/msg$' | head -n 1 || true)
stamp=$dest/complete

say() { printf 'setup: %s\n' "$*" >&2; }
fail() { say "FAILED: $*"; exit 1; }

[ -f "$stamp" ] && [ -x "$dest/bin/ppcross386" ] && exit 0

bootstrap=$(command -v fpc || command -v "x86_64-linux-gnu-fpc-$version" || true)
fpcmake=$(command -v fpcmake || command -v "fpcmake-$version" || true)
[ -n "$bootstrap" ] || fail "the Free Pascal compiler (fpc) is missing"
[ -n "$fpcmake" ] || fail "fpcmake is missing"
command -v make >/dev/null || fail "make is missing"
[ -d "$sources/rtl" ] && [ -d "$sources/compiler" ] || fail "no Free Pascal sources in $sources"
[ -n "$messages" ] && [ -d "$messages" ] || fail "no Free Pascal message files in $messages"

say "building the Free Pascal cross compiler for i386-win32 in $dest"
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
cp -r "$sources/compiler" "$sources/rtl" "$work/"
chmod -R u+w "$work"

# What Debian's source package leaves out of the upstream tree: the compiler's messages, the
# i386 list of the system unit's include files, and the Makefiles generated from Makefile.fpc.
mkdir -p "$work/compiler/msg"
cp "$messages"/*.msg "$work/compiler/msg/"
cat >"$work/rtl/i386/makefile.cpu" <<'LIST'
# The i386 include files of the system unit, its dependencies in the RTL Makefiles.
CPUNAMES=i386 int64p math set setjump setjumph strings stringss fastmove
CPUINCNAMES=$(addsuffix .inc,$(CPUNAMES))
LIST

# The FPC Makefiles read these from the environment.
unset FPC FPCDIR OPT PP OS_TARGET CPU_TARGET OS_SOURCE CPU_SOURCE CROSSOPT
log=$work/build.log
(
  cd "$work/rtl" && "$fpcmake" -Tall -r -w
  cd "$work/compiler" && "$fpcmake" -Tall -r -w
  make -C "$work/compiler" compiler PPC_TARGET=i386 EXENAME=ppcross386 FPC="$bootstrap" \
    -j"$(nproc)"
  make -C "$work/rtl" all CPU_TARGET=i386 OS_TARGET=win32 FPC="$work/compiler/ppcross386"
) >"$log" 2>&1 || { tail -40 "$log" >&2; fail "the Free Pascal cross build did not succeed"; }

rm -rf "$dest"
mkdir -p "$dest/bin" "$dest/units/i386-win32/rtl"
cp "$work/compiler/ppcross386" "$dest/bin/"
cp "$work"/rtl/units/i386-win32/*.ppu "$work"/rtl/units/i386-win32/*.o "$dest/units/i386-win32/rtl/"
cp "$work"/rtl/units/i386-win32/*.a "$dest/units/i386-win32/rtl/" 2>/dev/null || true
touch "$stamp"
