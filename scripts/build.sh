#!/usr/bin/env bash
# Configures and builds Tacto in build/: the DLL (build/dll/bin/Tacto.dll, installed with its
# import libraries, header and CMake package into dist/), the host build with
# the simulated platform (build/host) and the same with AddressSanitizer and UBSan
# (build/host-asan). Pass the names of the builds to make only those: build.sh dll
set -euo pipefail
cd "$(dirname "$0")/.."

builds=("$@")
[ ${#builds[@]} -gt 0 ] || builds=(dll host host-asan)

for build in "${builds[@]}"; do
    case "$build" in
    dll) args=(-DCMAKE_TOOLCHAIN_FILE=cmake/mingw-i686.cmake -DCMAKE_BUILD_TYPE=Release) ;;
    host) args=(-DCMAKE_TOOLCHAIN_FILE=cmake/host-i686.cmake -DCMAKE_BUILD_TYPE=Debug) ;;
    host-asan) args=(-DCMAKE_TOOLCHAIN_FILE=cmake/host-i686.cmake -DCMAKE_BUILD_TYPE=Debug
                     -DTACTO_SANITIZE=ON) ;;
    *) echo "unknown build '$build' (dll, host, host-asan)" >&2; exit 2 ;;
    esac
    cmake -S . -B "build/$build" -G Ninja --no-warn-unused-cli "${args[@]}" >/dev/null
    cmake --build "build/$build"
    # What ships: Tacto.dll, its import libraries, the header and the CMake package.
    if [ "$build" = dll ]; then cmake --install build/dll --prefix dist >/dev/null; fi
done
