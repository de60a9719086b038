#!/usr/bin/env bash
# Builds the C and C++ examples against the installed package with a user's toolchain file and
# Tacto_DIR, then runs each under Wine without a driver (it must say that the driver is not
# loaded) and against the simulated driver (it must read the version and change its setting):
#   run-examples.sh DIST WORK PREFIX DRIVER.sys
set -euo pipefail
dist="$1" work="$2" prefix="$3" driver="$4"
here="$(cd "$(dirname "$0")" && pwd)"
root="$here/../.."

fail() {
    echo "$1" >&2
    exit 1
}

for example in c cpp; do
    build="$work/$example"
    exe="$build/tacto_example_$example.exe"
    # A fresh build tree each run, so that the Tacto.dll beside the program is this build's copy.
    rm -rf "${build:?}"
    cmake -S "$root/examples/$example" -B "$build" -G Ninja \
        -DCMAKE_TOOLCHAIN_FILE="$here/user-toolchain.cmake" \
        -DTacto_DIR="$dist/lib/cmake/Tacto" >/dev/null
    cmake --build "$build" >/dev/null
    [ -f "$build/Tacto.dll" ] || fail "$example: Tacto.dll was not put beside the program"
    # Only Tacto.dll and system DLLs: the C++ runtime is linked in.
    dlls=$(i686-w64-mingw32-objdump -p "$exe" | sed -n 's/.*DLL Name: //p' | sort -u | tr '\n' ' ')
    for dll in $dlls; do
        case "${dll,,}" in
        tacto.dll | kernel32.dll | msvcrt.dll | user32.dll | advapi32.dll) ;;
        *) fail "$example: imports $dll, which does not ship with Windows" ;;
        esac
    done

    status=0
    out=$("$root/scripts/wine-run.sh" "$prefix" "$exe" 2>&1) || status=$?
    [ "$status" = 1 ] || fail "$example without a driver exited $status: $out"
    grep -q 'the driver is not loaded (.*error 2)' <<<"$out" ||
        fail "$example without a driver did not say so: $out"

    status=0
    out=$("$root/scripts/wine-driver.sh" "$prefix" run "$driver" "$exe" 2>&1) || status=$?
    [ "$status" = 0 ] || fail "$example against the driver exited $status: $out"
    grep -q 'driver version 8\.2\.1040' <<<"$out" || fail "$example: no version in: $out"
    echo "$out"
done
