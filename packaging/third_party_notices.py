#!/usr/bin/env python3
"""Writes THIRD-PARTY-NOTICES.txt of the release package: for each shipped binary, the code of
others that the linker put into it, and the terms and notices of that code, taken from the
files that Debian installs with the packages it came from.

  third_party_notices.py OUTPUT VERSION OBJDUMP NM NAME=MAP=BINARY...

MAP is the binary's link map (ld -Map), BINARY the linked file before stripping, whose debug
information names the sources of the runtime's objects. What the linker pulled in from outside
the build is read from the map: each library member and start-up file, and the Debian package
owning it (dpkg -S). A file of a package this script does not know fails the build, so that no
binary ships with code whose terms are not told.
"""
import fnmatch
import os
import re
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

def linked_files(map_path):
    """{file path: sorted member names} of what the map says the link used from absolute paths:
    archive members pulled in, and object files loaded whole (start-up files)."""
    with open(map_path, encoding="utf-8", errors="replace") as f:
        text = f.read()
    used = {}
    pulled, _, rest = text.partition("\nDiscarded input sections")
    for m in re.finditer(r"^(/\S+?\.a)\((.+?)\)$", pulled, re.M):
        used.setdefault(os.path.realpath(m.group(1)), set()).add(m.group(2))
    for m in re.finditer(r"^LOAD (/\S+\.o)$", rest, re.M):
        used.setdefault(os.path.realpath(m.group(1)), set())
    return {path: sorted(members) for path, members in used.items()}


def owning_package(path):
    """The Debian package that installed the file, with its version."""
    found = run("dpkg-query", "-S", path).split(":", 1)[0].strip()
    version = run("dpkg-query", "-W", "-f=${Version}", found)
    return found, version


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
MINGW_PACKAGES = {"mingw-w64-i686-dev"}
GCC_TERMS = "GPL-3.0-or-later WITH GCC-exception-3.1 (the GCC Runtime Library Exception)"

# Code that GCC's C++ library holds from other projects, which Debian's copyright file of the
# compiler does not name, found in a binary by its namespace in the symbols.
WITHIN_LIBSTDCXX = [
    ("3ryu", "Ryu, by Ulf Adams (std::to_chars of floating-point numbers)",
     "Apache-2.0 OR BSL-1.0"),
    ("10fast_float", "fast_float, by Daniel Lemire and others (std::from_chars of "
     "floating-point numbers)", "Apache-2.0 OR MIT"),
]


def component(path, package):
    """(component, terms) of a file of a known package."""
    name = os.path.basename(path)
    if package in GCC_PACKAGES:
        if name.startswith("libstdc++"):
            return "libstdc++, GCC's C++ library", GCC_TERMS
        return "libgcc, GCC's low-level runtime and unwinder", GCC_TERMS
    if package in MINGW_PACKAGES:
        return "the mingw-w64 runtime (start-up code, C runtime glue, import stubs)", \
            "ZPL-2.1, with parts under the terms listed for mingw-w64 below"
    fail(f"{path} comes from the package {package}, whose terms this script does not know: "
         "add them to packaging/third_party_notices.py")


def main(output, version, objdump, nm, binaries):
    lines = [f"modacq_pasco_usblink {version}: third-party notices", "=" * 60, "",
             "modacq_pasco_usblink is under the MIT licence (LICENSE.txt). The linker put into",
             "each of its binaries code of others, from the runtime libraries of the compiler",
             "that built them (GCC and mingw-w64, as Debian packages them). This file tells,",
             "for each binary, which code and under what terms, then the notices that those",
             "terms ask to travel with the binaries: they are taken from the files Debian",
             "installs with those packages. As far as these terms go, the binaries may be",
             "used and passed on freely, with these notices beside them.",
             "",
             "A host program that ships modacq_pasco_usblink.dll ships this file and LICENSE.txt",
             "beside it.", ""]
    packages, sources, within = {}, set(), {}
    for entry in binaries:
        name, map_path, binary = entry.split("=", 2)
        lines += [name, "-" * len(name)]
        symbols = run(nm, binary)
        rows = {}
        for path, members in sorted(linked_files(map_path).items()):
            package, package_version = owning_package(path)
            packages[package] = package_version
            what, terms = component(path, package)
            rows.setdefault((what, terms, package, package_version), []).append(
                (os.path.basename(path), len(members)))
        for (what, terms, package, package_version), files in sorted(rows.items()):
            lines.append(f"  {what}")
            lines.append(f"    terms: {terms}")
            lines.append(f"    from the Debian package {package} {package_version}:")
            for file_name, count in sorted(files):
                pulled = f" ({count} members)" if count else ""
                lines.append(f"      {file_name}{pulled}")
            if what.startswith("libstdc++"):
                for key, who, terms_within in WITHIN_LIBSTDCXX:
                    if key in symbols:
                        within[who] = terms_within
                        lines += textwrap.wrap(f"within it: {who}, under {terms_within}",
                                               width=92, initial_indent="    ",
                                               subsequent_indent="      ")
        lines.append("")
        sources |= {s[2:] for s in source_files(objdump, binary) if s.startswith("./mingw-w64-")}

    lines += ["", "GCC's runtime libraries (libstdc++, libgcc)", "=" * 60, ""]
    gcc_package = next((p for p in sorted(packages) if p in GCC_PACKAGES), None)
    if gcc_package:
        path = GCC_COPYRIGHT.format(package=gcc_package)
        lines += [f"From {path}:", "", gcc_notices(os.path.realpath(path)), ""]
    if within:
        lines += ["", "Code of others within libstdc++", "=" * 60, "",
                  "Debian's copyright file of the compiler does not name it; each is offered",
                  "under a choice of licences, and is taken here under the Apache License 2.0,",
                  "whose text follows, from " + APACHE_2 + ":", ""]
        lines += [f"  {who}: {terms}" for who, terms in sorted(within.items())]
        with open(APACHE_2, encoding="utf-8") as f:
            lines += ["", f.read().rstrip(), ""]
    mingw_package = next((p for p in sorted(packages) if p in MINGW_PACKAGES), None)
    if mingw_package:
        path = f"/usr/share/doc/{mingw_package}/copyright"
        lines += ["", "The mingw-w64 runtime", "=" * 60, "",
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
    if len(sys.argv) < 6:
        sys.exit(__doc__)
    main(sys.argv[1], sys.argv[2], sys.argv[3], sys.argv[4], sys.argv[5:])
