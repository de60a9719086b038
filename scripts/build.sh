#!/usr/bin/env bash
# Configures and builds Tacto in build/, by the presets of CMakePresets.json: the DLL
# (build/dll/bin/Tacto.dll, installed with its import libraries, header and CMake package into
# dist/), the host build with the simulated platform (build/host) and the same with
# AddressSanitizer and UBSan (build/host-asan). Pass the names of the builds to make only those:
# build.sh dll
# Each build shows its progress: on a terminal on one line, elsewhere (CI) a line every tenth.
set -euo pipefail
cd "$(dirname "$0")/.."

builds=("$@")
[ ${#builds[@]} -gt 0 ] || builds=(dll host host-asan)
for build in "${builds[@]}"; do
    case "$build" in
    dll | host | host-asan) ;;
    *) echo "unknown build '$build' (dll, host, host-asan)" >&2; exit 2 ;;
    esac
done

# Ninja's "[done/total] step" lines become the progress of build $1; anything else (warnings,
# a failed step and its output) is printed whole.
progress() {
    local line finished total tenth shown=0 width=$(($(tput cols 2>/dev/null || echo 80) - 1))
    while IFS= read -r line; do
        if [[ "$line" =~ ^\[([0-9]+)/([0-9]+)\]\  ]]; then
            finished=${BASH_REMATCH[1]} total=${BASH_REMATCH[2]}
            if [ -t 1 ]; then
                printf '\r\033[K  %s' "${line:0:$width}"
            elif tenth=$((finished * 10 / total)) && [ "$tenth" -gt "$shown" ]; then
                shown=$tenth
                echo "  $1: $((tenth * 10))% ($finished/$total steps)"
            fi
        else
            [ ! -t 1 ] || printf '\r\033[K'
            printf '%s\n' "$line"
        fi
    done
    [ ! -t 1 ] || printf '\r\033[K'
}

for build in "${builds[@]}"; do
    start=$SECONDS
    echo "== build $build: configuring"
    cmake --preset "$build" --no-warn-unused-cli >/dev/null
    echo "== build $build: building"
    cmake --build --preset "$build" 2>&1 | progress "$build"
    # What ships: Tacto.dll, its import libraries, the header and the CMake package.
    if [ "$build" = dll ]; then cmake --install build/dll --prefix dist >/dev/null; fi
    echo "== build $build: done in $((SECONDS - start)) s"
done
