#!/usr/bin/env bash
# Builds the release package of a commit (the last one by default) twice, in two fresh clones under /tmp, one after
# the other (so at two different times), and compares what the two give byte for byte: every
# artifact of the release (below), and so the binaries and SHA256SUMS. The second build changes
# all that the build machine could leak: the time zone, the umask, the locale (French, so that
# the compiler and the linker write French), the user and the home folder, the host name, and
# the number of parallel jobs. Each build configures the win32 preset and makes only the
# release's targets. Prints the artifacts' SHA-256 and exits non-zero when they differ, or when
# a shipped byte names the folder it was built in or the builder's home.
#
# Usage: scripts/check-reproducible.sh [COMMIT]
set -euo pipefail
here=$(cd "$(dirname "$0")/.." && pwd)
commit=$(git -C "$here" rev-parse --verify "${1:-HEAD}^{commit}")
scratch=$(mktemp -d /tmp/modacq-reproducible.XXXXXX)
chmod 755 "$scratch"
trap 'rm -rf "$scratch"' EXIT

# What is compared, and the targets that make it.
source "$here/scripts/release-artifacts.sh"
artifacts=("${release_artifacts[@]}")
targets=("${release_targets[@]}")

say() { printf 'check-reproducible: %s\n' "$*"; }

# The second build's other machine, as far as this one can pretend: French, another account
# with its own home, another host name. Changing the account and the host name needs root
# (setpriv, and unshare for a host name of this build alone); without it, the account's
# environment and the host name stay those of this one, and this says so.
french=fr_FR.UTF-8
locale -a 2>/dev/null | grep -qix 'fr_FR\.utf-\?8' ||
  { say "the $french locale is missing: run scripts/setup.sh"; exit 1; }
other_user=nobody other_host=modacq-other-host
if [ "$(id -u)" = 0 ] && id "$other_user" >/dev/null 2>&1 && unshare --uts true 2>/dev/null; then
  as_other=(unshare --uts bash -c 'hostname "$0" && exec setpriv --reuid="$1" --regid="$2" \
    --clear-groups "${@:3}"' "$other_host" "$other_user" "$(id -g "$other_user")")
else
  say "not root: the second build keeps this account and host name, with another HOME and USER"
  as_other=()
fi

build() {  # build NAME JOBS USER [RUNNER...]: the release of $commit, built in $scratch/NAME
  local tree=$scratch/$1 jobs=$2 user=$3
  shift 3
  # Copies, not hard links, so that the other account's tree is its own.
  git clone -q --no-hardlinks --no-checkout "$here" "$tree"
  git -C "$tree" checkout -q --detach "$commit"
  mkdir "$tree.home"
  if [ "${#as_other[@]}" -gt 0 ] && [ "$#" -gt 0 ]; then
    chown -R "$other_user" "$tree" "$tree.home"
    touch "$tree.log" && chown "$other_user" "$tree.log"
  fi
  # The Free Pascal cross compiler of this tree: the configure step of the host tests asks for
  # one, the release does not use it.
  "$@" env HOME="$tree.home" USER="$user" LOGNAME="$user" MODACQ_TREE="$tree" \
    MODACQ_JOBS="$jobs" MODACQ_FPC_DIR="$here/build/fpc-cross" MODACQ_TARGETS="${targets[*]}" \
    bash -c 'cd "$MODACQ_TREE" &&
      cmake --preset win32 -DMODACQ_FPC_DIR="$MODACQ_FPC_DIR" >"$MODACQ_TREE.log" 2>&1 &&
      cmake --build --preset win32 -j "$MODACQ_JOBS" --target $MODACQ_TARGETS \
        >>"$MODACQ_TREE.log" 2>&1' ||
    { tail -20 "$tree.log"; say "FAILED: the build in $tree"; exit 1; }
  mkdir "$tree.out"
  local pattern file
  for pattern in "${artifacts[@]}"; do
    for file in "$tree"/build/win32/release/$pattern; do
      if [ -e "$file" ]; then cp "$file" "$tree.out/"; fi
    done
  done
}

start=$(date +%s)
say "building $commit in $scratch/first (UTC, umask 022, C.UTF-8, $(id -un), $(hostname), 3 jobs)"
(umask 022; export TZ=UTC LC_ALL=C.UTF-8 LANG=C.UTF-8; build first 3 "$(id -un)") || exit 1
say "building $commit in $scratch/second (UTC+14, umask 077, $french," \
  "${as_other:+$other_user, $other_host,} 2 jobs)"
(umask 077; export TZ=Pacific/Kiritimati LC_ALL=$french LANG=$french LANGUAGE=fr
  build second 2 "$other_user" "${as_other[@]}") || exit 1
say "both built in $(( $(date +%s) - start )) s"

status=0
first_names=$(cd "$scratch/first.out" && ls)
second_names=$(cd "$scratch/second.out" && ls)
if [ -z "$first_names" ] || [ "$first_names" != "$second_names" ]; then
  say "FAILED: the builds made different artifacts: [$first_names] and [$second_names]"
  exit 1
fi
for artifact in "$scratch"/first.out/*; do
  name=$(basename "$artifact")
  other=$scratch/second.out/$name
  if cmp -s "$artifact" "$other"; then
    say "same bytes: $(sha256sum "$artifact" | cut -c1-64)  $name"
  else
    status=1
    say "FAILED: $name differs between the two builds"
    case $name in
      *.zip)
        for side in first second; do
          mkdir -p "$scratch/$side.unpacked/$name"
          (cd "$scratch/$side.unpacked/$name" && cmake -E tar xf "$scratch/$side.out/$name")
        done
        diff -rq "$scratch/first.unpacked/$name" "$scratch/second.unpacked/$name" || true
        zipinfo -l "$artifact" >"$scratch/first.list"; zipinfo -l "$other" >"$scratch/second.list"
        diff "$scratch/first.list" "$scratch/second.list" | head -20 || true ;;
      *.msi)  # which of the package's tables and streams differ
        for table in $(msiinfo tables "$artifact"); do
          diff <(msiinfo export "$artifact" "$table" 2>&1) <(msiinfo export "$other" "$table" 2>&1) \
            >"$scratch/table.diff" || { say "  table $table:"; head -10 "$scratch/table.diff"; }
        done
        for stream in $(msiinfo streams "$artifact"); do
          cmp -s <(msiinfo extract "$artifact" "$stream") <(msiinfo extract "$other" "$stream") ||
            say "  stream $stream differs"
        done ;;
      *) cmp "$artifact" "$other" | head -5 || true ;;
    esac
  fi
  # No path of the build machine in any shipped byte: the package's files are compressed in it.
  mkdir -p "$scratch/paths/$name"
  case $name in
    *.zip) (cd "$scratch/paths/$name" && cmake -E tar xf "$artifact") ;;
    *.msi) cp "$artifact" "$scratch/paths/$name/"
      msiextract -C "$scratch/paths/$name/files" "$artifact" >/dev/null ;;
    *) cp "$artifact" "$scratch/paths/$name/" ;;
  esac
  for path in "$scratch" "$here" ${HOME:+"$HOME/"}; do
    if found=$(grep -rlaF -- "$path" "$scratch/paths/$name"); then
      status=1
      say "FAILED: $path is written in: $found"
    fi
  done
done
[ "$status" = 0 ] && say "the two builds give the same bytes"
exit "$status"
