#!/usr/bin/env python3
"""Writes THIRD-PARTY-NOTICES.txt of the release package: for each shipped binary, the code of
others that the compiler and the linker put into it, and the terms and notices of that code,
taken from the files that Debian installs with the packages it came from.

  third_party_notices.py OUTPUT VERSION OBJDUMP NM BUILD_DIR NAME=MAP=BINARY[=msi]...

MAP is the binary's link map (ld -Map), BINARY the linked file before stripping, whose debug
information names the sources of the runtime's objects; "=msi" marks a binary that ships inside
the Windows Installer package only (the installer's actions), not in the zip. What the linker pulled in from outside
the build is read from the map: each library member and start-up file. What the compiler took
from outside the source tree is read from the headers that the build's objects in the map
included, as the compiler reported them to Ninja (BUILD_DIR/.ninja_deps): header-only
libraries are code compiled into the binary too. Each file's Debian package is found by dpkg.
A file of a package this script does not know fails the build, so that no binary ships with
code whose terms are not told.
"""
import fnmatch
import os
import re
import struct
import subprocess
import sys
import textwrap

GCC_COPYRIGHT = "/usr/share/doc/{package}/copyright"
APACHE_2 = "/usr/share/common-licenses/Apache-2.0"


def fail(message):
    sys.exit("third_party_notices.py: " + message)


def run(*command):
    return subprocess.run(command, check=True, capture_output=True, text=True).stdout


# --- What the linker took from outside the build ----------------------------------------------

# The map's headings are in the linker's language; its lines read here are not: an archive member
# pulled in is alone at the start of its line only in the map's first part, and LOAD lines name
# what the link loaded whole.

def linked_files(map_text):
    """{file path: sorted member names} of what the map says the link used from absolute paths:
    archive members pulled in, and object files loaded whole (start-up files)."""
    used = {}
    for m in re.finditer(r"^(/\S+?\.a)\((.+?)\)$", map_text, re.M):
        used.setdefault(os.path.realpath(m.group(1)), set()).add(m.group(2))
    for m in re.finditer(r"^LOAD (/\S+\.o)$", map_text, re.M):
        used.setdefault(os.path.realpath(m.group(1)), set())
    return {path: sorted(members) for path, members in used.items()}


def build_objects(map_text, outputs):
    """The build's objects that the map shows linked, as outputs of the build (paths relative to
    the build folder): objects loaded whole, and members of the build's own archives, found
    under the archive's target folder (CMake's DIR/CMakeFiles/TARGET.dir/.../MEMBER)."""
    objects = set(re.findall(r"^LOAD ([^/\s]\S*\.obj)$", map_text, re.M))
    # Members of the build's archives that CMake compiled (the import library of the vendor's
    # functions, which dlltool makes, holds stubs only).
    for archive, member in re.findall(r"^([^/\s]\S*?\.a)\((.+?\.obj)\)$", map_text, re.M):
        folder, name = os.path.split(archive)
        target = re.sub(r"^lib|\.a$", "", name)
        prefix = os.path.join(folder, "CMakeFiles", target + ".dir") + "/"
        found = [o for o in outputs if o.startswith(prefix) and
                 (o == prefix + member or o.endswith("/" + member))]
        if len(found) != 1:
            fail(f"cannot tell which object of the build is {archive}({member}): {found}")
        objects.add(found[0])
    return sorted(objects)


def ninja_deps(build_dir):
    """{output: [inputs]} of Ninja's dependency log, where Ninja keeps the headers the compiler
    reported for each object (format 4: path records, then dependency records naming paths by
    their number; the newest record of an output counts)."""
    with open(os.path.join(build_dir, ".ninja_deps"), "rb") as f:
        data = f.read()
    if not data.startswith(b"# ninjadeps\n") or struct.unpack_from("<i", data, 12)[0] != 4:
        fail("Ninja's dependency log is not of the format this script reads (4)")
    paths, deps, at = [], {}, 16
    while at + 4 <= len(data):
        header = struct.unpack_from("<I", data, at)[0]
        size, is_deps = header & 0x7FFFFFFF, header >> 31
        record = data[at + 4:at + 4 + size]
        if len(record) < size:
            break  # a record being written
        if is_deps:
            ids = struct.unpack_from(f"<{size // 4}I", record)
            deps[ids[0]] = ids[3:]
        else:
            paths.append(record[:-4].rstrip(b"\0").decode())
        at += 4 + size
    return {paths[out]: [paths[i] for i in inputs] for out, inputs in deps.items()}


def included_headers(objects, deps, build_dir, source_dir):
    """The files from outside the source tree that the objects included, by their real paths."""
    found = set()
    for obj in objects:
        if obj not in deps:
            fail(f"Ninja has no dependency record of {obj}: build it with the Ninja presets")
        for path in deps[obj]:
            real = os.path.realpath(os.path.join(build_dir, path))
            if not real.startswith(source_dir + os.sep):
                found.add(real)
    return found


def owning_packages(paths):
    """{path: (package, version)} of the Debian packages that installed the files."""
    paths = sorted(paths)
    result = subprocess.run(["dpkg-query", "-S"] + paths, capture_output=True, text=True)
    owners = {}
    for line in result.stdout.splitlines():
        package, _, path = line.partition(": ")
        if path in paths and "," not in package:
            owners[path] = package.split(":")[0]
    unowned = [p for p in paths if p not in owners]
    if unowned:
        fail("no Debian package installed " + ", ".join(unowned) +
             ": its terms cannot be told")
    versions = {}
    for package in sorted(set(owners.values())):
        versions[package] = run("dpkg-query", "-W", "-f=${Version}", package)
    return {path: (package, versions[package]) for path, package in owners.items()}


# --- Notices in the headers: code of others that a library carries ---------------------------

def leading_comment(path):
    """The comment lines at the top of a source file, their markers taken off."""
    lines = []
    in_block = False
    with open(path, encoding="utf-8", errors="replace") as f:
        for line in f:
            stripped = line.strip()
            if in_block:
                in_block = "*/" not in stripped
                stripped = stripped.split("*/")[0]
            elif stripped.startswith("/*"):
                in_block = "*/" not in stripped[2:]
                stripped = stripped[2:].split("*/")[0]
            elif stripped.startswith("//"):
                stripped = stripped[2:]
            elif stripped and not stripped.startswith("#pragma once"):
                break
            text = re.sub(r"^[*!]+(?=\s|$)", "", stripped.strip()).strip()
            lines.append(text)
    return lines


def carried_notices(path, principals):
    """The notices of others than the library's own authors (principals) in a header: each
    SPDX-FileCopyrightText holder with the file's SPDX licence where the file states them so,
    else each paragraph of its leading comment, from the first that holds a copyright line of
    another, to the end of that comment block (the permission notice that goes with it)."""
    comment = leading_comment(path)
    spdx = [line.split(":", 1)[1].strip() for line in comment
            if line.startswith("SPDX-FileCopyrightText:")]
    if spdx:
        licence = next((line.split(":", 1)[1].strip() for line in comment
                        if line.startswith("SPDX-License-Identifier:")), "")
        return [f"Copyright (c) {holder}\nLicense: {licence}" for holder in spdx
                if not any(p in holder for p in principals)]
    paragraphs = [[]]
    for line in comment:
        if line:
            paragraphs[-1].append(line)
        elif paragraphs[-1]:
            paragraphs.append([])
    notices = []
    for i, paragraph in enumerate(paragraphs):
        if any(re.search(r"copyright \(c\)|\(c\) copyright", line, re.I) and
               not any(p in line for p in principals) for line in paragraph):
            rest = []
            for p in paragraphs[i:]:
                if not p or p[0].startswith("@file"):
                    break  # the file's own documentation
                rest.append("\n".join(p))
            notices.append("\n\n".join(rest))
            break
    return notices


def source_files(objdump, binary):
    """The sources named by the compilation units of the binary's debug information."""
    listing = run(objdump, "--dwarf=info", "--dwarf-depth=1", binary)
    names = set()
    for unit in listing.split("DW_TAG_compile_unit")[1:]:
        m = re.search(r"DW_AT_name\s*:\s*(?:\([^)]*\):\s*)?(\S+)", unit)
        if m:
            names.add(m.group(1))
    return names


# --- Debian's machine-readable copyright files (DEP-5) ----------------------------------------

def dep5_paragraphs(path):
    with open(path, encoding="utf-8") as f:
        blocks = re.split(r"\n\s*\n", f.read())
    paragraphs = []
    for block in blocks:
        fields, key = {}, None
        for line in block.splitlines():
            if line[:1] in (" ", "\t") and key:
                fields[key].append(line)
            elif ":" in line:
                key, value = line.split(":", 1)
                fields[key] = [value.strip()]
        if fields:
            paragraphs.append(fields)
    return paragraphs


def dep5_text(lines):
    """The text of a DEP-5 field's continuation lines (" ." is an empty line)."""
    out = []
    for line in lines:
        line = line[1:] if line[:1] in (" ", "\t") else line
        out.append("" if line.strip() == "." else line)
    return "\n".join(out).rstrip()


def dep5_matches(pattern, path):
    # DEP-5 wildcards: * and ?, both matching a slash; nothing else is special.
    return fnmatch.fnmatchcase(path, pattern.replace("[", "[[]"))


def mingw_terms(copyright_path, sources):
    """The paragraphs of mingw-w64's copyright file that cover the linked sources: its general
    terms (Files: *), which cover what carries no debug information (import stubs, assembly),
    and every other paragraph naming one of the sources. Returns [(files, copyright, license
    name, license text)] in the file's order."""
    paragraphs = dep5_paragraphs(copyright_path)
    licenses = {p["License"][0]: dep5_text(p["License"][1:])
                for p in paragraphs if "License" in p and "Files" not in p}
    chosen = []
    for p in paragraphs:
        if "Files" not in p:
            continue
        patterns = " ".join([p["Files"][0]] + [line.strip() for line in p["Files"][1:]]).split()
        covered = sorted(s for s in sources if any(dep5_matches(pat, s) for pat in patterns))
        if patterns != ["*"] and not covered:
            continue
        name = p["License"][0]
        text = dep5_text(p["License"][1:]) or licenses.get(name, "")
        holders = " ".join([p.get("Copyright", [""])[0]] +
                           [line.strip() for line in p.get("Copyright", [])[1:]])
        chosen.append((covered if patterns != ["*"] else ["*"], holders, name, text))
    return chosen


# --- GCC's copyright file (free text) ---------------------------------------------------------

def between(text, first, stop, path):
    """The lines of text from the line starting with first to the line starting with stop,
    that one left out."""
    start = text.find("\n" + first)
    end = text.find("\n" + stop, start + 1)
    if start < 0 or end < 0:
        fail(f"{path} no longer has the text from '{first}' to '{stop}'")
    return text[start + 1:end].strip()


def gcc_notices(copyright_path):
    with open(copyright_path, encoding="utf-8") as f:
        text = f.read()
    return "\n\n".join([
        between(text, "GCC is Copyright (C)",
                "On Debian GNU/Linux systems, the complete text of the GNU General",
                copyright_path),
        "The GNU General Public License, version 3, is at /usr/share/common-licenses/GPL-3 on\n"
        "Debian, and at https://www.gnu.org/licenses/gpl-3.0.html.",
        between(text, "The following runtime libraries are licensed under",
                "The libbacktrace library is licensed", copyright_path),
        between(text, "GCC RUNTIME LIBRARY EXCEPTION", "libquadmath/", copyright_path),
    ])


# --- What this script knows of each package ---------------------------------------------------

GCC_PACKAGES = {"gcc-mingw-w64-i686-win32", "g++-mingw-w64-i686-win32"}
MINGW_PACKAGES = {"mingw-w64-i686-dev", "mingw-w64-common"}
JSON_PACKAGE = "nlohmann-json3-dev"
GCC_TERMS = "GPL-3.0-or-later WITH GCC-exception-3.1 (the GCC Runtime Library Exception)"
MINGW_TERMS = "ZPL-2.1, with parts under the terms listed for mingw-w64 below"
# The authors whose own terms cover a package's files; a header's notice of anyone else is code
# of others that the package carries, and is told.
PRINCIPALS = {
    "gcc": ["Free Software Foundation", "The GNU Toolchain Authors", "The GCC developers"],
    "mingw": ["mingw-w64 project"],
    "json": ["Niels Lohmann"],
}

# Code that GCC's C++ library holds from other projects, which Debian's copyright file of the
# compiler does not name, found in a binary by its namespace in the symbols.
WITHIN_LIBSTDCXX = [
    ("3ryu", "Ryu, by Ulf Adams (std::to_chars of floating-point numbers)",
     "Apache-2.0 OR BSL-1.0"),
    ("10fast_float", "fast_float, by Daniel Lemire and others (std::from_chars of "
     "floating-point numbers)", "Apache-2.0 OR MIT"),
]

# GCC's demangler, which the C++ library's verbose terminate handler links in: the member
# cp-demangle.o, made from libiberty's cp-demangle.c, which is not under the runtime exception
# but under terms of its own. Neither Debian's copyright file of the compiler nor libiberty's
# tells them (the latter gives libiberty/* as a whole LGPL-2.1+); they are those that the files
# state in the GCC source the cross compiler was built from (its Built-Using), Debian's
# gcc-12-source: gcc-12.2.0/libiberty/cp-demangle.c and cp-demangle.h, and the interface it
# includes, include/demangle.h. Another compiler source fails the build until they are read
# again there.
DEMANGLER_MEMBER = "cp-demangle.o"
DEMANGLER_SOURCE = "gcc-12 (= 12.2.0-14+deb12u1)"
DEMANGLER = "GCC's demangler (cp-demangle.o, from libiberty), by Ian Lance Taylor"
DEMANGLER_TERMS = "GPL-2.0-or-later with a linking exception (below)"
DEMANGLER_NOTICE = """\
cp-demangle.c and cp-demangle.h (Demangler for g++ V3 ABI):

Copyright (C) 2003-2022 Free Software Foundation, Inc.
Written by Ian Lance Taylor <ian@wasabisystems.com>.

This file is part of the libiberty library, which is part of GCC.

This file is free software; you can redistribute it and/or modify
it under the terms of the GNU General Public License as published by
the Free Software Foundation; either version 2 of the License, or
(at your option) any later version.

In addition to the permissions in the GNU General Public License, the
Free Software Foundation gives you unlimited permission to link the
compiled version of this file into combinations with other programs,
and to distribute those combinations without any restriction coming
from the use of this file.  (The General Public License restrictions
do apply in other respects; for example, they cover modification of
the file, and distribution when not linked into a combined
executable.)

This program is distributed in the hope that it will be useful,
but WITHOUT ANY WARRANTY; without even the implied warranty of
MERCHANTABILITY or FITNESS FOR A PARTICULAR PURPOSE.  See the
GNU General Public License for more details.

demangle.h (Defs for interface to demanglers):

Copyright (C) 1992-2022 Free Software Foundation, Inc.

This program is free software; you can redistribute it and/or
modify it under the terms of the GNU Library General Public License
as published by the Free Software Foundation; either version 2, or
(at your option) any later version.

In addition to the permissions in the GNU Library General Public
License, the Free Software Foundation gives you unlimited
permission to link the compiled version of this file into
combinations with other programs, and to distribute those
combinations without any restriction coming from the use of this
file.  (The Library Public License restrictions do apply in other
respects; for example, they cover modification of the file, and
distribution when not linked into a combined executable.)

This program is distributed in the hope that it will be useful, but
WITHOUT ANY WARRANTY; without even the implied warranty of
MERCHANTABILITY or FITNESS FOR A PARTICULAR PURPOSE.  See the GNU
Library General Public License for more details.

The GNU General Public License, version 2, is at /usr/share/common-licenses/GPL-2 on Debian,
and the GNU Library General Public License, version 2, at /usr/share/common-licenses/LGPL-2."""

# What the code of others in nlohmann-json's headers does, by the header that holds it (its
# authors and terms are read from the header).
JSON_CARRIED = {
    "detail/conversions/to_chars.hpp":
        "Grisu2, the shortest decimal text of a floating-point number",
    "detail/output/serializer.hpp": "a UTF-8 decoder",
    "detail/meta/cpp_future.hpp": "integer sequences for C++11",
    "thirdparty/hedley/hedley.hpp": "Hedley, macros for the compilers' features",
}


def component(path, package, version):
    """(component, terms, family) of a file of a known package; family names its authors."""
    name = os.path.basename(path)
    if package in GCC_PACKAGES:
        if name.startswith("libstdc++") or "/include/c++/" in path:
            return "libstdc++, GCC's C++ library", GCC_TERMS, "gcc"
        if name.endswith((".a", ".o")):
            return "libgcc, GCC's low-level runtime and unwinder", GCC_TERMS, "gcc"
        return "GCC's own headers (the compiler's C headers and built-in functions)", \
            GCC_TERMS, "gcc"
    if package == "mingw-w64-common":
        return "the mingw-w64 headers (the Windows and C runtime declarations, their inline " \
            "functions)", MINGW_TERMS, "mingw"
    if package in MINGW_PACKAGES:
        return "the mingw-w64 runtime (start-up code, C runtime glue, import stubs)", \
            MINGW_TERMS, "mingw"
    if package == JSON_PACKAGE:
        upstream = re.sub(r"-[^-]*$", "", version)
        return f"nlohmann-json {upstream} (JSON for Modern C++), by Niels Lohmann, header-only", \
            "MIT", "json"
    fail(f"{path} comes from the package {package}, whose terms this script does not know: "
         "add them to packaging/third_party_notices.py")


def json_within(header, notices):
    """The lines naming the code of others that a header of nlohmann-json carries."""
    relative = header.split("/nlohmann/", 1)[1]
    what = JSON_CARRIED.get(relative, "code of others")
    lines = []
    for notice in notices:
        holder, licence = notice.split("\n")
        lines.append(f"{what} ({relative}), {holder.replace('Copyright (c) ', '© ')}, under "
                     f"{licence.replace('License: ', '')}")
    return lines


def dep5_license(path, name):
    """The text of a license paragraph (License: NAME, no Files) of a DEP-5 copyright file."""
    for p in dep5_paragraphs(path):
        if "Files" not in p and p.get("License", [""])[0] == name:
            return dep5_text(p["License"][1:])
    fail(f"{path} has no text of the license {name}")


def wrapped(text, indent="    ", more="      "):
    return textwrap.wrap(text, width=92, initial_indent=indent, subsequent_indent=more,
                         break_on_hyphens=False)


# Where a binary ships, as the line under its heading says it.
PLACES = {
    False: "In the zip, and installed by the Windows Installer package into the host program's "
           "folder.",
    True: "Inside the Windows Installer package only: msiexec runs it while it installs, "
          "repairs, upgrades or uninstalls, and never installs it.",
}


def where_they_ship(entries):
    """The sentence that tells which binary ships where."""
    def listed(names):
        return ", ".join(names[:-1]) + " and " + names[-1] if len(names) > 1 else names[0]
    zipped = [name for name, _, _, in_msi in entries if not in_msi]
    inside = [name for name, _, _, in_msi in entries if in_msi]
    parts = []
    if zipped:
        parts.append(f"{listed(zipped)} {'are' if len(zipped) > 1 else 'is'} in the zip, and the "
                     "Windows Installer package installs "
                     f"{'them' if len(zipped) > 1 else 'it'} into the host program's folder")
    if inside:
        parts.append(f"{listed(inside)} {'are' if len(inside) > 1 else 'is'} inside that package "
                     "only, for msiexec to run while it installs, and never installed")
    return "The binaries: " + "; ".join(parts) + "."


def parsed_entry(entry):
    """(name, map, binary, in the package only) of NAME=MAP=BINARY[=msi]."""
    in_msi = entry.endswith("=msi")
    name, map_path, binary = (entry[:-len("=msi")] if in_msi else entry).split("=", 2)
    return name, map_path, binary, in_msi


def main(output, version, objdump, nm, build_dir, binaries):
    build_dir = os.path.realpath(build_dir)
    source_dir = os.path.dirname(os.path.dirname(os.path.realpath(__file__)))
    deps = ninja_deps(build_dir)
    entries = [parsed_entry(entry) for entry in binaries]
    lines = [f"modacq_pasco_usblink {version}: third-party notices", "=" * 60, "",
             "modacq_pasco_usblink is under the MIT licence (LICENSE.txt). Its binaries hold",
             "code of others: what the linker took from the runtime libraries of the compiler",
             "that built them (GCC and mingw-w64, as Debian packages them), and what the",
             "compiler took from the headers of those libraries and of nlohmann-json, a",
             "library made only of headers. This file tells, for each binary, which code and",
             "under what terms, then the notices that those terms ask to travel with the",
             "binaries: they are taken from the files Debian installs with those packages and",
             "from the headers themselves. As far as these terms go, the binaries may be used",
             "and passed on freely, with these notices beside them.",
             ""]
    lines += textwrap.wrap(where_they_ship(entries), width=84, break_on_hyphens=False)
    lines += ["",
              "A host program that ships modacq_pasco_usblink.dll ships this file and LICENSE.txt",
              "beside it.", ""]
    packages, sources, within, header_notices = {}, set(), {}, {}
    json_notices, demangler = {}, False
    for name, map_path, binary, in_msi in entries:
        lines += [name, "-" * len(name)] + wrapped(PLACES[in_msi], indent="  ", more="  ")
        with open(map_path, encoding="utf-8", errors="replace") as f:
            map_text = f.read()
        symbols = run(nm, binary)
        linked = linked_files(map_text)
        headers = included_headers(build_objects(map_text, deps), deps, build_dir, source_dir)
        owners = owning_packages(set(linked) | headers)
        rows = {}
        for path in sorted(set(linked) | headers):
            package, package_version = owners[path]
            packages[package] = package_version
            what, terms, family = component(path, package, package_version)
            row = rows.setdefault((what, terms, package, package_version),
                                  {"files": [], "headers": 0, "carried": 0, "within": []})
            if path in linked:
                row["files"].append((os.path.basename(path), len(linked[path])))
                if DEMANGLER_MEMBER in linked[path]:
                    row["within"].append(f"{DEMANGLER}, under {DEMANGLER_TERMS}")
                    demangler = True
                continue
            row["headers"] += 1
            notices = carried_notices(path, PRINCIPALS[family])
            if family == "json":
                for notice in notices:
                    json_notices.setdefault(notice, set()).add(path.split("/nlohmann/", 1)[1])
                row["within"] += json_within(path, notices)
            else:
                row["carried"] += bool(notices)
                for notice in notices:
                    header_notices.setdefault((what, notice), set()).add(path)
        for (what, terms, package, package_version), row in sorted(rows.items()):
            lines.append(f"  {what}")
            lines.append(f"    terms: {terms}")
            lines.append(f"    from the Debian package {package} {package_version}:")
            for file_name, count in sorted(row["files"]):
                pulled = f" ({count} members)" if count else ""
                lines.append(f"      {file_name}{pulled}")
            if row["headers"]:
                lines.append(f"      {row['headers']} of its headers, compiled in")
            if what.startswith("libstdc++"):
                for key, who, terms_within in WITHIN_LIBSTDCXX:
                    if key in symbols:
                        within[who] = terms_within
                        lines += wrapped(f"within it: {who}, under {terms_within}")
            for text in row["within"]:
                lines += wrapped(f"within it: {text}")
            if row["carried"]:
                lines += wrapped(f"within its headers: code of others, in {row['carried']} of those "
                                 "included, under the notices of \"Code of others in the "
                                 "headers\" below")
        lines.append("")
        sources |= {s[2:] for s in source_files(objdump, binary) if s.startswith("./mingw-w64-")}

    lines += ["", "GCC's runtime libraries and headers (libstdc++, libgcc)", "=" * 60, ""]
    gcc_package = next((p for p in sorted(packages) if p in GCC_PACKAGES), None)
    if gcc_package:
        path = GCC_COPYRIGHT.format(package=gcc_package)
        lines += [f"From {path}:", "", gcc_notices(os.path.realpath(path)), ""]
    if demangler:
        built_from = run("dpkg-query", "-W", "-f=${Built-Using}", gcc_package).strip()
        if DEMANGLER_SOURCE not in built_from:
            fail(f"{gcc_package} is built from {built_from}, not {DEMANGLER_SOURCE}: read the "
                 "demangler's terms in that source's libiberty/cp-demangle.c and "
                 "include/demangle.h, and set them in packaging/third_party_notices.py")
        lines += ["", "GCC's demangler (cp-demangle.o in libstdc++)", "=" * 60, "",
                  "Its terms, as its files state them in the source the compiler was built",
                  f"from ({DEMANGLER_SOURCE}, Debian's gcc-12-source):", "",
                  DEMANGLER_NOTICE, ""]
    if within:
        lines += ["", "Code of others within libstdc++", "=" * 60, "",
                  "Debian's copyright file of the compiler does not name it; each is offered",
                  "under a choice of licences, and is taken here under the Apache License 2.0,",
                  "whose text follows, from " + APACHE_2 + ":", ""]
        lines += [f"  {who}: {terms}" for who, terms in sorted(within.items())]
        with open(APACHE_2, encoding="utf-8") as f:
            lines += ["", f.read().rstrip(), ""]
    if json_notices:
        path = f"/usr/share/doc/{JSON_PACKAGE}/copyright"
        lines += ["", "nlohmann-json", "=" * 60, "",
                  "Copyright (c) 2013-2022 Niels Lohmann <https://nlohmann.me>, and, as the",
                  "headers compiled in state them:", ""]
        for notice, files in sorted(json_notices.items()):
            holder, licence = notice.split("\n")
            lines += [f"{holder} ({', '.join(sorted(files))}), {licence}"]
        lines += ["", f"The MIT License (Expat), from {path}:", "",
                  dep5_license(path, "Expat"), ""]
    if header_notices:
        lines += ["", "Code of others in the headers", "=" * 60, "",
                  "Notices of others than the libraries' own authors, as the headers compiled",
                  "into the binaries state them, each with the headers that carry it:", ""]
        for (what, notice), files in sorted(header_notices.items()):
            shown = sorted(re.sub(r"^.*?/include/(c\+\+/)?", "", f) for f in files)
            lines += wrapped(f"In {what}: " + ", ".join(shown), indent="", more="  ")
            lines += ["", notice, ""]
    mingw_package = next((p for p in sorted(packages) if p in MINGW_PACKAGES), None)
    if mingw_package:
        path = f"/usr/share/doc/{mingw_package}/copyright"
        lines += ["", "The mingw-w64 runtime and headers", "=" * 60, "",
                  f"From {path}: its general terms, and the terms of each",
                  "source file that the debug information shows linked into a binary:", ""]
        for files, holders, name, text in mingw_terms(path, sources):
            lines += textwrap.wrap("Files: " + ("all others (the general terms)" if files == ["*"]
                                                else ", ".join(files)),
                                   width=92, subsequent_indent="  ", break_on_hyphens=False)
            lines.append(f"Copyright: {holders}")
            lines.append(f"License: {name}")
            lines += ["", text, ""] if text else [""]
    with open(output, "w", encoding="utf-8") as f:
        f.write("\n".join(lines).rstrip() + "\n")


if __name__ == "__main__":
    if len(sys.argv) < 7:
        sys.exit(__doc__)
    main(sys.argv[1], sys.argv[2], sys.argv[3], sys.argv[4], sys.argv[5], sys.argv[6:])
