#!/usr/bin/env bash
# Tacto Panel under Wine, on your display, against the simulated Kovo filter driver, from the
# repository after scripts/build.sh dll:
#   scripts/panel-wine.sh                 tacto-panel.exe
#   scripts/panel-wine.sh PROGRAM [ARGS]  another Windows program in the same prefix and driver
# The prefix is build/dll/wineprefix-x11 (or TACTO_WINE_PREFIX): made by scripts/wine-prefix.sh
# if need be, with Wine's display driver (start --display), which draws on $DISPLAY (the build's
# test prefix has the null driver, which draws nothing). scripts/wine-driver.sh installs the driver
# (build/dll/bin/kovo_filter.sys) for this one run and removes it afterwards. The prefix's
# wineserver keeps running for the next run: scripts/wine-prefix.sh build/dll/wineprefix-x11 stop
# ends it. The exit status is the program's.
set -euo pipefail
root="$(cd "$(dirname "$0")/.." && pwd)"
bin="$root/build/dll/bin"
prefix="${TACTO_WINE_PREFIX:-$root/build/dll/wineprefix-x11}"
for file in tacto-panel.exe Tacto.dll kovo_filter.sys; do
    if [ ! -f "$bin/$file" ]; then
        echo "panel-wine.sh: $bin/$file does not exist; build it first: scripts/build.sh dll" >&2
        exit 2
    fi
done
if [ -z "${DISPLAY:-}" ]; then
    echo "panel-wine.sh: no display (DISPLAY is not set); on a machine without one, run it on a" \
        "virtual screen: xvfb-run -a scripts/panel-wine.sh" >&2
    exit 2
fi
"$root/scripts/wine-prefix.sh" "$prefix" start --display
[ $# -gt 0 ] || set -- "$bin/tacto-panel.exe"
exec "$root/scripts/wine-driver.sh" "$prefix" run "$bin/kovo_filter.sys" "$@"
