#!/usr/bin/env bash
# The installed tacto.hpp compiles as C++17 and C++20, with and without exceptions, with
# -Wall -Wextra -pedantic-errors -Werror, with MinGW-w64 and with clang for the MSVC ABI; it stops
# with its own message before C++17; and each misuse of hpp/misuse.cpp fails on its own line:
#   run-hpp.sh DIST
set -euo pipefail
dist="$1"
here="$(cd "$(dirname "$0")" && pwd)"
strict=(-Wall -Wextra -pedantic-errors -Werror -fsyntax-only -I"$dist/include")
mingw=(i686-w64-mingw32-g++-posix)
# This machine has no Microsoft C++ library: libc++ (libc++-14-dev), in its MSVC-ABI
# configuration without the Visual C++ runtime, stands in for it, over the MinGW-w64 C runtime
# headers, which want a GNU version and _X86_, and _UCRT for the runtime that MSVC links. The
# target, and so the ABI, _MSC_VER and _MSVC_LANG, stay MSVC's; <windows.h> is the stand-in of
# msvc/include, as for the C consumer.
msvc=(clang --target=i686-pc-windows-msvc -x c++ -fgnuc-version=12 -D_X86_ -D_UCRT
    -nostdinc++ -isystem /usr/lib/llvm-14/include/c++/v1 -D_LIBCPP_NO_VCRUNTIME
    -isystem /usr/i686-w64-mingw32/include -I"$here/msvc/include")
misuse="$here/hpp/misuse.cpp"
failures="$(mktemp -d)"
trap 'rm -rf "$failures"' EXIT

# Every check of one compiler in one language version; each failure leaves a file of its own.
checks() {
    local compiler="$1" std="$2" command out line case exceptions
    if [ "$compiler" = mingw ]; then command=("${mingw[@]}"); else command=("${msvc[@]}"); fi
    fail() { echo "$compiler $std: $1" >"$(mktemp "$failures/XXXXXX")"; }
    if [ "$std" = c++14 ]; then
        # Before C++17 the header stops with its own message.
        if out=$("${command[@]}" -std="$std" "${strict[@]}" "$here/hpp/header_check.cpp" 2>&1); then
            fail "tacto.hpp compiled"
        elif ! grep -q 'error: .*tacto.hpp needs C++17 or later' <<<"$out"; then
            fail "not the header's message: $out"
        fi
        return
    fi
    for exceptions in -fexceptions -fno-exceptions; do
        out=$("${command[@]}" -std="$std" "$exceptions" "${strict[@]}" \
            "$here/hpp/header_check.cpp" 2>&1) || fail "$exceptions: $out"
    done
    out=$("${command[@]}" -std="$std" "${strict[@]}" -DTACTO_MISUSE=0 "$misuse" 2>&1) ||
        fail "misuse.cpp without a case: $out"
    for case in $(sed -n 's/^#\(el\)\?if TACTO_MISUSE == \([0-9]*\) .*/\2/p' "$misuse"); do
        line=$(($(grep -n "^#\(el\)\?if TACTO_MISUSE == $case " "$misuse" | cut -d: -f1) + 1))
        if out=$("${command[@]}" -std="$std" "${strict[@]}" -DTACTO_MISUSE="$case" "$misuse" 2>&1)
        then
            fail "misuse $case compiled: $(sed -n "${line}p" "$misuse")"
        elif ! grep -q "misuse.cpp:$line:[0-9]*: error" <<<"$out"; then
            fail "misuse $case failed elsewhere than on line $line: $out"
        fi
    done
}

for compiler in mingw msvc; do
    for std in c++14 c++17 c++20; do checks "$compiler" "$std" & done
done
wait
if [ -n "$(ls "$failures")" ]; then
    cat "$failures"/* >&2
    exit 1
fi
echo "tacto.hpp compiles as C++17 and C++20 with MinGW and the MSVC ABI, refuses each misuse" \
    "and stops before C++17"
