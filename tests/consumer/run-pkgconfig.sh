#!/usr/bin/env bash
# Builds the consumer with make and the installed tacto.pc (MinGW-w64), then runs it under Wine:
#   run-pkgconfig.sh DIST WORK PREFIX
set -euo pipefail
dist="$1" work="$2" prefix="$3"
here="$(cd "$(dirname "$0")" && pwd)"
# Only the installed package: no .pc file of the build machine.
export PKG_CONFIG_LIBDIR="$dist/lib/pkgconfig"
pkg-config --exists --print-errors tacto
version=$(pkg-config --modversion tacto)
grep -q "TACTO_VERSION_STRING \"$version\"" "$dist/include/tacto/version.h" || {
    echo "tacto.pc says version $version, the header another" >&2
    exit 1
}
# A fresh directory: make would find an earlier run's program up to date, whatever tacto.pc says.
rm -rf "${work:?}"
mkdir -p "$work"
make -s -C "$work" -f "$here/pkgconfig/Makefile" SRC="$here" CC=i686-w64-mingw32-gcc
i686-w64-mingw32-objdump -p "$work/tacto_consumer_pc.exe" | grep 'DLL Name: Tacto.dll' >/dev/null || {
    echo "the consumer does not import Tacto.dll" >&2
    exit 1
}
cp "$(pkg-config --variable=bindir tacto)/Tacto.dll" "$work/"
"$here/../../scripts/wine-run.sh" "$prefix" "$work/tacto_consumer_pc.exe"
