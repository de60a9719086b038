#!/usr/bin/env python3
"""Makes the installer of a release, Tacto-<version>-win32.msi, from the files that the archive
ships (STAGE) and the WiX source that the generator writes (release/Tacto.wxs), with wixl; then
runs on the package the SQL of the source's "msibuild:" lines (what wixl does not write: the
condition of the store mode's component, a non-advertised shortcut, ...) and gives it a summary
whose package code and dates follow from what it holds, so that two builds of one commit give the
same bytes.

    make-msi.py WXS STAGE VERSION OUTPUT

The product code follows from the version (a major upgrade needs a new one for each version), the
package code from the version and the files, both as name-based UUIDs under the upgrade code; the
dates are SOURCE_DATE_EPOCH's.
"""
import hashlib
import os
import re
import struct
import subprocess
import sys
import uuid


def files_digest(stage):
    """SHA-256 over every file of the stage, its path and contents, in a fixed order."""
    digest = hashlib.sha256()
    for directory, _, files in sorted(os.walk(stage)):
        for name in sorted(files):
            path = os.path.join(directory, name)
            digest.update(os.path.relpath(path, stage).encode() + b"\0")
            with open(path, "rb") as f:
                digest.update(hashlib.sha256(f.read()).digest())
    return digest.hexdigest()


def set_summary_dates(path, epoch):
    """Sets the creation and last-saved dates of the MSI's summary information (a property set
    stream of the compound file) to the given Unix time, in place: wixl writes the time of the
    build there."""
    data = bytearray(open(path, "rb").read())
    if data[:8] != bytes.fromhex("D0CF11E0A1B11AE1"):
        sys.exit(f"{path}: not a compound file")
    sector = 1 << struct.unpack_from("<H", data, 0x1E)[0]
    mini = 1 << struct.unpack_from("<H", data, 0x20)[0]
    cutoff, mini_fat_start = struct.unpack_from("<I", data, 0x38)[0], struct.unpack_from(
        "<I", data, 0x3C)[0]
    directory_start = struct.unpack_from("<I", data, 0x30)[0]

    def offset(n):
        return (n + 1) * sector

    # The FAT, from the header's DIFAT and the DIFAT sectors after it.
    fat_sectors = [s for s in struct.unpack_from("<109I", data, 0x4C) if s < 0xFFFFFFFA]
    difat, count = struct.unpack_from("<II", data, 0x44)
    for _ in range(count):
        entries = struct.unpack_from(f"<{sector // 4}I", data, offset(difat))
        fat_sectors += [s for s in entries[:-1] if s < 0xFFFFFFFA]
        difat = entries[-1]
    fat = []
    for s in fat_sectors:
        fat += struct.unpack_from(f"<{sector // 4}I", data, offset(s))

    def chain(start, table):
        while start < 0xFFFFFFFA:
            yield start
            start = table[start]

    directory = b"".join(data[offset(s):offset(s) + sector] for s in chain(directory_start, fat))
    entries = [directory[i:i + 128] for i in range(0, len(directory), 128)]
    root_start = struct.unpack_from("<I", entries[0], 116)[0]
    mini_fat = []
    for s in chain(mini_fat_start, fat):
        mini_fat += struct.unpack_from(f"<{sector // 4}I", data, offset(s))
    mini_stream = [offset(s) + i for s in chain(root_start, fat) for i in range(0, sector, mini)]

    for entry in entries:
        length = struct.unpack_from("<H", entry, 64)[0]
        if entry[:length].decode("utf-16-le").rstrip("\0") != "\x05SummaryInformation":
            continue
        start, size = struct.unpack_from("<II", entry, 116)
        if size >= cutoff:
            places = [offset(s) + i for s in chain(start, fat) for i in range(sector)]
        else:
            places = [mini_stream[s] + i for s in chain(start, mini_fat) for i in range(mini)]
        places = places[:size]
        stream = bytes(data[p] for p in places)
        section = struct.unpack_from("<I", stream, 44)[0]
        count = struct.unpack_from("<I", stream, section + 4)[0]
        filetime = struct.pack("<Q", (epoch + 11644473600) * 10_000_000)
        for i in range(count):
            pid, at = struct.unpack_from("<II", stream, section + 8 + 8 * i)
            kind = struct.unpack_from("<I", stream, section + at)[0]
            if pid in (12, 13) and kind == 64:  # created and last saved, as a FILETIME
                for j, byte in enumerate(filetime):
                    data[places[section + at + 4 + j]] = byte
        with open(path, "r+b") as f:
            f.write(data)
        return
    sys.exit(f"{path}: no summary information")


def main():
    wxs, stage, version, output = sys.argv[1:]
    if "SOURCE_DATE_EPOCH" not in os.environ:
        sys.exit("make-msi.py: set SOURCE_DATE_EPOCH, the time that the package's dates take")
    epoch = int(os.environ["SOURCE_DATE_EPOCH"])
    with open(wxs) as f:
        source = f.read()
    upgrade = uuid.UUID(re.search(r'UpgradeCode="([0-9A-F-]+)"', source).group(1))
    product = str(uuid.uuid5(upgrade, f"product {version}")).upper()
    package = str(uuid.uuid5(upgrade, f"package {version} {files_digest(stage)}")).upper()
    # The cabinet keeps each file's date: the release's.
    for directory, _, files in os.walk(stage):
        for name in files:
            os.utime(os.path.join(directory, name), (epoch, epoch))
    # wixl takes the sources relative to the current directory only.
    source_dir = os.path.relpath(stage)
    subprocess.run(["wixl", "-a", "x86", "-D", f"SourceDir={source_dir}", "-D", f"Version={version}",
                    "-D", f"ProductCode={product}", "-o", output, wxs], check=True)
    for query in re.findall(r"<!-- msibuild: (.*?) -->", source):
        subprocess.run(["msibuild", output, "-q", query], check=True)
    subprocess.run(["msibuild", output, "-s", f"Tacto {version}", "Kovo", "Intel;1033",
                    "{" + package + "}"], check=True)
    set_summary_dates(output, epoch)


if __name__ == "__main__":
    main()
