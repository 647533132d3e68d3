#!/usr/bin/env python3
"""Zips the files of a folder into an archive that depends on nothing but their names and bytes.

  make_zip.py FOLDER ZIP EPOCH

Entries in the byte order of their names, each dated EPOCH (seconds since 1970, read as UTC:
the zip's date has no time zone, so the reader's own is never applied), plain files of mode
0644, deflated at level 9, with no extra field: no owner, no other time, whoever builds where.
"""
import os
import sys
import time
import zipfile

DOS_EPOCH = 315532800  # 1980-01-01, the first date a zip entry can have


def main(folder, archive, epoch):
    date = time.gmtime(max(int(epoch), DOS_EPOCH))[:6]
    names = sorted(os.path.relpath(os.path.join(top, name), folder).replace(os.sep, "/")
                   for top, _, files in os.walk(folder) for name in files)
    partial = archive + ".part"
    with zipfile.ZipFile(partial, "w") as zip_file:
        for name in names:
            entry = zipfile.ZipInfo(name, date)
            entry.create_system = 3  # Unix, so that the mode below is read
            entry.external_attr = 0o100644 << 16
            entry.compress_type = zipfile.ZIP_DEFLATED
            with open(os.path.join(folder, name), "rb") as f:
                zip_file.writestr(entry, f.read(), compresslevel=9)
    os.replace(partial, archive)


if __name__ == "__main__":
    if len(sys.argv) != 4:
        sys.exit(__doc__)
    main(*sys.argv[1:])
