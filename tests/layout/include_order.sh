#!/usr/bin/env bash
# No include runs back up, and every room includes only what its place allows.
#
# The driver's rooms, lowest first: each file of a room includes only the contract, its own room
# and the rooms below it (driver/acquisition/calibration/ is a room of its own, below driver/labels/ and
# driver/acquisition/). The tools know the driver through the contract and the calibration library
# only: the client at their bottom, the assistant on it, the programs on top, neither including
# the other. The stand-in implements the vendor's seam and knows nothing else of the driver.
# The benchmarks and the tests, as far as a rule holds for them. The generated headers and the
# generators' inputs: each generator reads only what it may.
#   include_order.sh SOURCE_DIR
set -euo pipefail
cd "$1"
shopt -s nullglob
status=0

# ---- Where the rooms are (folders move: edit here only) ---------------------------------------
contract=contract
entries_room=driver/exports                  # the entry table and the module definition
driver_rooms=(driver/connection driver/floating_point driver/acquisition/calibration driver/labels
              driver/acquisition driver/outputs "$entries_room")
calibration_library=driver/acquisition/calibration  # the one part of the driver the tools may use
vendor_seam=driver/connection/pasco_api.h    # the vendor library's interface, which the stand-in implements
entry_table=driver/exports/entry_table.h
client=(tools/client/binding tools/client/answers tools/client/language tools/client/text_table
        tools/client/conversions tools/client/calibration_report tools/client/system)
assistant=tools/assistant
probe=tools/probe
view=tools/view      # what the window shows and decides, portable
window=tools/window  # the window itself, on Win32
installer=packaging/installer
stand_in=vendor_stand_in
bench=bench
docs=docs
generators=cmake
tests_native=tests/native
tests_fuzz=tests/fuzz
tests_win32=tests/win32
tests_guest=tests/guest
tests_hosts=tests/hosts
tests_view=tests/view
# The headers written at build time, each with the generator that writes it.
generated_headers=("$contract/driver_entries.h=$generators/gen_contract_entries.cmake")
# What each generator may read of the tree, beyond the generators' own files.
generator_inputs=(
  "$generators/gen_contract_entries.cmake=$entry_table"
  "$generators/gen_declarations.cmake=$entry_table"
  "$generators/gen_host_calls.cmake=$entry_table $tests_hosts/default_bench_expectations.cmake"
  "$generators/gen_hosts_table.cmake=$entry_table $docs/hosts_examples.h $docs/hosts.md"
)
# ------------------------------------------------------------------------------------------------

tools_face=("$contract" "$calibration_library")
driver=("$contract" "${driver_rooms[@]}")
tools=("${client[@]}" "$assistant" "$probe" "$view" "$window" "$installer")
checked=()

generated_by() {  # generated_by HEADER: the generator that writes it, or nothing
  local entry
  for entry in "${generated_headers[@]}"; do
    [[ ${entry%%=*} == "$1" ]] && echo "${entry#*=}"
  done
  return 0
}

# check ROOM WHY ALLOWED...: every include of the room's files is a file of the tree or a
# generated header, in one of the allowed folders or one of the allowed files.
check() {
  local room=$1 why=$2
  shift 2
  local allowed=" $* "
  checked+=("$room")
  for file in "$room"/*.h "$room"/*.cpp "$room"/*.c "$room"/*.rc; do
    while read -r included; do
      local folder
      folder=$(dirname "$included")
      if [[ $allowed != *" $folder "* && $allowed != *" $included "* ]]; then
        echo "$file includes $included: $why"
        status=1
      elif [[ $folder != . && ! -e $included && -z $(generated_by "$included") ]]; then
        echo "$file includes $included, which is neither in the tree nor generated"
        status=1
      fi
    done < <(sed -n 's/^[[:space:]]*#[[:space:]]*include[[:space:]]*"\([^"]*\)".*/\1/p' "$file")
  done
}

for ((level = 0; level < ${#driver[@]}; ++level)); do
  check "${driver[level]}" "a room of the driver includes only the contract and the rooms below it" \
    "$contract" "${driver[@]:0:level+1}"
done

face="the tools know the driver through $contract/ and $calibration_library/, the one part of the driver they may use"
for room in "${client[@]}"; do
  check "$room" "$face; the client is the tools' bottom" "${tools_face[@]}" "${client[@]}"
done
check "$assistant" "$face; the assistant stands on the client" "${tools_face[@]}" "${client[@]}" "$assistant"
check "$probe" "$face; the probe stands on the client and knows no other program" \
  "${tools_face[@]}" "${client[@]}" "$probe"
check "$view" "$face; the window's logic stands on the client and the assistant, and knows no other program" \
  "${tools_face[@]}" "${client[@]}" "$assistant" "$view"
check "$window" "$face; the window stands on its logic, the client and the assistant, and knows no other program" \
  "${tools_face[@]}" "${client[@]}" "$assistant" "$view" "$window"
check "$installer" "$face; the installer's checks stand on the client" "${tools_face[@]}" "${client[@]}" "$installer"
check "$stand_in" "the stand-in knows of the driver only the vendor seam it implements, $vendor_seam" \
  "$vendor_seam" "$stand_in"
check "$docs" "the guide's examples are its own" "$docs"

check "$bench" "the benchmarks measure the driver over the stand-in, never the tools" \
  "${driver[@]}" "$stand_in" "$bench"
product=("${driver[@]}" "${tools[@]}" "$stand_in")
check "$tests_native" "a test folder includes what it tests and its own files" "${product[@]}" "$tests_native"
check "$tests_fuzz" "a test folder includes what it tests, its own files and the native tests' shared search" \
  "${product[@]}" "$tests_fuzz" "$tests_native"
check "$tests_win32" "a test folder includes what it tests, its own files and the guide's examples" \
  "${product[@]}" "$docs" "$tests_win32"
check "$tests_guest" "a guest host knows the driver by its entries only" "$contract" "$entries_room" "$tests_guest"
check "$tests_hosts" "a host knows the driver by its entries and the declarations generated beside it" \
  "$entry_table" . "$tests_hosts"
check "$tests_view" "the window is driven from outside: the tools' rooms and the contract only" \
  "${tools_face[@]}" "${client[@]}" "$assistant" "$view" "$window" "$tests_view"

# The portable rooms hold no Win32 but in their files of one platform (name_win32.*): the native
# build compiles and tests the rest.
for room in "${driver_rooms[@]}" "${client[@]}" "$assistant" "$view"; do
  for file in "$room"/*.h "$room"/*.cpp; do
    [[ $file == *_win32.* ]] && continue
    if grep -qE '^[[:space:]]*#[[:space:]]*include[[:space:]]*<(windows|commctrl|shellapi|shlobj|commdlg|oleacc|aclapi|sddl|winbase|winuser)\.h>' "$file"; then
      echo "$file includes a Windows header: a portable room keeps Win32 in its _win32 files"
      status=1
    fi
  done
done

# Every folder holding sources is a room checked above.
while read -r folder; do
  if [[ " ${checked[*]} " != *" $folder "* ]]; then
    echo "$folder holds sources but is in no room of this test: give it its place"
    status=1
  fi
done < <(find . \( -path ./build -o -path ./.git \) -prune -o \
           \( -name '*.h' -o -name '*.cpp' -o -name '*.c' -o -name '*.rc' \) -type f -print |
         sed 's|^\./||' | xargs -r -n1 dirname | sort -u)

# Each generator reads only its inputs: every path of the tree it names (from the tree's root)
# is one of them, and a generated header is written by its generator alone from what it reads.
for entry in "${generator_inputs[@]}"; do
  generator=${entry%%=*}
  inputs=" ${entry#*=} "
  if [[ ! -e $generator ]]; then
    echo "$generator: no such generator"
    status=1
    continue
  fi
  if grep -q 'CMAKE_SOURCE_DIR' "$generator"; then
    echo "$generator reads the tree through CMAKE_SOURCE_DIR, where this test cannot see what"
    status=1
  fi
  while read -r read_path; do
    if [[ $inputs != *" $read_path "* ]]; then
      echo "$generator reads $read_path, outside its inputs:$inputs"
      status=1
    fi
  done < <(grep -o '\${root}/[^"} )]*' "$generator" | sed 's|^\${root}/||' | sort -u)
done
for generator in "$generators"/gen_*.cmake; do
  found=no
  for entry in "${generator_inputs[@]}"; do [[ ${entry%%=*} == "$generator" ]] && found=yes; done
  if [[ $found == no ]]; then
    echo "$generator is a generator whose inputs this test does not name"
    status=1
  fi
done
for entry in "${generated_headers[@]}"; do
  header=${entry%%=*}
  if [[ -e $header ]]; then
    echo "$header is generated at build time; a copy in the tree would hide its generator"
    status=1
  fi
done
exit $status
