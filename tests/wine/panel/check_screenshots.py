#!/usr/bin/env python3
"""The pictures of Tacto Panel's pages show its window: each the size of the window, and not a
blank image (a window shows text, lines and controls in several colours), not pixel for pixel;
one of each page at 96 DPI and one at 144 (panel-<page>-144.png), which fits a screen of 1366x768
with the window's caption and a taskbar. The pages are the rows of tools/panel/pages.inc.

  check_screenshots.py --take SCRIPT FOLDER   takes the pictures with SCRIPT into FOLDER, each
                                              the size of the window that SCRIPT names
  check_screenshots.py FOLDER                 the pictures that FOLDER holds (docs/)
"""
import os
import re
import subprocess
import sys
import zlib

PAGE_TABLE = os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "..", "..", "tools",
                          "panel", "pages.inc")
# A picture of the window is at least this large; one colour covers less of it than this.
SMALLEST = (600, 400)
MOST_OF_ONE_COLOUR = 0.9
FEWEST_COLOURS = 16
# Each DPI's pictures: the name's suffix, and the largest window it may show: at 144 DPI, a
# screen of 1366x768 less a caption and a taskbar (each some 45 pixels at that DPI).
DPIS = [("", None), ("-144", (1366, 768 - 2 * 45))]


def pages():
    """The pictures' names, as the pages' table gives them: TACTO_PAGE_ROW(DEVICE, device, ...)."""
    with open(PAGE_TABLE) as table:
        return re.findall(r"^TACTO_PAGE_ROW\(\w+, *(\w+),", table.read(), re.M)


def pixels(path):
    """The width, the height, the bytes a pixel takes and the rows of pixels of a PNG of 8-bit
    colour, unfiltered."""
    with open(path, "rb") as file:
        data = file.read()
    if data[:8] != b"\x89PNG\r\n\x1a\n":
        raise ValueError("not a PNG")
    at, idat, header = 8, b"", None
    while at < len(data):
        length = int.from_bytes(data[at:at + 4], "big")
        kind, body = data[at + 4:at + 8], data[at + 8:at + 8 + length]
        if kind == b"IHDR":
            header = body
        elif kind == b"IDAT":
            idat += body
        at += 12 + length
    width, height = int.from_bytes(header[0:4], "big"), int.from_bytes(header[4:8], "big")
    depth, colour = header[8], header[9]
    # RGB, RGBA, grey, grey and alpha, or an index into the palette: a colour each.
    channels = {2: 3, 6: 4, 0: 1, 4: 2, 3: 1}.get(colour)
    if depth != 8 or channels is None:
        raise ValueError(f"a PNG of depth {depth} and colour type {colour}")
    raw, stride, rows, previous = zlib.decompress(idat), width * channels, [], bytearray(width * channels)
    for y in range(height):
        line = raw[y * (stride + 1):(y + 1) * (stride + 1)]
        kind, row = line[0], bytearray(line[1:])
        for i in range(stride):
            left = row[i - channels] if i >= channels else 0
            up, corner = previous[i], previous[i - channels] if i >= channels else 0
            if kind == 1:
                row[i] = (row[i] + left) & 0xFF
            elif kind == 2:
                row[i] = (row[i] + up) & 0xFF
            elif kind == 3:
                row[i] = (row[i] + (left + up) // 2) & 0xFF
            elif kind == 4:
                p = left + up - corner
                pa, pb, pc = abs(p - left), abs(p - up), abs(p - corner)
                row[i] = (row[i] + (left if pa <= pb and pa <= pc else up if pb <= pc else corner)) & 0xFF
        rows.append(bytes(row))
        previous = row
    return width, height, channels, rows


def problems(path, size, largest):
    try:
        width, height, channels, rows = pixels(path)
    except (OSError, ValueError, zlib.error) as error:
        return [f"{path}: cannot be read ({error})"]
    found = []
    if size and (width, height) != size:
        found.append(f"{path}: {width}x{height}, but the window is {size[0]}x{size[1]}")
    if largest and (width > largest[0] or height > largest[1]):
        found.append(f"{path}: {width}x{height} does not fit {largest[0]}x{largest[1]}")
    if width < SMALLEST[0] or height < SMALLEST[1]:
        found.append(f"{path}: {width}x{height} is smaller than the panel's window")
    counts = {}
    for row in rows:
        for x in range(0, len(row), channels):
            colour = row[x:x + channels]
            counts[colour] = counts.get(colour, 0) + 1
    commonest = max(counts.values())
    if len(counts) < FEWEST_COLOURS or commonest > MOST_OF_ONE_COLOUR * width * height:
        found.append(f"{path}: blank ({len(counts)} colours, the commonest on "
                     f"{100 * commonest // (width * height)} % of it)")
    return found


def main(arguments):
    sizes = {}
    if arguments[:1] == ["--take"]:
        script, folder = arguments[1:3]
        taken = subprocess.run([script, folder], capture_output=True, text=True)
        print(taken.stdout, taken.stderr, sep="")
        if taken.returncode != 0:
            print(f"{script} failed with exit status {taken.returncode}")
            return 1
        # "panel-device.png: 862x525+3+22", "panel-device-144.png: ..."
        for name, width, height in re.findall(r"^panel-([\w-]+)\.png: (\d+)x(\d+)\+", taken.stdout, re.M):
            sizes[name] = (int(width), int(height))
    else:
        folder = arguments[0]
    found = []
    names = pages()
    if not names:
        found.append(f"{PAGE_TABLE}: no page")
    for page in names:
        for suffix, largest in DPIS:
            name = page + suffix
            if arguments[:1] == ["--take"] and name not in sizes:
                found.append(f"{name}: the script named no window for it")
            found += problems(f"{folder}/panel-{name}.png", sizes.get(name), largest)
    for problem in found:
        print(problem)
    print(f"{len(names) * len(DPIS)} pictures in {folder}: " +
          ("FAILED" if found else "each shows the window"))
    return 1 if found else 0


if __name__ == "__main__":
    sys.exit(main(sys.argv[1:]))
