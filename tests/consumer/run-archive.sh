#!/usr/bin/env bash
# The release archive as a user on a fresh machine meets it: made by scripts/release.sh, unpacked
# in WORK the way its README says (with Python's zipfile, which does not keep the run bit; no
# unzip on the PATH), then the sh blocks of its README and of the test kit's run as written, in
# order: the checksums, the C example built with the toolchain file and the CMake package of the
# archive, the test kit's simulated driver installed in a prefix of the test's own, with
# bin/tacto.exe info and the example run against it, then Tacto Panel on a virtual display as
# docs/panel.md says it. Every path that the archive's READMEs name must be in the archive,
# SHA256SUMS must list every file, the symbol store must hold the PDB that each image names, and
# the test kit's README must hold the driver's part of driver/README.md.
#   run-archive.sh WORK
set -euo pipefail
work="$(realpath -m "$1")"
here="$(cd "$(dirname "$0")" && pwd)"
root="$(cd "$here/../.." && pwd)"

fail() {
    echo "$1" >&2
    exit 1
}

made=$("$root/scripts/release.sh")
archive="$root/$(grep -m1 '^dist/' <<<"$made")"
name="$(basename "$archive" .zip)"
unpacked="$work/$name"
rm -rf "$work"
mkdir -p "$work/no-unzip"
cp "$archive" "$work/"
printf '#!/bin/sh\necho "unzip: command not found" >&2\nexit 127\n' >"$work/no-unzip/unzip"
chmod +x "$work/no-unzip/unzip"
trap '[ ! -d "$unpacked/wineprefix" ] ||
    bash "$unpacked/testkit/scripts/wine-prefix.sh" "$unpacked/wineprefix" stop' EXIT

# The READMEs' commands, from the archive itself.
python3 - "$archive" "$name" >"$work/readme.sh" <<'PYTHON'
import re, sys, zipfile
archive = zipfile.ZipFile(sys.argv[1])
for readme in ("README.md", "testkit/README.md"):
    text = archive.read(f"{sys.argv[2]}/{readme}").decode()
    print("\n".join(re.findall(r"^```sh\n(.*?)^```$", text, re.M | re.S)))
PYTHON
grep -q 'wine-driver.sh' "$work/readme.sh" || fail "the README runs nothing against the driver"

# As a new user's shell: none of this build's environment, no display.
status=0
out=$(cd "$work" && env -i HOME="$HOME" PATH="$work/no-unzip:$PATH" LANG=C.UTF-8 \
    bash -euo pipefail readme.sh 2>&1 | tr -d '\r') || status=$?
[ "$status" = 0 ] || fail "the READMEs' commands failed (exit $status):
$(cat "$work/readme.sh")
--- their output:
$out"
[ ! -x "$unpacked/testkit/scripts/wine-driver.sh" ] || fail "the scripts kept their run bit"
grep -Eq '^driver version +8\.2\.1040\.0$' <<<"$out" || fail "tacto.exe info: no version in: $out"
grep -qx 'driver version 8\.2\.1040' <<<"$out" || fail "the example: no version in: $out"
grep -Eq '^ *PDBFileName: Tacto\.pdb$' <<<"$out" || fail "the DLL names no Tacto.pdb in: $out"
grep -A1 -qx 'IOCTL_GetVersion' <<<"$out" && grep -Eq '^src\\device\\identity\.cpp:[0-9]+:' <<<"$out" ||
    fail "llvm-symbolizer: no IOCTL_GetVersion at src\\device\\identity.cpp in: $out"

# The kit's scripts as its README promises them: a directory that wine-prefix.sh did not make is
# refused and left as it is, and run gives the program's exit status.
mkdir -p "$work/foreign"
echo "not a prefix" >"$work/foreign/notes.txt"
status=0
(cd "$unpacked" && bash testkit/scripts/wine-prefix.sh "$work/foreign" start) >/dev/null 2>&1 ||
    status=$?
[ "$status" = 2 ] && [ "$(ls -A "$work/foreign")" = notes.txt ] ||
    fail "wine-prefix.sh took a directory that it did not make (exit $status)"
status=0
(cd "$unpacked" && bash testkit/scripts/wine-prefix.sh wineprefix start &&
    bash testkit/scripts/wine-driver.sh wineprefix run testkit/kovo_filter.sys cmd /c exit 7) \
    >/dev/null 2>&1 || status=$?
[ "$status" = 7 ] || fail "wine-driver.sh run gave $status for a program that exited 7"

# Tacto Panel from the archive on a display, as docs/panel.md says it (its sh block that runs the
# test kit): its window shows against the kit's driver, and tacto.exe beside it finds that driver.
python3 - "$unpacked/docs/panel.md" >"$work/panel.sh" <<'PYTHON'
import re, sys
blocks = re.findall(r"^```sh\n(.*?)^```$", open(sys.argv[1]).read(), re.M | re.S)
print(next((block for block in blocks if "testkit/" in block), ""), end="")
PYTHON
grep -q 'bin/tacto-panel.exe' "$work/panel.sh" ||
    fail "docs/panel.md does not say how to run the archive's panel with the test kit"
cat >"$work/panel-on-screen.sh" <<'SCRIPT'
set -euo pipefail
check="$1"
prefix="$(grep -m1 -oE 'wine-prefix.sh [^ ]+' panel.sh | cut -d' ' -f2)"
# The panel and the prefix's server end with this script, however it ends.
trap 'WINEPREFIX="$PWD/$prefix" wineserver -k 2>/dev/null || true; wait 2>/dev/null || true' EXIT
bash -euo pipefail panel.sh >panel.log 2>&1 &
# Its window, then a picture of it that shows the window (not a blank one before its paint).
for ((tries = 0; ; tries++)); do
    geometry="$(xwininfo -root -tree | grep -m1 '"Tacto Panel": ("tacto-panel.exe"' |
        grep -oE '[0-9]+x[0-9]+\+[0-9]+\+[0-9]+' | head -1 || true)"
    if [ -n "$geometry" ]; then
        import -window root -crop "$geometry" +repage panel.png
        python3 "$check" panel.png >check.log 2>&1 && break
    fi
    [ $tries -lt 600 ] || {
        echo "no picture of Tacto Panel within 60 s"
        cat panel.log check.log 2>/dev/null || true
        exit 1
    }
    sleep 0.1
done
beside=0
bash testkit/scripts/wine-run.sh "$prefix" bin/tacto.exe get TapSettings >beside.log 2>&1 ||
    beside=$?
WINEPREFIX="$PWD/$prefix" wineserver -k || true
wait || true
bash testkit/scripts/wine-prefix.sh "$prefix" stop
trap - EXIT
[ $beside = 0 ] || { echo "tacto.exe beside the panel: exit $beside"; cat beside.log; exit 1; }
echo "$geometry"
SCRIPT
cat >"$work/panel-check.py" <<PYTHON
import sys
sys.path.insert(0, "$root/tests/wine/panel")
from check_screenshots import problems
found = problems(sys.argv[1], None, None)
print("\\n".join(found))
sys.exit(1 if found else 0)
PYTHON
cp "$work/panel.sh" "$work/panel-on-screen.sh" "$unpacked/"
status=0
out=$(cd "$unpacked" && xvfb-run -a -s '-screen 0 1366x768x24' bash panel-on-screen.sh \
    "$work/panel-check.py" 2>&1) || status=$?
[ "$status" = 0 ] || fail "the archive's panel on a display (exit $status): $out"
rm -rf "$unpacked/panel.sh" "$unpacked/panel-on-screen.sh" "$unpacked/panel.log" \
    "$unpacked/beside.log" "$unpacked/check.log" "$unpacked/panel.png" "$unpacked/panelprefix"

# SHA256SUMS names every file of the archive but itself, and the test kit's README holds the
# driver's answers, the part of driver/README.md from "What it does" on.
python3 - "$archive" "$name" "$root/driver/README.md" <<'PYTHON'
import sys, zipfile
archive, name, driver_readme = sys.argv[1:4]
archive = zipfile.ZipFile(archive)
files = sorted(entry[len(name) + 1:] for entry in archive.namelist() if not entry.endswith("/"))
files.remove("SHA256SUMS")
summed = sorted(line.split(None, 1)[1].strip()
                for line in archive.read(f"{name}/SHA256SUMS").decode().splitlines() if line.strip())
if summed != files:
    sys.exit("SHA256SUMS does not list every file: not listed " +
             ", ".join(sorted(set(files) - set(summed))) + "; listed but not there " +
             ", ".join(sorted(set(summed) - set(files))))
with open(driver_readme) as f:
    driver = f.read()
part = driver[driver.index("## What it does\n"):]
kit = archive.read(f"{name}/testkit/README.md").decode()
if not kit.rstrip().endswith(part.rstrip()):
    sys.exit("testkit/README.md does not end with driver/README.md from \"What it does\" on")
PYTHON

# Each image names its PDB by file name, GUID and age, and the symbol store holds that PDB where a
# debugger asks for it, symbols/NAME.pdb/<GUID><age>/NAME.pdb, the same file as beside the image.
python3 - "$unpacked" <<'PYTHON'
import filecmp, os, struct, sys
top = sys.argv[1]
problems = []
for image in ("bin/Tacto.dll", "bin/tacto.exe", "bin/tacto-panel.exe"):
    data = open(os.path.join(top, image), "rb").read()
    header = struct.unpack_from("<I", data, 0x3C)[0]
    optional = header + 24
    sections = struct.unpack_from("<H", data, header + 6)[0]
    rva, size = struct.unpack_from("<II", data, optional + 96 + 6 * 8)  # the debug directory
    table = optional + struct.unpack_from("<H", data, header + 20)[0]
    def offset(address):
        for i in range(sections):
            vsize, vaddr, _, raw = struct.unpack_from("<IIII", data, table + 40 * i + 8)
            if vaddr <= address < vaddr + vsize:
                return address - vaddr + raw
    record = None
    for entry in range(size // 28):
        kind, _, _, pointer = struct.unpack_from("<IIII", data, offset(rva) + 28 * entry + 12)
        if kind == 2:  # CodeView
            record = data[pointer:]
    if record is None or record[:4] != b"RSDS":
        problems.append(f"{image}: no CodeView record")
        continue
    d1, d2, d3 = struct.unpack_from("<IHH", record, 4)
    guid = f"{d1:08X}{d2:04X}{d3:04X}{record[12:20].hex().upper()}"
    age = struct.unpack_from("<I", record, 20)[0]
    name = record[24:record.index(b"\0", 24)].decode()
    stored = os.path.join(top, "symbols", name, f"{guid}{age:X}", name)
    beside = os.path.join(top, os.path.dirname(image), name)
    if not os.path.exists(stored):
        problems.append(f"{image}: asks for {name} {guid} {age}, not in symbols/")
    elif not filecmp.cmp(stored, beside, shallow=False):
        problems.append(f"{image}: symbols/ holds another {name} than bin/")
# Windows takes file names whatever their case: no two paths of the archive may be one there.
seen = {}
for directory, folders, files in os.walk(top):
    for name in folders + files:
        path = os.path.relpath(os.path.join(directory, name), top)
        if path.lower() in seen:
            problems.append(f"{path} and {seen[path.lower()]} are one file on Windows")
        seen[path.lower()] = path
if problems:
    sys.exit("\n".join(problems))
PYTHON

# Every path named in code in the READMEs is in the archive, from its top or from the README.
python3 - "$unpacked" <<'PYTHON'
import os, re, sys
top = sys.argv[1]
missing = []
for readme in ("README.md", "testkit/README.md"):
    text = open(os.path.join(top, readme)).read()
    for path in re.findall(r"`([A-Za-z0-9_.-]+/[A-Za-z0-9_./-]*)`", text):
        places = (os.path.join(top, path), os.path.join(top, os.path.dirname(readme), path))
        if not any(os.path.exists(place) for place in places):
            missing.append(f"{readme}: {path}")
if missing:
    sys.exit("paths that the archive does not hold:\n" + "\n".join(missing))
PYTHON
echo "the archive works as its READMEs say, unpacked without unzip"
