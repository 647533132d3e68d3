#!/usr/bin/env bash
# Builds the release package of a commit (the last one by default) twice, in two fresh clones under /tmp, one after
# the other (so at two different times), in two time zones and under two umasks, and compares
# what the two give byte for byte: the zip, the symbols zip, and so the binaries and SHA256SUMS.
# Each build configures the win32 preset and makes only the package. Prints the packages'
# SHA-256 and exits non-zero when they differ, or when a shipped byte names the folder it was
# built in or the builder's home.
#
# Usage: tools/check-reproducible.sh [COMMIT]
set -euo pipefail
here=$(cd "$(dirname "$0")/.." && pwd)
commit=$(git -C "$here" rev-parse --verify "${1:-HEAD}^{commit}")
scratch=$(mktemp -d /tmp/modacq-reproducible.XXXXXX)
trap 'rm -rf "$scratch"' EXIT

say() { printf 'check-reproducible: %s\n' "$*"; }

build() {  # build NAME TZ UMASK: the package of $commit, built in $scratch/NAME
  local tree=$scratch/$1
  git clone -q --no-checkout "$here" "$tree"
  git -C "$tree" checkout -q --detach "$commit"
  (
    cd "$tree"
    umask "$3"
    export TZ=$2
    # The Free Pascal cross compiler of this tree: the configure step of the host tests asks for
    # one, the package does not use it.
    cmake --preset win32 -DMODACQ_FPC_DIR="$here/build/fpc-cross" >"$tree.log" 2>&1
    cmake --build --preset win32 --target release_package >>"$tree.log" 2>&1
  ) || { tail -20 "$tree.log"; say "FAILED: the build in $tree"; exit 1; }
  mkdir "$tree.out"
  cp "$tree"/build/win32/release/*.zip "$tree.out/"
}

start=$(date +%s)
say "building $commit in $scratch/first (UTC, umask 022)"
build first UTC 022
say "building $commit in $scratch/second (UTC+14, umask 077)"
build second Pacific/Kiritimati 077
say "both built in $(( $(date +%s) - start )) s"

status=0
for zip in "$scratch"/first.out/*.zip; do
  name=$(basename "$zip")
  other=$scratch/second.out/$name
  if cmp -s "$zip" "$other"; then
    say "same bytes: $(sha256sum "$zip" | cut -c1-64)  $name"
  else
    status=1
    say "FAILED: $name differs between the two builds"
    for side in first second; do
      mkdir -p "$scratch/$side.unpacked/$name"
      (cd "$scratch/$side.unpacked/$name" && cmake -E tar xf "$scratch/$side.out/$name")
    done
    diff -rq "$scratch/first.unpacked/$name" "$scratch/second.unpacked/$name" || true
    zipinfo -l "$zip" >"$scratch/first.list"; zipinfo -l "$other" >"$scratch/second.list"
    diff "$scratch/first.list" "$scratch/second.list" | head -20 || true
  fi
  # No path of the build machine in any shipped byte.
  mkdir -p "$scratch/paths/$name"
  (cd "$scratch/paths/$name" && cmake -E tar xf "$zip")
  for path in "$scratch" "$here" ${HOME:+"$HOME/"}; do
    if found=$(grep -rlaF -- "$path" "$scratch/paths/$name"); then
      status=1
      say "FAILED: $path is written in: $found"
    fi
  done
done
[ "$status" = 0 ] && say "the two builds give the same bytes"
exit "$status"
