#!/usr/bin/env python3
"""The package's THIRD-PARTY-NOTICES.txt names, under each shipped binary, every library and
start-up file that the binary's link map shows taken from outside the build.

  check_notices.py ZIP SYMBOLS_ZIP MAP...     (each MAP is NAME.map, NAME a shipped binary)

It also shows that it would see a library missing: the first map with one more archive member
of a library the notices do not name must give that library, and only it.
"""
import os
import re
import sys
import zipfile

NOTICES = "THIRD-PARTY-NOTICES.txt"
# A member of the POSIX-threads library, which what ships must not link and so the notices do
# not name.
UNNAMED_MEMBER = ("/usr/lib/gcc/i686-w64-mingw32/12-win32/../../../../i686-w64-mingw32/lib/"
                  "libwinpthread.a(libwinpthread_la-thread.o)\n"
                  "                              somewhere.o (pthread_create)\n")


def outside_files(map_text):
    """Names of the archives and object files from absolute paths that the map shows used."""
    pulled, _, rest = map_text.partition("\nDiscarded input sections")
    names = {os.path.basename(m) for m in re.findall(r"^(/\S+?\.a)\(", pulled, re.M)}
    names |= {os.path.basename(m) for m in re.findall(r"^LOAD (/\S+\.o)$", rest, re.M)}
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


def unnamed(map_text, notices, binary):
    block = block_of(notices, binary)
    if block is None:
        return ["(no section for " + binary + ")"]
    named = {word for line in block for word in line.split()}
    return sorted(outside_files(map_text) - named)


def main(zip_path, symbols_zip, maps):
    faults = []
    with zipfile.ZipFile(zip_path) as z:
        notices = z.read(NOTICES).decode("utf-8").replace("\r\n", "\n")
    with zipfile.ZipFile(symbols_zip) as z:
        if z.read(NOTICES).decode("utf-8").replace("\r\n", "\n") != notices:
            faults.append(f"the symbols archive's {NOTICES} is not the package's")
    texts = {}
    for map_path in maps:
        binary = os.path.basename(map_path)[:-len(".map")]
        with open(map_path, encoding="utf-8", errors="replace") as f:
            texts[binary] = f.read()
        files = outside_files(texts[binary])
        if not files:
            faults.append(f"{map_path} shows nothing linked from outside the build")
        missing = unnamed(texts[binary], notices, binary)
        print(f"{binary}: {len(files)} libraries and start-up files, "
              f"{len(files) - len(missing)} named")
        faults += [f"{binary} links {name}, which {NOTICES} does not name under it"
                   for name in missing]
    binary, text = next(iter(texts.items()))
    fixture = text.replace("\nDiscarded input sections", "\n" + UNNAMED_MEMBER +
                           "\nDiscarded input sections", 1)
    seen = unnamed(fixture, notices, binary)
    if seen != ["libwinpthread.a"]:
        faults.append(f"a map with a member of libwinpthread.a added gives {seen}, "
                      "not that library alone")
    for fault in faults:
        print("FAIL: " + fault)
    sys.exit(1 if faults else 0)


if __name__ == "__main__":
    if len(sys.argv) < 4:
        sys.exit(__doc__)
    main(sys.argv[1], sys.argv[2], sys.argv[3:])
