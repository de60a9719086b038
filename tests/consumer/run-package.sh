#!/usr/bin/env bash
# find_package(Tacto) accepts a 32-bit Windows project, found by Tacto_DIR with a user's
# toolchain file, and refuses a 64-bit or non-Windows one with the reason:
#   run-package.sh DIST WORK
set -euo pipefail
dist="$1" work="$2"
here="$(cd "$(dirname "$0")" && pwd)"
failures=0
version=$(sed -n 's/^#define TACTO_VERSION_STRING "\(.*\)"$/\1/p' "$dist/include/tacto/version.h")

# name | cmake arguments | what the configure output must contain ("found" when accepted)
cases=(
    "mingw-i686|-DPROBE_LANGUAGES=C -DCMAKE_TOOLCHAIN_FILE=$here/user-toolchain.cmake|Tacto $version found"
    "linux-native|-DPROBE_LANGUAGES=C|this project builds for Linux"
    "linux-32|-DPROBE_LANGUAGES=C -DCMAKE_C_FLAGS=-m32|this project builds for Linux"
    "windows-64|-DPROBE_LANGUAGES=NONE -DCMAKE_SYSTEM_NAME=Windows -DWIN32=1 -DCMAKE_SIZEOF_VOID_P=8|this project builds for 64-bit Windows"
)
for row in "${cases[@]}"; do
    IFS='|' read -r name arguments expected <<<"$row"
    rm -rf "${work:?}/$name"
    status=0
    # shellcheck disable=SC2086 # the arguments are words
    out=$(cmake -S "$here/package-probe" -B "$work/$name" -G Ninja -DTacto_DIR="$dist/lib/cmake/Tacto" \
        $arguments 2>&1) || status=$?
    out=$(tr -s ' \n' ' ' <<<"$out")  # CMake wraps its messages
    if [[ "$expected" == *found ]]; then
        [ "$status" = 0 ] || { echo "$name: refused: $out" >&2; failures=$((failures + 1)); continue; }
    else
        [ "$status" != 0 ] || { echo "$name: accepted" >&2; failures=$((failures + 1)); continue; }
    fi
    grep -qF "$expected" <<<"$out" || { echo "$name: no '$expected' in: $out" >&2; failures=$((failures + 1)); }
done
[ "$failures" = 0 ] && echo "find_package(Tacto) accepts and refuses as it should"
exit "$failures"
