#!/usr/bin/env bash
# tacto.exe under Wine, against the simulated Kovo filter driver, from the repository after
# scripts/build.sh dll:
#   scripts/tacto-wine.sh [ARGS...]          for example: scripts/tacto-wine.sh --trace info
# The build tree's Wine prefix (build/dll/wineprefix, or TACTO_WINE_PREFIX) is made and started
# by scripts/wine-prefix.sh if need be; scripts/wine-driver.sh installs the driver
# (build/dll/bin/kovo_filter.sys) for this one run and removes it afterwards, so every run starts
# from the driver's start values (a session keeps one driver for all its lines). The prefix's
# wineserver keeps running, so that the next run starts fast: scripts/wine-prefix.sh
# build/dll/wineprefix stop ends it. TACTO_DLL_BIN names another directory of the DLL build's
# programs. The exit status is tacto.exe's.
set -euo pipefail
root="$(cd "$(dirname "$0")/.." && pwd)"
bin="${TACTO_DLL_BIN:-$root/build/dll/bin}"
prefix="${TACTO_WINE_PREFIX:-$root/build/dll/wineprefix}"
for file in tacto.exe Tacto.dll kovo_filter.sys; do
    if [ ! -f "$bin/$file" ]; then
        echo "tacto-wine.sh: $bin/$file does not exist; build it first: scripts/build.sh dll" >&2
        exit 2
    fi
done
"$root/scripts/wine-prefix.sh" "$prefix" start
exec "$root/scripts/wine-driver.sh" "$prefix" run "$bin/kovo_filter.sys" "$bin/tacto.exe" "$@"
