"""Finishes a shipped image of the DLL build once it is linked: strips it of its symbol table and
of the DWARF that the linker keeps beside a PDB (the MinGW runtime's), then writes the header's
checksum, which stripping clears, as Windows computes it. The header's time stays 0, so the
image is the same bytes at every build; signing it later changes only what signing adds.

    finish-image.py OBJCOPY IMAGE
"""
import struct
import subprocess
import sys


def checksum(image, field):
    """The PE checksum: the 16-bit words of the file, the checksum field taken as 0, added with
    their carries folded back, plus the file's length."""
    data = image[:field] + b"\0\0\0\0" + image[field + 4 :]
    if len(data) % 2:
        data += b"\0"
    total = 0
    for (word,) in struct.iter_unpack("<H", data):
        total += word
        total = (total & 0xFFFF) + (total >> 16)
    return (total & 0xFFFF) + len(image)


def main():
    objcopy, path = sys.argv[1:]
    subprocess.run([objcopy, "--strip-all", path], check=True)
    with open(path, "r+b") as f:
        image = bytearray(f.read())
        (header,) = struct.unpack_from("<I", image, 0x3C)
        if image[header : header + 4] != b"PE\0\0":
            sys.exit(f"{path}: not a PE image")
        field = header + 4 + 20 + 64  # signature, file header, then CheckSum in the optional header
        struct.pack_into("<I", image, field, checksum(image, field))
        f.seek(0)
        f.write(image)


if __name__ == "__main__":
    main()
