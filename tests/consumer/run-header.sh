#!/usr/bin/env bash
# The installed header compiles as C89, C99, C11, C++98 and C++17 with -Wall -Wextra
# -pedantic-errors -Werror, with MinGW-w64 and with clang for the MSVC ABI, and stops with its
# own message outside 32-bit Windows:
#   run-header.sh DIST
set -euo pipefail
dist="$1"
here="$(cd "$(dirname "$0")" && pwd)"
strict=(-Wall -Wextra -pedantic-errors -Werror -fsyntax-only -I"$dist/include")
msvc=(--target=i686-pc-windows-msvc -I"$here/msvc/include")
failures=0
for std in c89 c99 c11 c++98 c++17; do
    case "$std" in
    c++*) mingw=i686-w64-mingw32-g++-posix language=c++ ;;
    *) mingw=i686-w64-mingw32-gcc-posix language=c ;;
    esac
    for compiler in mingw msvc; do
        if [ "$compiler" = mingw ]; then
            command=("$mingw" -x "$language" -std="$std" "${strict[@]}" "$here/header_check.c")
        else
            command=(clang "${msvc[@]}" -x "$language" -std="$std" "${strict[@]}" "$here/header_check.c")
        fi
        if ! out=$("${command[@]}" 2>&1); then
            echo "$compiler $std: $out" >&2
            failures=$((failures + 1))
        fi
    done
done

# Outside 32-bit Windows the header stops with its own message, with or without a <windows.h>.
refused=(
    "clang --target=x86_64-pc-windows-msvc -I$here/msvc/include"
    "gcc"
    "gcc -I$here/msvc/include"
)
for compiler in "${refused[@]}"; do
    # shellcheck disable=SC2086 # the compiler and its options are words
    if out=$($compiler -fsyntax-only -I"$dist/include" "$here/header_check.c" 2>&1); then
        echo "$compiler: the header compiled outside 32-bit Windows" >&2
        failures=$((failures + 1))
    elif ! grep -q 'error: .*Tacto.dll is a 32-bit Windows library' <<<"$out"; then
        echo "$compiler: not the header's message: $out" >&2
        failures=$((failures + 1))
    fi
done
[ "$failures" = 0 ] && echo "the header compiles in every language version, MinGW and MSVC ABI," \
    "and stops outside 32-bit Windows"
exit "$failures"
