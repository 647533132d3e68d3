#!/usr/bin/env bash
# Checks the Windows Installer package under Wine's msiexec, in a copy of the project's prefix,
# as a school's IT would use it: the refusals (no HOSTDIR, a folder that does not exist, a
# calibration or a group that cannot be had, an older version over a newer one), an install of
# an older version built here with the school's calibration and calibrating group, a repair,
# the upgrade to this version and the uninstall, each checked by the files' bytes, the
# shortcut, the registry and the log. Prints each failed check, then a count; exits non-zero
# when one failed.
set -uo pipefail

msi=$1 zip=$2 actions=$3 texts=$4 make_msi=$5 stand_in=$6 prefix=$7 version=$8 python=$9
msi=$(realpath "$msi") zip=$(realpath "$zip") stand_in=$(realpath "$stand_in")

# shellcheck source=tests/release/checks.sh
source "$(dirname "$0")/checks.sh"

scratch=$(mktemp -d)
export WINEPREFIX=$scratch/prefix WINEARCH=win32 WINEDEBUG=-all
export WINEDLLOVERRIDES="mscoree=d;mshtml=d" LC_ALL=C.UTF-8
trap 'wineserver -k 2>/dev/null; rm -rf "$scratch"' EXIT
cp -a "$prefix" "$WINEPREFIX" || { echo "cannot copy the prefix $prefix"; exit 1; }
wineserver -p  # one Wine session for every run below
drive=$WINEPREFIX/drive_c
host=$drive/Host  # the host program's folder, C:\Host
mkdir -p "$host" "$drive/School"
printf 'MZ the host program\r\n' >"$host/host.exe"
# The host's own documents, of the names the package's documents have in their folder.
printf "The host program's own README.\r\n" >"$host/README.txt"
printf "The host program's own licence.\r\n" >"$host/LICENSE.txt"
host_documents() { sha256sum "$host/README.txt" "$host/LICENSE.txt" 2>&1; }
host_documents=$(host_documents)
documents=modacq_pasco_usblink  # the package's documents' folder in HOSTDIR
printf 'Voltage==>U school (V):0.002:0\r\n' >"$drive/School/sens_dat.dat"

# This version's files as the zip lays them out, and an older version's: another README, and a
# file this version no longer has.
mkdir -p "$scratch/new" "$scratch/old"
(cd "$scratch/new" && cmake -E tar xf "$zip") || { echo "cannot unpack $zip"; exit 1; }
cp -a "$scratch/new/." "$scratch/old/"
printf 'The older version.\r\n' >>"$scratch/old/$documents/README.txt"
printf 'Only in the older version.\r\n' >"$scratch/old/$documents/docs/older.md"
IFS=. read -r major minor patch <<<"$version"
if [ "$patch" -gt 0 ]; then older=$major.$minor.$((patch - 1))
elif [ "$minor" -gt 0 ]; then older=$major.$((minor - 1)).0
else older=$((major - 1)).0.0; fi
"$python" "$make_msi" "$scratch/old" "$older" older-commit "$actions" "$texts" 1767225600 \
  "$drive/old.msi" || { echo "cannot build the package of version $older"; exit 1; }
cp "$msi" "$drive/new.msi"

# msiexec's full exit code (the shell sees it cut to 8 bits), through a batch file.
printf '@echo off\r\nmsiexec %%*\r\necho msiexec status %%ERRORLEVEL%%\r\n' >"$drive/msiexec.bat"
runs=0
msiexec() {  # msiexec ARGS...: $status, and $log the verbose log's text
  runs=$((runs + 1))
  local out
  out=$(wine cmd /c 'C:\msiexec.bat' "$@" '/l*v' "C:\\log$runs.txt" 2>/dev/null | tr -d '\r')
  status=$(sed -n 's/^msiexec status //p' <<<"$out")
  # Written in Windows' ANSI code page, as on Windows.
  log=$(iconv -f WINDOWS-1252 -t UTF-8 "$drive/log$runs.txt" 2>/dev/null | tr -d '\r')
}
in_log() { grep -qF -- "$1" <<<"$log"; }
listing() { (cd "$1" && find . -type f | LC_ALL=C sort); }
remembered() {  # remembered [VALUE]: the package's registry key, or one of its values
  local found
  found=$(wine reg query 'HKLM\Software\modacq_pasco_usblink' ${1:+/v "$1"} 2>/dev/null) || return 0
  tr -d '\r' <<<"$found"
}

# --- The product code: the same for one commit, another for another commit of the version -------
product_code() { msiinfo export "$1" Property | tr -d '\r' | sed -n 's/^ProductCode\t//p'; }
for build in one again other; do
  commit=commit-one
  [ "$build" = other ] && commit=commit-other
  "$python" "$make_msi" "$scratch/new" "$version" "$commit" "$actions" "$texts" 1767225600 \
    "$scratch/$build.msi" || { echo "cannot build the package of commit $commit"; exit 1; }
done
check "two packages of one commit are the same bytes" cmp -s "$scratch/one.msi" "$scratch/again.msi"
check "packages of one version from two commits have two product codes: $(product_code "$scratch/one.msi")" \
  test "$(product_code "$scratch/one.msi")" != "$(product_code "$scratch/other.msi")"
check "the product code is a GUID: $(product_code "$scratch/other.msi")" \
  grep -qxE '\{[0-9A-F]{8}(-[0-9A-F]{4}){3}-[0-9A-F]{12}\}' <<<"$(product_code "$scratch/other.msi")"

# --- Refused: nothing installed, status 1603, the reason in the log ----------------------------
before=$(listing "$drive")
while IFS='|' read -r -u 3 words expected; do
  # shellcheck disable=SC2086
  msiexec /i 'C:\new.msi' /qn $words
  check "refused with 1603 ($words): status $status" test "$status" = 1603
  check "the log says why ($words): $expected" in_log "$expected"
done 3<<'EOF'
|HOSTDIR is missing: give the folder of the host program
HOSTDIR=C:\Nowhere LANGUAGE=fr|Le dossier du programme hôte C:\Nowhere\ (HOSTDIR) n'existe pas. Rien n'a été installé.
HOSTDIR=C:\Host CALIBRATION=C:\School\none.dat|The calibration file C:\School\none.dat (CALIBRATION) is not a file that can be read.
HOSTDIR=C:\Host CALIBRATORS=NoSuchGroup|The group NoSuchGroup (CALIBRATORS) is not known on this PC.
HOSTDIR=C:\Host LANGUAGE=de|LANGUAGE=de is not a language of the package: give fr or en.
EOF
after=$(listing "$drive" | grep -v '^\./log[0-9]*\.txt$')
check "a refused install writes nothing: $(diff <(echo "$before") <(echo "$after"))" \
  test "$before" = "$after"
check "a refused install leaves no registry key" test -z "$(remembered)"

# --- The older version, with the school's calibration and group, in French ---------------------
installed_as() {  # installed_as STAGE: HOSTDIR holds STAGE's files, byte for byte
  local stage=$1 file
  for file in $(listing "$stage"); do cmp -s "$stage/$file" "$host/$file" || return 1; done
}
msiexec /i 'C:\old.msi' /qn 'HOSTDIR=C:\Host' 'CALIBRATION=C:\School\sens_dat.dat' \
  CALIBRATORS=Users LANGUAGE=fr
check "the older version installs: status $status" test "$status" = 0
check "its files are in HOSTDIR as the zip lays them out" installed_as "$scratch/old"
expected=$( (listing "$scratch/old"; printf './%s\n' host.exe README.txt LICENSE.txt sens_dat.dat) |
  LC_ALL=C sort)
check "HOSTDIR holds its files, the host's and the school's calibration only: $(listing "$host")" \
  test "$(listing "$host")" = "$expected"
check "the install keeps the host's README.txt and LICENSE.txt" \
  test "$(host_documents)" = "$host_documents"
check "the package's documents are in their folder: $(listing "$host/$documents")" \
  test -f "$host/$documents/README.txt" -a -f "$host/$documents/LICENSE.txt" -a \
    -f "$host/$documents/examples/sens_dat.dat"
check "the school's calibration is copied" cmp -s "$drive/School/sens_dat.dat" "$host/sens_dat.dat"
check "the log says it was copied" \
  in_log "L'étalonnage de l'établissement C:\\School\\sens_dat.dat a été copié dans C:\\Host\\sens_dat.dat"
check "the log says the group may calibrate" \
  in_log "Le groupe Users peut modifier C:\\Host\\sens_dat.dat et écrire ses copies dans ce dossier"
check "the log says pasco_api.dll is missing" \
  in_log "La bibliothèque du fabricant pasco_api.dll est introuvable : elle a été cherchée dans C:\\Host\\"
programs=$(sed -n 's/^Property(S): ProgramMenuFolder = //p' <<<"$log" | head -1)
programs=$(winepath -u "$programs" 2>/dev/null)
shortcut="$programs/modacq-view - capteurs et étalonnage.lnk"
check "the French shortcut is in the Start menu ($programs)" test -f "$shortcut"
check "only the shortcut in the install's language: $(ls "$programs")" \
  test ! -e "$programs/modacq-view - sensors and calibration.lnk"
shortcut_strings=$( (strings -a "$shortcut"; strings -a -el "$shortcut") 2>/dev/null)
check "the shortcut starts the window in the host's folder: $shortcut_strings" \
  bash -c 'grep -qiF "C:\\Host\\modacq-view.exe" <<<"$1" && grep -qiE "(^|\s)C:\\\\Host\\\\$" <<<"$1"' _ \
  "$shortcut_strings"
check "HOSTDIR is remembered: $(remembered HostDir)" \
  grep -qE 'HostDir +REG_SZ +C:\\Host\\$' <<<"$(remembered HostDir)"
probe=$(cd "$host" && wine ./modacq-probe.exe 2>&1 | tr -d '\r')
check "the installed probe says pasco_api.dll is missing too: $probe" \
  grep -q 'could not be loaded.*pasco_api\.dll must be found beside' <<<"$probe"

# --- The teacher's files, then a repair --------------------------------------------------------
printf 'Voltage==>U teacher (V):0.0021:0.01\r\n' >"$host/sens_dat.dat"
for copy in orig bak kept; do printf 'teacher %s\r\n' "$copy" >"$host/sens_dat.dat.$copy"; done
teacher_files() { for f in "$host"/sens_dat.dat*; do printf '%s ' "$f"; sha256sum <"$f"; done; }
teacher=$(teacher_files)
rm "$host/$documents/docs/hosts.md"
# What msiexec /fa does (Wine's msiexec refuses /fa itself): every file again, whatever its state.
msiexec /i 'C:\old.msi' /qn REINSTALL=ALL REINSTALLMODE=amus 'CALIBRATION=C:\School\sens_dat.dat'
check "the repair succeeds: status $status" test "$status" = 0
check "the repair puts back a removed file" \
  cmp -s "$scratch/old/$documents/docs/hosts.md" "$host/$documents/docs/hosts.md"
check "the repair keeps the host's README.txt and LICENSE.txt" \
  test "$(host_documents)" = "$host_documents"
check "the repair keeps the teacher's calibration and its copies" test "$(teacher_files)" = "$teacher"
check "the repair says the calibration is kept" \
  in_log "C:\\Host\\sens_dat.dat existe déjà : il est gardé tel quel"
check "the repair gives the remembered group its rights again" \
  in_log "Le groupe Users peut modifier C:\\Host\\sens_dat.dat et écrire ses copies dans ce dossier"

# --- The upgrade to this version, without HOSTDIR, the vendor's library now there --------------
cp "$stand_in" "$host/pasco_api.dll"
msiexec /i 'C:\new.msi' /qn 'CALIBRATION=C:\School\sens_dat.dat'
check "the upgrade succeeds: status $status" test "$status" = 0
check "the upgrade installs this version's files in the remembered HOSTDIR" installed_as "$scratch/new"
check "the upgrade removes the file this version no longer has" \
  test ! -e "$host/$documents/docs/older.md"
check "the upgrade keeps the host's README.txt and LICENSE.txt" \
  test "$(host_documents)" = "$host_documents"
check "the upgrade keeps the teacher's calibration and its copies" test "$(teacher_files)" = "$teacher"
check "the log says pasco_api.dll is there" \
  in_log "La bibliothèque du fabricant pasco_api.dll se trouve dans C:\\Host\\"
check "the upgrade keeps the French shortcut" test -f "$shortcut"
msiexec /x "$(product_code "$drive/old.msi")" /qn
check "the older version is no longer installed (1605): status $status" test "$status" = 1605
msiexec /i 'C:\old.msi' /qn 'HOSTDIR=C:\Host'
check "the older version over this one is refused: status $status" test "$status" = 1603
check "the log says a newer version is installed" \
  in_log "Une version plus récente de modacq_pasco_usblink est déjà installée sur ce PC."
check "the refused older version changes nothing" installed_as "$scratch/new"

# --- The same version from another commit replaces this one in place -------------------------
cp "$scratch/other.msi" "$drive/other.msi"
msiexec /i 'C:\other.msi' /qn
check "the same version from another commit installs: status $status" test "$status" = 0
msiexec /x "$(product_code "$drive/new.msi")" /qn
check "it replaced the package it upgraded (1605): status $status" test "$status" = 1605
check "it keeps this version's files in the remembered HOSTDIR" installed_as "$scratch/new"

# --- The uninstall: exactly what was installed goes ---------------------------------------------
msiexec /x 'C:\other.msi' /qn
check "the uninstall succeeds: status $status" test "$status" = 0
left=$(listing "$host")
check "the uninstall leaves the host's and the teacher's files only: $left" \
  test "$left" = "$(printf './%s\n' LICENSE.txt README.txt host.exe pasco_api.dll sens_dat.dat \
    sens_dat.dat.bak sens_dat.dat.kept sens_dat.dat.orig)"
check "the uninstall keeps the host's README.txt and LICENSE.txt" \
  test "$(host_documents)" = "$host_documents"
check "the uninstall removes the documents' folder" test ! -e "$host/$documents"
check "the uninstall keeps the teacher's calibration and its copies" test "$(teacher_files)" = "$teacher"
check "the uninstall removes the shortcut" test ! -e "$shortcut"
check "the uninstall removes the registry key" test -z "$(remembered)"

echo "installer: $passed passed, $failed failed"
[ "$failed" = 0 ]
