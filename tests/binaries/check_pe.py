#!/usr/bin/env python3
"""Checks of the built Windows binaries, read from their PE headers.

  check_pe.py imports LIST OBJDUMP BINARY...   each binary's imports against its section of LIST
  check_pe.py tls NM DLL                       the TLS callbacks of DLL, named from its symbols
  check_pe.py version BINARY MAJOR MINOR       the image version of the optional header
  check_pe.py silent NM OBJECT...              no object of the module calls an output function
  check_pe.py sections BINARY...               the section table of a shipped, stripped binary
"""
import re
import struct
import subprocess
import sys

# Functions a runtime tends to pull in that Windows XP SP3's kernel32 does not have.
NOT_ON_XP = re.compile(
    r"^(GetTickCount64|InitializeCriticalSectionEx|InitializeSRWLock|"
    r"(Acquire|Release|TryAcquire)SRWLock(Exclusive|Shared)|InitializeConditionVariable|"
    r"SleepConditionVariable(CS|SRW)|WakeA?l?l?ConditionVariable|WakeConditionVariable|"
    r"InitOnce\w*|Fls(Alloc|Free|GetValue|SetValue)|GetSystemTimePreciseAsFileTime|"
    r"Create(Event|Mutex|Semaphore|WaitableTimer)Ex[AW]?|GetCurrentProcessorNumber\w*|"
    r"CreateThreadpool\w*|SetThreadpool\w*|CloseThreadpool\w*)$")


def fail(message):
    print("FAIL: " + message)
    sys.exit(1)


def imports_of(objdump, binary):
    """The (DLL, function) pairs the binary imports by name, as objdump lists them."""
    text = subprocess.run([objdump, "-p", binary], check=True, capture_output=True,
                          text=True).stdout
    found, dll = set(), None
    for line in text.splitlines():
        m = re.match(r"\s*DLL Name: (\S+)", line)
        if m:
            dll = m.group(1)
            continue
        m = re.match(r"\t[0-9a-f]+\s+\d+\s+(\S+)$", line)
        if dll and m:
            found.add((dll, m.group(1)))
    return found


def pinned_imports(path):
    """LIST: [binary] headers, then lines 'DLL Function  why' (why is required)."""
    sections, current = {}, None
    with open(path, encoding="utf-8") as f:
        for number, line in enumerate(f, 1):
            line = line.rstrip("\n")
            if not line.strip() or line.startswith("#"):
                continue
            m = re.match(r"\[(\S+)\]$", line)
            if m:
                current = sections.setdefault(m.group(1), set())
                continue
            parts = line.split(None, 2)
            if current is None or len(parts) < 3:
                fail(f"{path}:{number}: expected 'DLL Function  what needs it' under a [binary]")
            current.add((parts[0], parts[1]))
    return sections


def check_imports(listing, objdump, binaries):
    sections = pinned_imports(listing)
    faults = []
    for binary in binaries:
        name = binary.replace("\\", "/").rsplit("/", 1)[-1]
        if name not in sections:
            fail(f"{listing} has no section [{name}]")
        actual, pinned = imports_of(objdump, binary), sections[name]
        found = [f"{name} imports {dll} {function}, which {listing} does not list"
                 for dll, function in sorted(actual - pinned)]
        found += [f"{name} no longer imports {dll} {function}: take it out of {listing}"
                  for dll, function in sorted(pinned - actual)]
        found += [f"{name} imports {dll} {function}, which Windows XP SP3 lacks"
                  for dll, function in sorted(actual) if NOT_ON_XP.match(function)]
        if not found:
            print(f"{name}: {len(actual)} imports, as listed")
        faults += found
    for fault in faults:
        print("FAIL: " + fault)
    sys.exit(1 if faults else 0)


class Image:
    def __init__(self, path):
        with open(path, "rb") as f:
            self.data = f.read()
        pe = struct.unpack_from("<I", self.data, 0x3C)[0]
        if self.data[pe:pe + 4] != b"PE\0\0":
            fail(f"{path} is not a PE file")
        sections = struct.unpack_from("<H", self.data, pe + 6)[0]
        optional_size = struct.unpack_from("<H", self.data, pe + 20)[0]
        self.optional = pe + 24
        if struct.unpack_from("<H", self.data, self.optional)[0] != 0x10B:
            fail(f"{path} is not a 32-bit image")
        self.image_base = struct.unpack_from("<I", self.data, self.optional + 28)[0]
        self.symbol_table, self.symbol_count = struct.unpack_from("<II", self.data, pe + 12)
        self.sections, self.names = [], []
        table = self.optional + optional_size
        for i in range(sections):
            self.names.append(self.data[table + 40 * i:table + 40 * i + 8].rstrip(b"\0"))
            va_size, va, raw_size, raw = struct.unpack_from("<IIII", self.data, table + 40 * i + 8)
            self.sections.append((va, max(va_size, raw_size), raw))

    def directory(self, index):
        return struct.unpack_from("<II", self.data, self.optional + 96 + 8 * index)

    def offset(self, rva):
        for va, size, raw in self.sections:
            if va <= rva < va + size:
                return raw + rva - va
        fail(f"address {rva:#x} is in no section")


def check_tls(nm, dll):
    image = Image(dll)
    rva, size = image.directory(9)
    if size == 0:
        print("no TLS directory")
        return
    callbacks_va = struct.unpack_from("<I", image.data, image.offset(rva) + 12)[0]
    addresses = []
    if callbacks_va:
        at = image.offset(callbacks_va - image.image_base)
        while True:
            address = struct.unpack_from("<I", image.data, at)[0]
            if address == 0:
                break
            addresses.append(address)
            at += 4
    symbols = {}
    listing = subprocess.run([nm, dll], check=True, capture_output=True, text=True).stdout
    for line in listing.splitlines():
        parts = line.split()
        if len(parts) == 3 and parts[1] in "tT" and not parts[2].startswith("."):
            symbols.setdefault(int(parts[0], 16), parts[2])
    names = [symbols.get(a, f"{a:#x} (no symbol)") for a in addresses]
    print("TLS callbacks: " + (", ".join(names) or "none"))
    # The MinGW C runtime's two: one runs the thread-local initialisers of a new thread, the
    # other the destructors of thread keys when a thread ends (libgcc's emulated TLS registers
    # one for the C++ runtime's exception globals). Anything else came from a library.
    allowed = {"___dyn_tls_init@12", "___dyn_tls_dtor@12"}
    others = [n for n in names if n not in allowed]
    if others:
        fail("TLS callbacks of a library in the DLL: " + ", ".join(others))


# What shows or writes something: the C library's output and abort (which prints before it
# ends the process), the C++ standard streams, and the system's message, debug and console
# output. Undefined symbols of a Windows object, with the leading underscore of i686 names.
OUTPUT = re.compile(
    r"^(_(printf|fprintf|vfprintf|vprintf|puts|fputs|fputc|putc|putchar|fwrite|perror|abort|"
    r"_write|write|_cputs|_cprintf)|__ZSt4(cout|cerr|clog)|__ZSt5(wcout|wcerr)|"
    r"__imp__(MessageBox\w*|OutputDebugString\w*|WriteConsole\w*|WriteFile|FatalAppExit\w*|"
    r"AllocConsole)(@\d+)?)$")


def check_silent(nm, objects):
    calls = []
    for path in objects:
        listing = subprocess.run([nm, "-u", path], check=True, capture_output=True,
                                 text=True).stdout
        for line in listing.splitlines():
            symbol = line.split()[-1]
            if OUTPUT.match(symbol):
                calls.append(f"{path.rsplit('/', 1)[-1]}: {symbol}")
    print(f"{len(objects)} objects of the module read")
    if calls:
        fail("the module's own code calls an output function: " + ", ".join(calls))


def check_version(binary, major, minor):
    image = Image(binary)
    found = struct.unpack_from("<HH", image.data, image.optional + 44)
    print(f"image version {found[0]}.{found[1]}")
    if found != (int(major), int(minor)):
        fail(f"image version {found[0]}.{found[1]}, expected {major}.{minor}")


# The sections of a plain Windows binary. A name of more than 8 bytes is "/N" in the header, an
# offset in the COFF string table, which PE readers of antivirus and IT tools do not follow and
# report as suspicious; so do they a name of anything but letters after the dot, and more than
# 8 sections.
PLAIN_SECTIONS = {b".text", b".rdata", b".data", b".bss", b".idata", b".edata", b".rsrc",
                  b".reloc"}


def check_sections(binaries):
    faults = []
    for binary in binaries:
        image = Image(binary)
        name = binary.replace("\\", "/").rsplit("/", 1)[-1]
        shown = ", ".join(n.decode("latin-1") for n in image.names)
        print(f"{name}: {shown}")
        faults += [f"{name}: section {n.decode('latin-1')!r} is not one of a plain binary"
                   for n in image.names if n not in PLAIN_SECTIONS]
        if len(image.names) > 8:
            faults.append(f"{name}: {len(image.names)} sections, more than 8")
        if image.symbol_table or image.symbol_count:
            faults.append(f"{name}: a COFF symbol table of {image.symbol_count} symbols is left")
    for fault in faults:
        print("FAIL: " + fault)
    sys.exit(1 if faults else 0)


if __name__ == "__main__":
    command, args = sys.argv[1], sys.argv[2:]
    if command == "imports":
        check_imports(args[0], args[1], args[2:])
    elif command == "tls":
        check_tls(args[0], args[1])
    elif command == "version":
        check_version(*args)
    elif command == "silent":
        check_silent(args[0], args[1:])
    elif command == "sections":
        check_sections(args)
    else:
        fail("unknown command " + command)
