#!/usr/bin/env python3
"""The package's THIRD-PARTY-NOTICES.txt names, under each shipped binary, every library and
start-up file that the binary's link map shows taken from outside the build, and the Debian
package of every header from outside the source tree that the binary's objects included, as
the compiler reported them (Ninja's record of each object's dependencies); the notices name
every author that those headers' copyright lines name, and GCC's demangler under its own terms
wherever it is linked. The binaries are all those the release ships, each under its own name:
the zip's, and the programs in the Windows Installer package's Binary table (its actions, by the
file name of their version resource); each one's section says where it ships.

  check_notices.py ZIP SYMBOLS_ZIP MSI BUILD_DIR SOURCE_DIR MAP...   (each MAP is NAME.map)

It also shows that it would see each kind of fault: a map with one more archive member of a
library the notices do not name, a header of a package they do not name, and a header by an
author they do not name.
"""
import os
import re
import subprocess
import sys
import tempfile
import zipfile

NOTICES = "THIRD-PARTY-NOTICES.txt"
# Where the zip holds it: in the documents' folder, beside the binaries.
NOTICES_IN_ZIP = "modacq_pasco_usblink/" + NOTICES
# A member of the POSIX-threads library, which what ships must not link and so the notices do
# not name.
UNNAMED_MEMBER = ("/usr/lib/gcc/i686-w64-mingw32/12-win32/../../../../i686-w64-mingw32/lib/"
                  "libwinpthread.a(libwinpthread_la-thread.o)\n"
                  "                              somewhere.o (pthread_create)\n")
# A header of a package that nothing shipped includes (GoogleTest, for the native tests).
UNNAMED_HEADER = "/usr/include/gtest/gtest.h"
DEMANGLER_MEMBER = "libstdc++.a(cp-demangle.o)"
# The demangler's own grant, in the terms its source files state.
DEMANGLER_GRANT = "unlimited permission to link the compiled version of this file"
# How a binary's section begins, after where it ships.
PLACE_IN_ZIP = "In the zip"
PLACE_IN_MSI_ONLY = "Inside the Windows Installer package only"


def original_file_name(data):
    """The OriginalFilename of a PE file's version resource, None where it has none."""
    key = "OriginalFilename\0".encode("utf-16-le")
    at = data.find(key)
    if at < 0:
        return None
    at += len(key)
    while data[at:at + 2] == b"\0\0":  # the padding to the value's alignment
        at += 2
    end = at
    while data[end:end + 2] not in (b"\0\0", b""):
        end += 2
    return data[at:end].decode("utf-16-le")


def shipped_binaries(zip_path, msi_path):
    """{name: where} of the programs the release ships: the zip's .dll and .exe files ("zip"),
    and the PE files of the package's Binary table ("msi"), by their version resource's name."""
    with zipfile.ZipFile(zip_path) as z:
        shipped = {os.path.basename(n): "zip" for n in z.namelist()
                   if n.lower().endswith((".dll", ".exe"))}
    streams = subprocess.run(["msiinfo", "streams", msi_path], check=True, capture_output=True,
                             text=True).stdout.split()
    for stream in streams:
        if not stream.startswith("Binary."):
            continue
        data = subprocess.run(["msiinfo", "extract", msi_path, stream], check=True,
                              capture_output=True).stdout
        if data.startswith(b"MZ"):
            shipped.setdefault(original_file_name(data) or stream, "msi")
    return shipped


def outside_files(map_text):
    """Names of the archives and object files from absolute paths that the map shows used: an
    archive member pulled in stands alone at the start of its line, and LOAD names what was
    loaded whole, in any language of the linker."""
    names = {os.path.basename(m) for m in re.findall(r"^(/\S+?\.a)\(.+\)$", map_text, re.M)}
    names |= {os.path.basename(m) for m in re.findall(r"^LOAD (/\S+\.o)$", map_text, re.M)}
    return names


def block_of(notices, binary):
    """The lines under the binary's heading (its name over a line of dashes), up to the next
    heading."""
    lines = notices.splitlines()
    for i in range(len(lines) - 1):
        if lines[i] == binary and set(lines[i + 1]) == {"-"}:
            end = i + 2
            while end < len(lines) - 1 and not re.fullmatch(r"[-=]+", lines[end + 1]):
                end += 1
            return lines[i + 2:end]
    return None


def unnamed(map_text, block):
    named = {word for line in block for word in line.split()}
    return sorted(outside_files(map_text) - named)


def recorded_dependencies(build_dir):
    """{object: [its dependencies]} as `ninja -t deps` prints them."""
    listing = subprocess.run(["ninja", "-C", build_dir, "-t", "deps"], check=True,
                             capture_output=True, text=True).stdout
    deps, current = {}, None
    for line in listing.splitlines():
        if line and not line.startswith(" "):
            current = deps.setdefault(line.split(":")[0], [])
        elif line.strip() and current is not None:
            current.append(line.strip())
    return deps


def objects_of(map_text, deps):
    """The build's objects in the map: loaded whole, or members of the build's own archives
    (found among the recorded objects by the archive's folder and the member's name)."""
    objects = set(re.findall(r"^LOAD ([^/\s]\S*\.obj)$", map_text, re.M))
    for archive, member in re.findall(r"^([^/\s]\S*?\.a)\((.+?\.obj)\)$", map_text, re.M):
        folder = os.path.dirname(archive)
        target = os.path.basename(archive)[3:-2]
        objects |= {o for o in deps if o.startswith(f"{folder}/CMakeFiles/{target}.dir/")
                    and o.endswith("/" + member)}
    return objects


def third_party_headers(objects, deps, build_dir, source_dir):
    headers = set()
    for obj in objects:
        for path in deps.get(obj, []):
            real = os.path.realpath(os.path.join(build_dir, path))
            if not real.startswith(source_dir + os.sep):
                headers.add(real)
    return headers


def packages_of(paths):
    result = subprocess.run(["dpkg-query", "-S"] + sorted(paths), capture_output=True, text=True)
    owners = {}
    for line in result.stdout.splitlines():
        package, _, path = line.partition(": ")
        owners[path] = package.split(":")[0]
    return {path: owners.get(path, "(no package)") for path in paths}


def unnamed_packages(headers, block):
    named = {m.group(1) for line in block
             for m in [re.search(r"from the Debian package (\S+)", line)] if m}
    return sorted({f"{package} ({path})" for path, package in packages_of(headers).items()
                   if package not in named})


def holders(path):
    """Who the copyright lines at the top of a header name (the line after, where the line
    itself gives only years)."""
    with open(path, encoding="utf-8", errors="replace") as f:
        top = f.read(20000).splitlines()
    found = []
    for i, line in enumerate(top):
        m = re.search(r"(?:SPDX-FileCopyrightText:|Copyright \([cC]\))\s*([0-9, -]*)(.*)", line)
        if not m:
            continue
        holder = m.group(2).strip(" */")
        if not holder and i + 1 < len(top):
            holder = top[i + 1].strip(" */")
        holder = re.sub(r"\s+", " ", re.sub(r"\s*<[^>]*>|\.$", "", holder))
        if holder:
            found.append(holder)
    return found


def missing_holders(headers, notices):
    flat = re.sub(r"\s+", " ", notices)
    return sorted({f"{holder} ({path})" for path in headers for holder in holders(path)
                   if holder not in flat})


def main(zip_path, symbols_zip, msi_path, build_dir, source_dir, maps):
    build_dir, source_dir = os.path.realpath(build_dir), os.path.realpath(source_dir)
    faults = []
    with zipfile.ZipFile(zip_path) as z:
        notices = z.read(NOTICES_IN_ZIP).decode("utf-8").replace("\r\n", "\n")
    with zipfile.ZipFile(symbols_zip) as z:
        if z.read(NOTICES).decode("utf-8").replace("\r\n", "\n") != notices:
            faults.append(f"the symbols archive's {NOTICES} is not the package's")
    shipped = shipped_binaries(zip_path, msi_path)
    mapped = {os.path.basename(m)[:-len(".map")] for m in maps}
    faults += [f"the release ships {name}, whose link map this test is not given"
               for name in sorted(set(shipped) - mapped)]
    faults += [f"this test is given the map of {name}, which the release does not ship"
               for name in sorted(mapped - set(shipped))]
    deps = recorded_dependencies(build_dir)
    texts, all_headers = {}, set()
    for map_path in maps:
        binary = os.path.basename(map_path)[:-len(".map")]
        with open(map_path, encoding="utf-8", errors="replace") as f:
            texts[binary] = f.read()
        block = block_of(notices, binary)
        if block is None:
            faults.append(f"{NOTICES} has no section for {binary}")
            continue
        place = {"zip": PLACE_IN_ZIP, "msi": PLACE_IN_MSI_ONLY}.get(shipped.get(binary))
        if place and not (block and block[0].strip().startswith(place)):
            faults.append(f"the section of {binary} does not begin with where it ships "
                          f"(\"{place}...\")")
        files = outside_files(texts[binary])
        if not files:
            faults.append(f"{map_path} shows nothing linked from outside the build")
        objects = objects_of(texts[binary], deps)
        headers = third_party_headers(objects, deps, build_dir, source_dir)
        if not headers:
            faults.append(f"Ninja's record shows no header from outside the tree in {binary}")
        all_headers |= headers
        missing = unnamed(texts[binary], block)
        print(f"{binary}: {len(files)} libraries and start-up files, "
              f"{len(files) - len(missing)} named; {len(objects)} objects of the build, "
              f"{len(headers)} headers from outside the tree")
        faults += [f"{binary} links {name}, which {NOTICES} does not name under it"
                   for name in missing]
        faults += [f"{binary} includes headers of {package}, which {NOTICES} does not name "
                   "under it" for package in unnamed_packages(headers, block)]
        if DEMANGLER_MEMBER in texts[binary] and not (
                any("cp-demangle" in line for line in block) and DEMANGLER_GRANT in
                re.sub(r"\s+", " ", notices)):
            faults.append(f"{binary} links GCC's demangler, which {NOTICES} does not name "
                          "under it with its own terms")
    faults += [f"a header included is by {who}, whom {NOTICES} does not name"
               for who in missing_holders(all_headers, notices)]

    # The faults each check must see.
    binary, text = next(iter(texts.items()))
    block = block_of(notices, binary)
    fixture = text.replace("\nLOAD ", "\n" + UNNAMED_MEMBER + "\nLOAD ", 1)
    seen = unnamed(fixture, block)
    if seen != ["libwinpthread.a"]:
        faults.append(f"a map with a member of libwinpthread.a added gives {seen}, "
                      "not that library alone")
    seen = unnamed_packages({UNNAMED_HEADER}, block)
    if seen != [f"libgtest-dev ({UNNAMED_HEADER})"]:
        faults.append(f"a header of GoogleTest gives {seen}, not its package alone")
    with tempfile.NamedTemporaryFile("w", suffix=".h") as header:
        header.write("/* Copyright (c) 2001\n * Somebody Unnamed\n */\n#pragma once\n")
        header.flush()
        seen = missing_holders({header.name}, notices)
        if seen != [f"Somebody Unnamed ({header.name})"]:
            faults.append(f"a header by an author not named gives {seen}, not that author")
    for fault in faults:
        print("FAIL: " + fault)
    sys.exit(1 if faults else 0)


if __name__ == "__main__":
    if len(sys.argv) < 7:
        sys.exit(__doc__)
    main(sys.argv[1], sys.argv[2], sys.argv[3], sys.argv[4], sys.argv[5], sys.argv[6:])
