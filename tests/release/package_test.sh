#!/usr/bin/env bash
# Checks the release package; see CMakeLists.txt beside this file. Prints each failed check,
# then a count of the checks; exits non-zero when one failed.
set -uo pipefail

zip=$1 symbols_zip=$2 stand_in=$3 wine_run=$4 ppcross=$5 fpc_dir=$6 pascal_host=$7
pascal_calls_dir=$8 objdump=$9 version=${10} pescan=${11} check_pe=${12} source_dir=${13}
actions=${14}
# The commit the tree is at, which the binaries and the symbols archive name.
commit=$(git -C "$source_dir" rev-parse --verify HEAD)
# The checks run inside the unpacked folder: every path given must hold from there.
zip=$(realpath "$zip") symbols_zip=$(realpath "$symbols_zip") stand_in=$(realpath "$stand_in")
wine_run=$(realpath "$wine_run") pascal_host=$(realpath "$pascal_host")
pascal_calls_dir=$(realpath "$pascal_calls_dir") ppcross=$(realpath "$ppcross")
fpc_dir=$(realpath "$fpc_dir") actions=$(realpath "$actions")

# The probe speaks the language of Windows' user interface, which Wine takes from LC_ALL: the
# checks read its English texts, but one that asks for a French Windows.
export LC_ALL=C.UTF-8

# shellcheck source=tests/release/checks.sh
source "$(dirname "$0")/checks.sh"

folder=$(mktemp -d)
trap 'rm -rf "$folder"' EXIT
cd "$folder" || exit 1
cmake -E tar xf "$zip" || { echo "cannot unpack $zip"; exit 1; }
# The symbols archive beside, in a folder the file list below leaves out.
mkdir .symbols && (cd .symbols && cmake -E tar xf "$symbols_zip") ||
  { echo "cannot unpack $symbols_zip"; exit 1; }

# The binaries at the top, where the host loads the driver from; every document in the
# project's own folder, so that none takes the name of a host's file.
documents=modacq_pasco_usblink
expected_files=$(LC_ALL=C sort <<EOF
modacq-probe.exe
modacq-view.exe
modacq_pasco_usblink.dll
$documents/CHANGES.txt
$documents/LICENSE.txt
$documents/LISEZMOI.txt
$documents/README.txt
$documents/THIRD-PARTY-NOTICES.txt
$documents/SHA256SUMS
$documents/declarations/modacq_pasco_usblink.bas
$documents/declarations/modacq_pasco_usblink.h
$documents/declarations/modacq_pasco_usblink.pas
$documents/declarations/modacq_pasco_usblink.py
$documents/docs/calibration.md
$documents/docs/deploiement.md
$documents/docs/deploying.md
$documents/docs/hosts.md
$documents/examples/sens_dat.dat
EOF
)
files=$(find . -path ./.symbols -prune -o -type f -print | sed 's|^\./||' | LC_ALL=C sort)
check "the package holds exactly the expected files, found: $files" \
  test "$files" = "$expected_files"
# The sums read from the top folder, as the READMEs say.
check "every checksum of SHA256SUMS matches" sha256sum --quiet -c $documents/SHA256SUMS
check "SHA256SUMS covers every other file" \
  test "$(cut -c67- $documents/SHA256SUMS | LC_ALL=C sort)" = \
    "$(grep -vx $documents/SHA256SUMS <<<"$files")"

# The texts, read in their folder.
cd "$documents" || exit 1
ends_in_crlf() {  # every line of the file ends in CR LF
  [ -s "$1" ] && ! LC_ALL=C grep -q $'[^\r]$\|^$' "$1"
}
for text in README.txt LICENSE.txt THIRD-PARTY-NOTICES.txt examples/sens_dat.dat declarations/modacq_pasco_usblink.bas \
            declarations/modacq_pasco_usblink.pas; do
  check "$text has Windows line ends" ends_in_crlf "$text"
done
# The guides as Notepad reads them: Windows line ends, and the byte order mark of UTF-8 where a
# guide holds more than ASCII (without it, older Notepad shows one line with broken accents).
for guide in docs/*.md; do
  check "$guide has Windows line ends" ends_in_crlf "$guide"
  if LC_ALL=C grep -q '[^[:print:][:space:]]' "$guide"; then
    check "$guide, beyond ASCII, starts with the byte order mark of UTF-8" \
      test "$(head -c 3 "$guide" | od -An -tx1 | tr -d ' ')" = efbbbf
  fi
done
check "README.txt names the version" grep -q "modacq_pasco_usblink $version" README.txt
check "LICENSE.txt is the MIT licence of the project's authors" \
  bash -c 'tr -d "\r" <LICENSE.txt | grep -qx "MIT License" &&
           grep -q "Copyright (c) [0-9]* the modacq_pasco_usblink authors" LICENSE.txt'
for readme in README.txt LISEZMOI.txt; do
  check "$readme names the licence and LICENSE.txt" \
    bash -c 'grep -q "MIT" "$1" && grep -q "LICENSE\.txt" "$1"' _ "$readme"
done
# The release notes: this version's first, in English and in French.
check "CHANGES.txt has Windows line ends" ends_in_crlf CHANGES.txt
check "CHANGES.txt starts with the byte order mark of UTF-8" \
  test "$(head -c 3 CHANGES.txt | od -An -tx1 | tr -d ' ')" = efbbbf
check "CHANGES.txt is UTF-8 throughout" iconv -f UTF-8 -t UTF-8 -o /dev/null CHANGES.txt
newest_notes=$(tr -d '\r' <CHANGES.txt | grep -E '^(Version [0-9.]+ |Notes de version$)' |
  sed -n '1p;/^Notes de version$/{n;p}' | cut -d' ' -f2)
check "CHANGES.txt's newest entries, in English then in French, are for $version: $newest_notes" \
  test "$newest_notes" = "$(printf '%s\n%s' "$version" "$version")"
check "LISEZMOI.txt has Windows line ends" ends_in_crlf LISEZMOI.txt
check "LISEZMOI.txt names the version" grep -q "modacq_pasco_usblink $version" LISEZMOI.txt
check "LISEZMOI.txt starts with the byte order mark of UTF-8" \
  test "$(head -c 3 LISEZMOI.txt | od -An -tx1 | tr -d ' ')" = efbbbf
check "LISEZMOI.txt is UTF-8 throughout" iconv -f UTF-8 -t UTF-8 -o /dev/null LISEZMOI.txt
# The two READMEs tell of the same options and the same files (each names the other).
named_in() {  # the options and file names a README mentions, one a line, sorted
  LC_ALL=C grep -oE -- '--[a-z][a-z-]*|[A-Za-z0-9_.-]+\.(dll|exe|md|dat|h|pas|bas|py|zip)' "$1" |
    LC_ALL=C sort -u
}
names_differ=$(diff <(named_in README.txt) <(named_in LISEZMOI.txt))
check "README.txt and LISEZMOI.txt name the same options and files: $names_differ" \
  test -z "$names_differ"

cd "$folder" || exit 1

# The binaries: no debug sections, a version resource, the imports of a school PC.
for binary in modacq_pasco_usblink.dll modacq-probe.exe modacq-view.exe; do
  sections=$("$objdump" -h "$binary")
  check "$binary has no debug sections" \
    bash -c '! grep -qE "^ *[0-9]+ +\.(debug|zdebug)" <<<"$1"' _ "$sections"
  check "$binary has a resource section" grep -qE '^ *[0-9]+ +\.rsrc ' <<<"$sections"
  resource_strings=$(strings -el "$binary")
  for pair in "FileVersion=$version" "ProductVersion=$version" "OriginalFilename=$binary" \
              "InternalName=${binary%.*}" "CompanyName=modacq_pasco_usblink" \
              "Comments=Built from commit $commit"; do
    check "$binary's version resource has $pair" \
      grep -qxF -A1 "${pair%%=*}" <<<"$resource_strings"
    check "$binary's version resource gives ${pair%%=*} the value ${pair#*=}" \
      bash -c 'grep -xF -A1 "$1" <<<"$2" | grep -qxF "$3"' _ "${pair%%=*}" \
      "$resource_strings" "${pair#*=}"
  done
done
# Plain binaries to the PE readers of IT tools: the section table (short, known names, no symbol
# table), and pescan, which finds nothing suspicious but the DLL's image base, above the one of
# executables as for every DLL.
binaries="modacq_pasco_usblink.dll modacq-probe.exe modacq-view.exe"
# shellcheck disable=SC2086
section_report=$($check_pe sections $binaries 2>&1)
check "the section tables are those of plain binaries: $section_report" \
  $check_pe sections $binaries
check "the section check refuses the debug information's long section names" \
  bash -c '! $1 sections "$2" >/dev/null' _ "$check_pe" "$folder/.symbols/modacq_pasco_usblink.dll.debug"
pescan_flags() {  # pescan's findings on a binary that are more than facts, one a line
  "$pescan" "$1" | grep -E ':[[:space:]]+(suspicious|fake|yes|.*\((high|low)\)|.*packed|malware)'
}
for binary in $binaries; do
  flags=$(pescan_flags "$binary")
  [ "$binary" = modacq_pasco_usblink.dll ] && flags=$(grep -v '^imagebase:' <<<"$flags")
  check "pescan finds nothing suspicious in $binary: $flags" test -z "$flags"
done

imports=$("$objdump" -p modacq_pasco_usblink.dll | sed -n 's/^\tDLL Name: //p' | LC_ALL=C sort)
check "the DLL imports only KERNEL32, msvcrt and pasco_api, found: $imports" \
  test "$imports" = "$(printf 'KERNEL32.dll\nmsvcrt.dll\npasco_api.dll')"
exports=$("$objdump" -p modacq_pasco_usblink.dll | grep -cE '^\s+\[ *[0-9]+\] [a-z]+$')
check "the DLL exports 111 names, found $exports" test "$exports" = 111

# The symbols archive holds the debug information of the three and of the installer's actions.
symbols=$(cmake -E tar tf "$symbols_zip" | LC_ALL=C sort)
check "the symbols archive holds the four .debug files, the licence, the notices and SYMBOLS.txt, found: $symbols" \
  test "$symbols" = "$(printf 'LICENSE.txt\nSYMBOLS.txt\nTHIRD-PARTY-NOTICES.txt\ninstall_actions.dll.debug\nmodacq-probe.exe.debug\nmodacq-view.exe.debug\nmodacq_pasco_usblink.dll.debug')"
# SYMBOLS.txt ties each .debug file to the shipped file it is for, by its SHA-256: the three here,
# the actions as the Windows Installer package holds them.
symbol_sums=$(tr -d '\r' <.symbols/SYMBOLS.txt | sed -n 's/^  \([0-9a-f]\{64\}  \)/\1/p')
check "SYMBOLS.txt gives the SHA-256 of the three shipped binaries: $symbol_sums" \
  bash -c 'test "$(grep -vc " install_actions.dll$" <<<"$1")" = 3 &&
    grep -v " install_actions.dll$" <<<"$1" | sha256sum --quiet -c' _ "$symbol_sums"
check "SYMBOLS.txt gives the SHA-256 of the installer's actions in the package: $symbol_sums" \
  bash -c 'cd "$(dirname "$2")" && grep " install_actions.dll$" <<<"$1" | sha256sum --quiet -c' \
  _ "$symbol_sums" "$actions"
check "SYMBOLS.txt names the commit $commit" grep -qF "built from commit $commit." .symbols/SYMBOLS.txt

# What a school PC shows: the stand-in as the vendor's library, the probe run from the folder.
cp "$stand_in" pasco_api.dll
probe_output=$("$wine_run" ./modacq-probe.exe 2>&1 | tr -d '\r')
check "the probe shows the interface: $probe_output" \
  grep -q '^Title: *VelmoranPowerLink$' <<<"$probe_output"
french_output=$(LC_ALL=fr_FR.UTF-8 "$wine_run" ./modacq-probe.exe 2>&1 | tr -d '\r')
check "the probe speaks French on a French Windows: $french_output" \
  grep -q '^Titre : *VelmoranPowerLink$' <<<"$french_output"
version_output=$("$wine_run" ./modacq-probe.exe --version 2>&1 | tr -d '\r')
check "the probe gives its version: $version_output" \
  grep -qx "modacq-probe $version" <<<"$version_output"
check "the probe reads the DLL's version resource: $version_output" \
  grep -q "^modacq_pasco_usblink.dll $version (.*modacq_pasco_usblink.dll)$" <<<"$version_output"
report=$("$wine_run" ./modacq-probe.exe --check-calibration "$documents\\examples\\sens_dat.dat" 2>&1 |
  tr -d '\r')
check "the probe explains the example calibration file: $report" \
  grep -q '^  sets input 0 "Voltage"' <<<"$report"
check "the example calibration file draws no warning: $report" \
  bash -c '! grep -qiE "rejected|near miss|matches no|no effect|not set|zero byte|UTF-8|never sets|unicode" <<<"$1"' _ "$report"

# A C++ exception thrown and caught inside the DLL and inside the probe, as they ship (their
# unwind frames at the end of .rdata): in a folder whose sens_dat.dat is a sparse file of nearly
# 2 GiB, the driver's start-up and the probe's own reading of the file cannot have its buffer
# in a 32-bit process, std::bad_alloc is thrown, and each reading catches it and reports the
# file unreadable. Were the frames not found, std::terminate would end the probe silently.
mkdir huge && truncate -s 2147483000 huge/sens_dat.dat
huge_output=$(cd huge && "$wine_run" ../modacq-probe.exe --check-calibration sens_dat.dat 2>&1 |
  tr -d '\r')
check "the driver loads beside a calibration file it cannot hold: $huge_output" \
  grep -q '^Title: *VelmoranPowerLink$' <<<"$huge_output"
check "the probe reports a calibration file it cannot hold as unreadable: $huge_output" \
  grep -q 'sens_dat\.dat: cannot be read' <<<"$huge_output"
rm -rf huge

# A Pascal host built against the packaged unit, run from the folder.
mkdir -p "$folder/.pascal-units"
if "$ppcross" -n -Twin32 -Pi386 -Sew -vw "-Fu$fpc_dir/units/i386-win32/*" "-Fu$documents/declarations" \
     "-Fi$pascal_calls_dir" "-FU$folder/.pascal-units" "-FE$folder" "$pascal_host" \
     >"$folder/.pascal-build.log" 2>&1; then
  host_output=$("$wine_run" ./pascal_host.exe 2>&1 | tr -d '\r')
  host_status=$?
  check "the Pascal host passes from the package folder: $host_output" \
    test "$host_status" = 0
  check "the Pascal host checked every entry: $host_output" \
    grep -qE '^pascal host: [0-9]+ passed, 0 failed$' <<<"$host_output"
else
  check "the Pascal host builds against the packaged unit: $(cat "$folder/.pascal-build.log")" false
fi

echo "release package: $passed passed, $failed failed"
[ "$failed" = 0 ]
