#!/usr/bin/env bash
# Builds the MinGW consumer project against the installed package and runs it under Wine:
#   run-mingw.sh DIST WORK PREFIX
set -euo pipefail
dist="$1" work="$2" prefix="$3"
here="$(cd "$(dirname "$0")" && pwd)"
root="$here/../.."
cmake -S "$here/mingw" -B "$work" -G Ninja --no-warn-unused-cli \
    -DCMAKE_TOOLCHAIN_FILE="$root/cmake/mingw-i686.cmake" -DCMAKE_PREFIX_PATH="$dist" \
    -DCMAKE_EXE_LINKER_FLAGS=-static >/dev/null
cmake --build "$work" >/dev/null
# It must link by import library: no GetProcAddress of Tacto's names in its own code.
imports=$(i686-w64-mingw32-objdump -p "$work/tacto_consumer.exe")
if ! grep -q 'DLL Name: Tacto.dll' <<<"$imports"; then
    echo "the consumer does not import Tacto.dll" >&2
    exit 1
fi
cp "$dist/bin/Tacto.dll" "$work/"
"$root/scripts/wine-run.sh" "$prefix" "$work/tacto_consumer.exe"
