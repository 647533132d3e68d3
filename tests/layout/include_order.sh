#!/usr/bin/env bash
# No include runs back up. The driver's rooms, lowest first: each file of a room includes only
# the contract, its own room and the rooms below it (acquisition/calibration/ is a room of its
# own, below labels/ and acquisition/). The tools know the driver through the contract and the
# calibration library only: the client at their bottom, the assistant on it, the two programs
# on top, neither including the other.
#   include_order.sh SOURCE_DIR
set -euo pipefail
cd "$1"
shopt -s nullglob
status=0

# check ROOM ALLOWED...: every include of the room's files is in one of the allowed folders.
check() {
  local room=$1
  shift
  local allowed=" $* "
  for file in "$room"/*.h "$room"/*.cpp; do
    while read -r included; do
      if [[ $allowed != *" $(dirname "$included") "* ]]; then
        echo "$file includes $included, outside what its room may include"
        status=1
      fi
    done < <(sed -n 's/^[[:space:]]*#[[:space:]]*include[[:space:]]*"\([^"]*\)".*/\1/p' "$file")
  done
}

rooms=(contract connection floating_point acquisition/calibration labels acquisition outputs
       exports)
for ((level = 0; level < ${#rooms[@]}; ++level)); do
  check "${rooms[level]}" contract "${rooms[@]:0:level+1}"
done

driver_face=(contract acquisition/calibration)
check client "${driver_face[@]}" client
check assistant "${driver_face[@]}" client assistant
check probe "${driver_face[@]}" client probe
check viewer "${driver_face[@]}" client assistant viewer
exit $status
