#!/usr/bin/env python3
"""Writes a zip whose bytes depend on its files' names and contents alone.

Usage: release_zip.py OUT.zip FILE...

The members go in the order given, under their bare names, each with the
same date, permissions and compression, so that packing the same files again
gives the same zip whatever their times on disk. OUT.zip is written to a
temporary file beside it and then moved into place.
"""

import os
import sys
import zipfile

FIXED_DATE = (1980, 1, 1, 0, 0, 0)
UNIX_FILE = 0o100644


def pack(out, files):
    temporary = out + ".part"
    with zipfile.ZipFile(temporary, "w") as archive:
        for path in files:
            member = zipfile.ZipInfo(os.path.basename(path), date_time=FIXED_DATE)
            member.create_system = 3
            member.external_attr = UNIX_FILE << 16
            member.compress_type = zipfile.ZIP_DEFLATED
            with open(path, "rb") as source:
                archive.writestr(member, source.read(), compresslevel=9)
    os.replace(temporary, out)


def main(argv):
    if len(argv) < 3:
        sys.stderr.write("usage: release_zip.py OUT.zip FILE...\n")
        return 2
    names = [os.path.basename(path) for path in argv[2:]]
    if len(set(names)) != len(names):
        sys.stderr.write("release_zip.py: two files of the same name\n")
        return 2
    pack(argv[1], argv[2:])
    return 0


if __name__ == "__main__":
    sys.exit(main(sys.argv))
