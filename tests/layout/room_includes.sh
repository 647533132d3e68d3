#!/usr/bin/env bash
# The driver's rooms, lowest first: each file of a room includes only the contract, its own room
# and the rooms below it, so no include runs back up. acquisition/calibration/ is a room of its
# own, below labels/ and acquisition/.
#   room_includes.sh SOURCE_DIR
set -euo pipefail
cd "$1"
shopt -s nullglob
rooms=(contract connection floating_point acquisition/calibration labels acquisition outputs
       exports)
status=0
for ((level = 0; level < ${#rooms[@]}; ++level)); do
  room=${rooms[level]}
  allowed=" contract ${rooms[*]:0:level+1} "
  for file in "$room"/*.h "$room"/*.cpp; do
    while read -r included; do
      if [[ $allowed != *" $(dirname "$included") "* ]]; then
        echo "$file includes $included, above its room"
        status=1
      fi
    done < <(sed -n 's/^[[:space:]]*#[[:space:]]*include[[:space:]]*"\([^"]*\)".*/\1/p' "$file")
  done
done
exit $status
