#!/usr/bin/env bash
# Makes the release archive dist/Tacto-<version>-win32.zip from the DLL build (build/dll, the
# "dll" preset): what `cmake --install` lays out (bin/ with Tacto.dll, tacto.exe and
# tacto-panel.exe and their PDBs, lib/ with both import libraries and the packages, include/), and
# what only the archive holds: the PDBs as a symbol store (symbols/), its README.md (from
# release/README.md.in), cmake/mingw-i686.cmake (the toolchain file of the examples), docs/,
# examples/, the test kit (testkit/: the simulated kernel driver, the scripts that install it in a
# Wine prefix, the shipped recordings, and its README.md) and SHA256SUMS of every file.
# Reproducible: the images carry no build time and no path of the tree, and the
# archive has sorted names, fixed modes and every date at SOURCE_DATE_EPOCH (by default the
# time of the last commit), so that two builds of one commit give the same bytes.
# Prints the archive's path and its SHA-256.
set -euo pipefail
cd "$(dirname "$0")/.."
root="$PWD"
build=build/dll

scripts/setup.sh

if [ -z "${SOURCE_DATE_EPOCH:-}" ]; then
    SOURCE_DATE_EPOCH="$(git log -1 --format=%ct 2>/dev/null)" || {
        echo "release.sh: not a git checkout; set SOURCE_DATE_EPOCH" >&2
        exit 2
    }
fi
export SOURCE_DATE_EPOCH

# Only what ships is built: the tests of the DLL are not needed for the archive.
cmake --preset dll --no-warn-unused-cli >/dev/null
cmake --build --preset dll --target Tacto tacto tacto-panel kovo_filter TactoImportLibraries \
    >/dev/null
version="$(sed -n 's/^CMAKE_PROJECT_VERSION:STATIC=//p' "$build/CMakeCache.txt")"
name="Tacto-$version-win32"
stage="$build/release/$name"
rm -rf "$build/release"
cmake --install "$build" --prefix "$stage" >/dev/null

# The PDBs also as a symbol store, the layout that symbol servers serve as files:
# symbols/NAME.pdb/<GUID><age>/NAME.pdb, the GUID's 32 hex digits and the age in hex from the PDB.
for pdb in "$stage"/bin/*.pdb; do
    summary="$(llvm-pdbutil-14 dump --summary "$pdb")"
    guid="$(sed -n 's/^ *GUID: {\([0-9A-F-]*\)}$/\1/p' <<<"$summary" | tr -d -)"
    age="$(sed -n 's/^ *Age: \([0-9]*\)$/\1/p' <<<"$summary")"
    [ ${#guid} = 32 ] && [ -n "$age" ] || { echo "release.sh: cannot read $pdb" >&2; exit 1; }
    index="$stage/symbols/${pdb##*/}/$guid$(printf '%X' "$age")"
    mkdir -p "$index"
    cp "$pdb" "$index/"
done

cp "$build/archive-README.md" "$stage/README.md"
mkdir -p "$stage/cmake" "$stage/testkit/scripts"
cp cmake/mingw-i686.cmake "$stage/cmake/"
cp -r docs examples "$stage/"
cp "$build/bin/kovo_filter.sys" "$stage/testkit/"
cp -r driver/recordings "$stage/testkit/"
cp scripts/wine-env.sh scripts/wine-prefix.sh scripts/wine-driver.sh scripts/wine-run.sh \
    "$stage/testkit/scripts/"
# The test kit's README: its own head, then what the driver does, as driver/README.md says it
# from that section on.
driver_text="$(sed -n '/^## What it does$/,$p' driver/README.md)"
[ -n "$driver_text" ] || { echo "release.sh: driver/README.md has no \"## What it does\"" >&2; exit 1; }
{ cat release/testkit/README.md; printf '\n%s\n' "$driver_text"; } >"$stage/testkit/README.md"

for file in bin/Tacto.dll bin/tacto.exe bin/tacto-panel.exe bin/Tacto.pdb bin/tacto.pdb \
    bin/tacto-panel.pdb lib/libTacto.dll.a lib/Tacto.lib include/tacto.h include/tacto.hpp; do
    [ -s "$stage/$file" ] || { echo "release.sh: $file is missing from the archive" >&2; exit 1; }
done
# No file may name the tree it was built in.
if grep -rlF -e "$root" "$stage" >&2; then
    echo "release.sh: the files above name the build tree $root" >&2
    exit 1
fi

(cd "$stage" && find . -type f ! -name SHA256SUMS -printf '%P\n' | LC_ALL=C sort |
    xargs -d '\n' sha256sum >SHA256SUMS)

mkdir -p dist
archive="dist/$name.zip"
python3 - "$build/release" "$name" "$archive" <<'PYTHON'
import os, sys, time, zipfile
base, name, archive = sys.argv[1:]
# Zip dates start in 1980 and have no time zone: the commit's time in UTC.
date = time.gmtime(max(int(os.environ["SOURCE_DATE_EPOCH"]), 315532800))[:6]
paths = []
for directory, _, files in os.walk(os.path.join(base, name)):
    paths += [os.path.relpath(os.path.join(directory, f), base) for f in files]
with zipfile.ZipFile(archive + ".part", "w") as zip:
    for path in sorted(paths):
        entry = zipfile.ZipInfo(path.replace(os.sep, "/"), date_time=date)
        entry.create_system = 3  # Unix, so that the modes below are read
        executable = path.endswith((".sh", ".exe", ".dll", ".sys"))
        entry.external_attr = (0o100755 if executable else 0o100644) << 16
        entry.compress_type = zipfile.ZIP_DEFLATED
        with open(os.path.join(base, path), "rb") as source:
            zip.writestr(entry, source.read(), compresslevel=9)
os.replace(archive + ".part", archive)
PYTHON
echo "$archive"
sha256sum "$archive"
