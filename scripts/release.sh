#!/usr/bin/env bash
# Makes the release archive dist/Tacto-<version>-win32.zip from the DLL build (build/dll, the
# "dll" preset): what `cmake --install` lays out (bin/ with Tacto.dll, tacto.exe and
# tacto-panel.exe and their PDBs, lib/ with both import libraries and the packages, include/), and
# what only the archive holds: the PDBs as a symbol store (symbols/), its README.md (from
# release/README.md.in), cmake/mingw-i686.cmake (the toolchain file of the examples), docs/,
# examples/, the test kit (testkit/: the simulated kernel driver, the scripts that install it in a
# Wine prefix, the shipped recordings, and its README.md) and SHA256SUMS of every file.
# Beside it, dist/Tacto-<version>-win32.msi, the installer, made from the same files
# (scripts/make-msi.py), and dist/Tacto-<version>-SHA256SUMS of both.
# Reproducible: the images carry no build time and no path of the tree, and the
# archive has sorted names, fixed modes and every date at SOURCE_DATE_EPOCH (by default the
# time of the last commit), so that two builds of one commit give the same bytes.
#
# Signing: with a certificate and its key, every PE of the archive and the installer are signed
# with Authenticode (osslsigncode); without them the release is unsigned, and says so. Both come
# from the release engineer, never from the repository:
#   --cert FILE           the certificate (PEM or DER), with its chain      TACTO_SIGN_CERT
#   --key FILE|URI        its private key: a file, or a PKCS#11 URI          TACTO_SIGN_KEY
#   --pass-file FILE      the key's passphrase, read from this file         TACTO_SIGN_PASS_FILE
#   --pkcs11-module FILE  the PKCS#11 module of the token that holds the key TACTO_SIGN_PKCS11_MODULE
#   --timestamp URL       an RFC 3161 time-stamping server                  TACTO_SIGN_TIMESTAMP
# Prints each artefact's path, whether it is signed, and the SHA-256 of the archive and the
# installer.
set -euo pipefail
cd "$(dirname "$0")/.."
root="$PWD"
build=build/dll

usage() {
    sed -n '/^# Signing:/,/^# Prints/p' "$0" | sed 's/^# \{0,1\}//' >&2
    exit 2
}
cert="${TACTO_SIGN_CERT:-}" key="${TACTO_SIGN_KEY:-}" pass_file="${TACTO_SIGN_PASS_FILE:-}"
module="${TACTO_SIGN_PKCS11_MODULE:-}" timestamp="${TACTO_SIGN_TIMESTAMP:-}"
while [ $# -gt 0 ]; do
    case "$1" in
    --cert | --key | --pass-file | --pkcs11-module | --timestamp)
        [ $# -ge 2 ] || { echo "release.sh: $1 needs a value" >&2; usage; }
        case "$1" in
        --cert) cert="$2" ;;
        --key) key="$2" ;;
        --pass-file) pass_file="$2" ;;
        --pkcs11-module) module="$2" ;;
        --timestamp) timestamp="$2" ;;
        esac
        shift 2
        ;;
    -h | --help) usage ;;
    *) echo "release.sh: unknown argument '$1'" >&2; usage ;;
    esac
done
if [ -n "$cert" ] || [ -n "$key" ]; then
    [ -n "$cert" ] && [ -n "$key" ] || {
        echo "release.sh: signing takes both a certificate (--cert) and its key (--key)" >&2
        exit 2
    }
    for file in "$cert" ${pass_file:+"$pass_file"} ${module:+"$module"}; do
        [ -r "$file" ] || { echo "release.sh: cannot read $file" >&2; exit 2; }
    done
    case "$key" in
    pkcs11:*) [ -n "$module" ] || {
        echo "release.sh: a PKCS#11 key ($key) takes the token's module (--pkcs11-module)" >&2
        exit 2
    } ;;
    *) [ -r "$key" ] || { echo "release.sh: cannot read $key" >&2; exit 2; } ;;
    esac
fi

scripts/setup.sh
engine="$(openssl version -e | sed -n 's/^ENGINESDIR: "\(.*\)"$/\1/p')/pkcs11.so"
if [ -n "$module" ] && [ ! -r "$engine" ]; then
    echo "release.sh: no PKCS#11 engine for OpenSSL ($engine): apt-get install libengine-pkcs11-openssl" >&2
    exit 2
fi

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

# The policy template of the settings, which the generator writes.
mkdir -p "$stage/policy"
cp -r release/policy/. "$stage/policy/"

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

for file in bin/Tacto.dll bin/tacto.exe bin/tacto-panel.exe bin/Tacto.pdb bin/tacto-tool.pdb \
    bin/tacto-panel.pdb lib/libTacto.dll.a lib/Tacto.lib include/tacto.h include/tacto.hpp; do
    [ -s "$stage/$file" ] || { echo "release.sh: $file is missing from the archive" >&2; exit 1; }
done
# No file may name the tree it was built in.
if grep -rlF -e "$root" "$stage" >&2; then
    echo "release.sh: the files above name the build tree $root" >&2
    exit 1
fi

# sign FILE: the file signed in place, with SHA-256 digests; the key's passphrase is read from
# its file, never put on a command line.
sign() {
    local options=(-certs "$cert" -key "$key" -h sha256 -n "Tacto $version")
    [ -z "$pass_file" ] || options+=(-readpass "$pass_file")
    # A key on a token goes through OpenSSL's PKCS#11 engine (libengine-pkcs11-openssl).
    [ -z "$module" ] || options+=(-pkcs11engine "$engine" -pkcs11module "$module")
    [ -z "$timestamp" ] || options+=(-ts "$timestamp")
    rm -f "$1.signed"
    if ! osslsigncode sign "${options[@]}" -in "$1" -out "$1.signed" >/dev/null; then
        rm -f "$1.signed"
        echo "release.sh: $1 could not be signed (osslsigncode's reason above)" >&2
        exit 1
    fi
    mv "$1.signed" "$1"
}
if [ -n "$cert" ]; then
    while IFS= read -r -d '' image; do sign "$image"; done < <(
        find "$stage" -type f \( -name '*.dll' -o -name '*.exe' -o -name '*.sys' \) -print0 |
            LC_ALL=C sort -z)
    signed="signed with $cert"
else
    signed="unsigned: no certificate and key given (--cert and --key, or TACTO_SIGN_CERT and TACTO_SIGN_KEY)"
    echo "release.sh: the release is $signed" >&2
fi

# The checksums cover what ships: the files as signed.
(cd "$stage" && find . -type f ! -name SHA256SUMS -printf '%P\n' | LC_ALL=C sort |
    xargs -d '\n' sha256sum >SHA256SUMS)

mkdir -p dist
installer="dist/$name.msi"
python3 scripts/make-msi.py release/Tacto.wxs "$stage" "$version" "$installer.part"
[ -z "$cert" ] || sign "$installer.part"
mv "$installer.part" "$installer"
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
(cd dist && sha256sum "$name.zip" "$name.msi" >"Tacto-$version-SHA256SUMS")
echo "$archive"
echo "$installer"
echo "$signed"
sha256sum "$archive" "$installer"
