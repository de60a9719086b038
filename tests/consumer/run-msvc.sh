#!/usr/bin/env bash
# Compiles a C consumer for the MSVC ABI with clang, links it with lld-link against Tacto.lib
# and runs it under Wine:   run-msvc.sh DIST WORK PREFIX
set -euo pipefail
dist="$1" work="$2" prefix="$3"
here="$(cd "$(dirname "$0")" && pwd)"
root="$here/../.."
mkdir -p "$work"
cflags=(--target=i686-pc-windows-msvc -O1 -Wall -Werror -I"$here/msvc/include" -I"$dist/include")
clang "${cflags[@]}" -c "$here/consumer.c" -o "$work/consumer.obj"
clang "${cflags[@]}" -c "$here/msvc/entry.c" -o "$work/entry.obj"
llvm-dlltool-14 -m i386 -k -d "$here/msvc/kernel32.def" -l "$work/kernel32.lib"
lld-link /nologo /entry:mainCRTStartup /subsystem:console /nodefaultlib \
    "$work/consumer.obj" "$work/entry.obj" "$dist/lib/Tacto.lib" "$work/kernel32.lib" \
    /out:"$work/tacto_consumer_msvc.exe"
cp "$dist/bin/Tacto.dll" "$work/"
"$root/scripts/wine-run.sh" "$prefix" "$work/tacto_consumer_msvc.exe"
