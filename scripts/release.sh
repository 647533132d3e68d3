#!/usr/bin/env bash
# Makes the release of a commit: builds it in a clean clone, so that what ships is that commit
# and nothing else, and puts the release's files (scripts/release-artifacts.sh) in
# build/win32/release of this tree. Without COMMIT, the commit checked out here, and only when
# the tree holds no change: a change not committed would not be in the release.
#
# Usage: scripts/release.sh [COMMIT]
set -euo pipefail
cd "$(dirname "$0")/.."
here=$(pwd)
source scripts/release-artifacts.sh
say() { printf 'release: %s\n' "$*"; }

if [ $# = 0 ]; then
  changes=$(git status --porcelain --untracked-files=normal)
  if [ -n "$changes" ]; then
    say "the tree has changes that are not committed; commit or set them aside, or name a commit:"
    printf '%s\n' "$changes" | head -20
    exit 1
  fi
fi
commit=$(git rev-parse --verify "${1:-HEAD}^{commit}")
bash scripts/setup.sh

clone=$here/build/release-clone
rm -rf "$clone"
git clone -q --no-checkout "$here" "$clone"
git -C "$clone" checkout -q --detach "$commit"
say "building $commit in $clone"
(
  cd "$clone"
  # The Free Pascal cross compiler of this tree: the configure step of the host tests asks for
  # one, the release does not use it.
  cmake --preset win32 -DMODACQ_FPC_DIR="$here/build/fpc-cross" >/dev/null
  cmake --build --preset win32 --target "${release_targets[@]}"
)
mkdir -p build/win32/release
shopt -s nullglob
for pattern in "${release_artifacts[@]}"; do
  for file in "$clone"/build/win32/release/$pattern; do
    cp "$file" build/win32/release/
    (cd build/win32/release && ls -l "$(basename "$file")" && sha256sum "$(basename "$file")")
  done
done
# The same commit built anywhere gives these same sums (scripts/check-reproducible.sh).
say "the release of $commit is in build/win32/release"
